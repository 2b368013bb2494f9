/*
 * Drives the exports of grids to Access files and the dialogs that choose the target file, table
 * and columns, then reads the written files back with mdbtools. The table dialogs are modal, so a
 * test first queues with whenShown what to do in the dialog and only then calls the export, which
 * returns when the dialog is done. Save dialogs are answered with m_file, and message boxes go to
 * a recorder whose texts the tests compare. Dialogs and exports hand their results on in globals
 * such as g_strExpTable, g_strExpFile and g_arrExpCols, so what one test leaves there can reach
 * the next unless init or cleanup resets it.
 */
#include "print/basExport.h"
#include "print/basExportAccess.h"
#include "print/frmExp2File.h"
#include "print/frmExp2Table.h"
#include "print/frmExpAccessFile.h"
#include "print/frmExpAccessTable.h"
#include "print/frmExpTable.h"
#include "print/frmExportField.h"
#include "marc/BMMarcIdxPara.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/SaveFileDialog.h"
#include "support/BoxRecorder.h"
#include "support/Catalogue.h"
#include "support/LogFolder.h"
#include "support/MdbTools.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::BoxRecorder;
using ravstat::test::MdbRow;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A nullptr becomes a NULL field, while u"" would become a text of length 0; the two compare as
// different, so an empty grid cell has to be written as nullptr here.
MdbRow cells(std::initializer_list<const char16_t *> texts)
{
    MdbRow row;
    for (const char16_t *text : texts)
        row.push_back(text ? std::optional<QString>(QString::fromUtf16(text)) : std::nullopt);
    return row;
}

// Wraps field names as a row of set values, so that they compare directly with the first row that
// mdbExport returns.
MdbRow heading(const QStringList &names)
{
    MdbRow row;
    for (const QString &name : names)
        row.push_back(name);
    return row;
}

// The blank in the third heading and the slash in the fourth tell the two exports apart: the grid
// export changes both, the result export keeps them.
const QStringList Headings = {u"序号"_s, u"作者"_s, u"出版 社"_s, u"册/件"_s, u"价格(元)"_s};

// The data rows of the fixture, as grid texts ("" an empty cell).
const std::vector<QStringList> GridRows = {
    {u"1"_s, u"O'Neil"_s, u"人民文学出版社"_s, u"3"_s, u"25.50"_s},
    {u"2"_s, u"鲁迅"_s, u""_s, u"1/2"_s, u"0"_s},
    {u""_s, u""_s, u""_s, u""_s, u""_s},
    {u"4"_s, u"\"引号\", 逗号"_s, u"三联书店"_s, u""_s, u"1,234.00"_s},
};

// What mdbtools reads back: the empty row gives no record, empty cells are NULL.
std::vector<MdbRow> expectedRows()
{
    // The numbers run 1, 2, 4 because the third grid row is blank. The values are compared as
    // text, so "25.50" must keep its zero and "1,234.00" its comma.
    return {cells({u"1", u"O'Neil", u"人民文学出版社", u"3", u"25.50"}),
            cells({u"2", u"鲁迅", nullptr, u"1/2", u"0"}),
            cells({u"4", u"\"引号\", 逗号", u"三联书店", nullptr, u"1,234.00"})};
}

// The print preview's table: row 0 the headings, row 1 a hidden heading row, the data from row
// 2; column 0 the row numbers, hidden, and a hidden column between the headings.
void fillPreview(platform::OutlineGrid &grid, const QStringList &headings, const std::vector<QStringList> &rows)
{
    // Two extra columns are the row numbers in column 0 and the hidden column 2; five headings
    // therefore need seven columns and land in 1, 3, 4, 5 and 6. Two extra rows are the heading
    // rows 0 and 1.
    grid.setCols(int(headings.size()) + 2);
    grid.setRows(int(rows.size()) + 2);
    grid.setColHidden(0, true);
    grid.setColHidden(2, true);
    int col = 1;
    for (qsizetype h = 0; h < headings.size(); ++h, ++col) {
        // Steps over the hidden column: the second heading would fall on column 2 and goes to 3,
        // and the later ones follow from there.
        if (col == 2)
            ++col;
        grid.setTextMatrix(0, col, headings[h]);
        grid.setTextMatrix(1, col, u"$200a;245a."_s);
        for (std::size_t r = 0; r < rows.size(); ++r)
            grid.setTextMatrix(int(r) + 2, col, rows[r][h]);
    }
    grid.setTextMatrix(0, 2, u"隐藏"_s);
    // The hidden columns hold text in every row, even in the blank data row. As that row must give
    // no record, an export has to judge emptiness by the visible columns alone.
    for (int r = 0; r < grid.rows(); ++r) {
        grid.setTextMatrix(r, 0, QString::number(r));
        grid.setTextMatrix(r, 2, u"不导出"_s);
    }
}

// SheetGrid takes the column before the row, the reverse of OutlineGrid. Headings go to row 0 and
// data to rows from 1, and setMaxRows counts the data rows only, so four rows of data fill rows 1
// to 4.
void fillSpread(platform::SheetGrid &spread, const QStringList &headings, const std::vector<QStringList> &rows)
{
    spread.setMaxCols(int(headings.size()));
    spread.setMaxRows(int(rows.size()));
    for (qsizetype h = 0; h < headings.size(); ++h) {
        spread.setText(int(h) + 1, 0, headings[h]);
        for (std::size_t r = 0; r < rows.size(); ++r)
            spread.setText(int(h) + 1, int(r) + 1, rows[r][h]);
    }
}

// Expects one row more than the data, as the reader returns the field names first; an empty rows
// list checks the fields alone. The size is compared first because the later lines index by it. A
// failing QCOMPARE leaves only this helper, so the calling test is marked failed but runs on.
void compareExport(const QString &path, const QString &table, const QStringList &fields,
                   const std::vector<MdbRow> &rows)
{
    const std::vector<MdbRow> read = ravstat::test::mdbExport(path, table);
    QCOMPARE(read.size(), rows.size() + 1);
    QCOMPARE(read.front(), heading(fields));
    for (std::size_t i = 0; i < rows.size(); ++i)
        QCOMPARE(read[i + 1], rows[i]);
}

// Runs action on the modal dialog of type T once the dialog is shown.
template <typename T>
void whenShown(std::function<void(T &)> action)
{
    // The timer fires when an event loop next runs, which is normally that of the modal dialog, so
    // this must be queued before the call that opens it. It fires once, and if another window or
    // none is modal the action is skipped without a failure; tests that depend on it set a flag
    // and check that afterwards.
    QTimer::singleShot(0, qApp, [action] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            action(*dialog);
    });
}

// Finds the widget by its object name at any depth, so renaming a widget in a dialog breaks these
// tests. A wrong name stops at the assert in debug builds only.
template <typename T>
T *child(QWidget &dialog, const QString &name)
{
    T *widget = dialog.findChild<T *>(name);
    Q_ASSERT(widget);
    return widget;
}

// The name is set before the click because OK is disabled while no name is given, and click() does
// nothing on a disabled button.
void typeTableAndOk(QWidget &dialog, const QString &name)
{
    child<QLineEdit>(dialog, u"txtTable"_s)->setText(name);
    child<QPushButton>(dialog, u"cmdOK"_s)->click();
}

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it, and does so
// again for each row of a _data slot.
class TestAccessExport : public QObject
{
    Q_OBJECT

private slots:
    // g_arrExpCols and g_lExpColCount are reset neither here nor in cleanup, so a test that reads
    // them has to fill them first.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_log = std::make_unique<ravstat::test::LogFolder>();
        // Without the reset, make_unique would construct the new recorder while the old one still
        // lives, and the old one's destructor would run last.
        m_boxes.reset();
        m_boxes = std::make_unique<BoxRecorder>();
        ravstat::test::loadCommonCatalogue();
        m_file = m_dir->filePath(u"导出.mdb"_s);
        // The lambda reads m_file when a dialog asks, not now, so a test can point later dialogs
        // at another file by assigning m_file.
        platform::ui::setSaveDialogResponder([this](const platform::ui::SaveDialogRequest &request) {
            m_requests.push_back(request);
            return platform::ui::SaveDialogAnswer{m_file, 1};
        });
        g_strExpTable.clear();
        g_strExpFile.clear();
    }
    void cleanup()
    {
        // The responder holds this and fills m_requests, so it is taken out before the members it
        // works with are cleared.
        platform::ui::setSaveDialogResponder({});
        m_boxes.reset();
        m_log.reset();
        m_dir.reset();
        m_requests.clear();
        // These globals are filled by fieldChooser; fieldChooserWithoutSources relies on finding
        // them empty.
        g_lExpSrcColCount = 0;
        g_arrExpSrcCols.clear();
        g_nMarcIdxParaMax = 0;
        g_arrMarcItemPara[0].clear();
    }

    // The preview's table into a new file: the typed name in upper case, the headings as
    // field names with "/" as "_" and without blanks, hidden columns and the heading rows left
    // out, the rows read back cell by cell.
    void gridIntoNewFile()
    {
        platform::OutlineGrid grid;
        fillPreview(grid, Headings, GridRows);
        bool wasNewLayout = false;
        // The state is kept in a flag and not checked in the lambda: a failing QVERIFY there would
        // return before OK is clicked and leave the modal dialog open.
        whenShown<frmExp2Table>([&wasNewLayout](frmExp2Table &dialog) {
            wasNewLayout = child<QRadioButton>(dialog, u"optTable0"_s)->isChecked() &&
                           !child<QRadioButton>(dialog, u"optTable1"_s)->isEnabled() &&
                           !child<QPushButton>(dialog, u"cmdOK"_s)->isEnabled();
            typeTableAndOk(dialog, u"  sales "_s);
        });
        ExportGridToAccess(grid, 2, nullptr);

        QVERIFY(wasNewLayout);
        QCOMPARE(m_requests.size(), std::size_t(1));
        QCOMPARE(m_requests[0].title, u"保存到Access文件"_s);
        QCOMPARE(m_requests[0].filter, u"Microsoft Acess文件 (*.mdb)"_s);
        QCOMPARE(m_requests[0].defaultExt, u"mdb"_s);
        // An existing file is a valid target whose tables are kept, so the save dialog must not
        // ask about overwriting.
        QVERIFY(!m_requests[0].overwritePrompt);
        QCOMPARE(m_boxes->texts(), QStringList{u"数据导出完毕!"_s});
        QCOMPARE(m_boxes->boxes()[0].icon, QMessageBox::Information);
        QCOMPARE(m_boxes->boxes()[0].title, ravstat::test::LibraryName);
        QCOMPARE(g_strExpTable, u"SALES"_s);
        QCOMPARE(ravstat::test::mdbTables(m_file), QStringList{u"SALES"_s});
        compareExport(m_file, u"SALES"_s, {u"序号"_s, u"作者"_s, u"出版社"_s, u"册_件"_s, u"价格(元)"_s},
                      expectedRows());
    }

    // An existing file opens with its tables listed; a picked table gets the rows appended.
    void gridIntoExistingTable()
    {
        platform::OutlineGrid grid;
        fillPreview(grid, Headings, GridRows);
        // The first export only creates the file with its table SALES for the second one to find.
        whenShown<frmExp2Table>([](frmExp2Table &dialog) { typeTableAndOk(dialog, u"Sales"_s); });
        ExportGridToAccess(grid, 2, nullptr);

        bool listLayout = false;
        whenShown<frmExp2Table>([&listLayout](frmExp2Table &dialog) {
            auto *list = child<QListWidget>(dialog, u"lstTable"_s);
            listLayout = child<QRadioButton>(dialog, u"optTable1"_s)->isChecked() &&
                         child<QLineEdit>(dialog, u"txtTable"_s)->isReadOnly() &&
                         !child<QPushButton>(dialog, u"cmdOK"_s)->isEnabled() && list->count() == 1;
            list->setCurrentRow(0);
            // setCurrentRow does not send itemClicked, which Qt emits for mouse clicks, so the
            // signal is emitted by hand.
            emit list->itemClicked(list->item(0));
            child<QPushButton>(dialog, u"cmdOK"_s)->click();
        });
        ExportGridToAccess(grid, 2, nullptr);
        QVERIFY(listLayout);
        // The appended rows follow the first ones in order: three records and the same three
        // again, six in all.
        std::vector<MdbRow> twice = expectedRows();
        for (const MdbRow &row : expectedRows())
            twice.push_back(row);
        compareExport(m_file, u"SALES"_s, {u"序号"_s, u"作者"_s, u"出版社"_s, u"册_件"_s, u"价格(元)"_s}, twice);
    }

    // Headings that give the same field name, or one the engine cannot hold, still export.
    void awkwardHeadingsExport()
    {
        platform::OutlineGrid grid;
        fillPreview(grid, {u"A B"_s, u"AB"_s, u"书名.版本"_s, u"[备注]"_s, u"  "_s},
                    {{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}});
        whenShown<frmExp2Table>([](frmExp2Table &dialog) { typeTableAndOk(dialog, u"T"_s); });
        ExportGridToAccess(grid, 2, nullptr);
        // "A B" loses its blank and becomes "AB", so the second heading gets "AB_2". The dot and
        // the brackets turn into "_". The blank heading has nothing left and is named by its place
        // among the exported columns, 5, though it stands in grid column 6.
        compareExport(m_file, u"T"_s, {u"AB"_s, u"AB_2"_s, u"书名_版本"_s, u"_备注_"_s, u"字段5"_s},
                      {cells({u"1", u"2", u"3", u"4", u"5"})});
    }

    // A name the engine refuses, or that of a table that exists, changes nothing in the file.
    void refusedTableNameLeavesFileUnchanged_data()
    {
        // Typed names are put in upper case, so "sales" meets the existing SALES. Access names
        // hold at most 64 characters, which makes 65 the shortest that is too long.
        QTest::addColumn<QString>("name");
        QTest::newRow("dot") << u"a.b"_s;
        QTest::newRow("existing table") << u"sales"_s;
        QTest::newRow("65 characters") << QString(65, u'表');
    }
    void refusedTableNameLeavesFileUnchanged()
    {
        QFETCH(QString, name);
        platform::OutlineGrid grid;
        fillPreview(grid, Headings, GridRows);
        whenShown<frmExp2Table>([](frmExp2Table &dialog) { typeTableAndOk(dialog, u"SALES"_s); });
        ExportGridToAccess(grid, 2, nullptr);
        const QByteArray before = fileBytes(m_file);
        // A fresh recorder drops the success message of the first export, so that only the boxes
        // of the refused one are compared.
        m_boxes.reset();
        m_boxes = std::make_unique<BoxRecorder>();

        whenShown<frmExp2Table>([name](frmExp2Table &dialog) {
            // With a table in the file the dialog opens on the list of tables; the option for a
            // new table must be chosen before a name can be typed.
            child<QRadioButton>(dialog, u"optTable0"_s)->setChecked(true);
            typeTableAndOk(dialog, name);
        });
        ExportGridToAccess(grid, 2, nullptr);
        QCOMPARE(m_boxes->texts(), QStringList{u"程序运行出错，详细信息已写入日志文件。"_s});
        QCOMPARE(m_boxes->boxes()[0].icon, QMessageBox::Critical);
        // The user sees only the general message; the refused name has to be in the log, in upper
        // case, such as "A.B" for "a.b".
        QVERIFY2(m_log->texts().join(u'\n').contains(name.toUpper()), qPrintable(m_log->texts().join(u'\n')));
        QCOMPARE(fileBytes(m_file), before);
    }

    // A file that this program did not write is refused before any dialog, and kept as it is.
    void otherFilesAreRefused()
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
        file.close();
        platform::OutlineGrid grid;
        fillPreview(grid, Headings, GridRows);
        bool dialogShown = false;
        // The dialog is not expected. Should it open all the same, the action rejects it, so that
        // the test fails on the flag and does not hang.
        whenShown<frmExp2Table>([&dialogShown](frmExp2Table &dialog) {
            dialogShown = true;
            dialog.reject();
        });
        ExportGridToAccess(grid, 2, nullptr);
        QVERIFY(!dialogShown);
        QCOMPARE(m_boxes->boxes().size(), qsizetype(1));
        QVERIFY(m_boxes->texts()[0].contains(u"不是本程序建立的Access数据库"_s));
        QCOMPARE(m_boxes->boxes()[0].icon, QMessageBox::Critical);
        QCOMPARE(fileBytes(m_file), QByteArray(8192, 'x'));
    }

    // The column list has no limit: 51 visible columns export, and so do 52.
    void wideGrids()
    {
        platform::OutlineGrid grid;
        QStringList headings;
        QStringList row;
        for (int i = 0; i < 51; ++i) {
            headings << u"列%1"_s.arg(i);
            row << QString::number(i);
        }
        // 51 headings make a grid of 53 columns, of which 0 and 2 are hidden. Showing column 2
        // below brings the export to 52 fields.
        fillPreview(grid, headings, {row});
        whenShown<frmExp2Table>([](frmExp2Table &dialog) { typeTableAndOk(dialog, u"WIDE"_s); });
        ExportGridToAccess(grid, 2, nullptr);
        QCOMPARE(ravstat::test::mdbExport(m_file, u"WIDE"_s).front().size(), std::size_t(51));

        grid.setColHidden(2, false);
        // A new path lets the second export create WIDE again; in the first file that name is
        // already taken.
        m_file = m_dir->filePath(u"wide.mdb"_s);
        whenShown<frmExp2Table>([](frmExp2Table &dialog) { typeTableAndOk(dialog, u"WIDE"_s); });
        ExportGridToAccess(grid, 2, nullptr);
        QCOMPARE(ravstat::test::mdbExport(m_file, u"WIDE"_s).front().size(), std::size_t(52));
    }

    // A result spread into a new table of a new file: the fields are the headings as they
    // stand; a cancelled table dialog writes nothing and leaves the new file empty.
    void resultIntoNewFile()
    {
        platform::SheetGrid spread;
        fillSpread(spread, Headings, GridRows);
        BuildExportColumns(spread);
        // The file is created before the table dialog opens, which is why it exists after the
        // cancel, with no tables and no message.
        whenShown<frmExpTable>([](frmExpTable &dialog) { dialog.reject(); });
        SaveResultToAccess(spread, m_file, nullptr);
        QVERIFY(QFile::exists(m_file));
        QCOMPARE(ravstat::test::mdbTables(m_file), QStringList());
        QVERIFY(m_boxes->texts().isEmpty());

        // Takes the empty file away so that the second save starts without one again. The column
        // list built above serves both saves.
        QFile::remove(m_file);
        bool newLayout = false;
        whenShown<frmExpTable>([&newLayout](frmExpTable &dialog) {
            newLayout = !child<QRadioButton>(dialog, u"optTable1"_s)->isEnabled();
            typeTableAndOk(dialog, u"  Result  "_s);
        });
        SaveResultToAccess(spread, m_file, nullptr);
        QVERIFY(newLayout);
        QCOMPARE(g_strExpTable, u"RESULT"_s);
        QCOMPARE(m_boxes->texts(), QStringList{u"数据已成功保存!"_s});
        compareExport(m_file, u"RESULT"_s, Headings, expectedRows());
    }

    // frmExpTable: a table that exists shows the engine's text as an error and writes nothing.
    void resultTableExists()
    {
        platform::SheetGrid spread;
        fillSpread(spread, Headings, GridRows);
        BuildExportColumns(spread);
        whenShown<frmExpTable>([](frmExpTable &dialog) { typeTableAndOk(dialog, u"R"_s); });
        SaveResultToAccess(spread, m_file, nullptr);
        const QByteArray before = fileBytes(m_file);
        m_boxes.reset();
        m_boxes = std::make_unique<BoxRecorder>();
        whenShown<frmExpTable>([](frmExpTable &dialog) {
            child<QRadioButton>(dialog, u"optTable0"_s)->setChecked(true);
            // "r" is put in upper case and meets the table R. Unlike the grid export, this one
            // shows the engine's own text and not the general message.
            typeTableAndOk(dialog, u"r"_s);
        });
        SaveResultToAccess(spread, m_file, nullptr);
        QCOMPARE(m_boxes->boxes().size(), qsizetype(1));
        QCOMPARE(m_boxes->texts()[0], u"表“R”已经存在。"_s);
        QCOMPARE(m_boxes->boxes()[0].icon, QMessageBox::Critical);
        // A successful save leaves its table name here, so the refused one has to clear it.
        QVERIFY(g_strExpTable.isEmpty());
        QCOMPARE(fileBytes(m_file), before);
    }

    // The target dialogs: a new file is created, an existing name handed back unchecked.
    void accessFileDialog()
    {
        frmExpAccessFile dialog;
        QCOMPARE(dialog.windowTitle(), u"保存到"_s);
        // The dialogs of this test are not run modally; the buttons are clicked directly and the
        // outcome is read from result() and the globals.
        child<QPushButton>(dialog, u"cmdOK"_s)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(g_strExpFile, m_file);
        QCOMPARE(m_requests[0].title, u"保存结果集"_s);
        QCOMPARE(m_requests[0].filter, u"Access97-2003文件 (*.mdb) (*.mdb);;Access文件(*.accdb) (*.accdb)"_s);
        QCOMPARE(ravstat::test::mdbTables(m_file), QStringList());

        // With the file gone, the second dialog shows that the choice of an existing file neither
        // creates nor looks for it.
        QFile::remove(m_file);
        frmExpAccessFile existing;
        child<QRadioButton>(existing, u"optFile1"_s)->setChecked(true);
        child<QPushButton>(existing, u"cmdOK"_s)->click();
        QCOMPARE(g_strExpFile, m_file);
        QVERIFY(!QFile::exists(m_file));
    }

    // frmExpAccessTable lists the tables once each, without those named MSys..., and creates
    // a new one from the column list.
    void accessTableDialog()
    {
        QString error;
        QVERIFY(CreateExportDatabase(m_file, &error));
        QVERIFY(CreateExportTable(m_file, u"Sheet1"_s, {u"A"_s}, &error));
        QVERIFY(CreateExportTable(m_file, u"MSysLocal"_s, {u"A"_s}, &error));
        g_strExpFile = m_file;
        // The second value is the grid column of the source, and g_lExpColCount has to match the
        // length of the list.
        g_arrExpCols = {ExportColumn{u"出版 社"_s, 1}, ExportColumn{u"册/件"_s, 2}};
        g_lExpColCount = 2;

        frmExpAccessTable dialog;
        auto *existing = child<QRadioButton>(dialog, u"optTable1"_s);
        // Switching to the list, away and back gives it two occasions to fill; the count of 1
        // shows that names are not added twice.
        existing->setChecked(true);
        child<QRadioButton>(dialog, u"optTable0"_s)->setChecked(true);
        existing->setChecked(true);
        auto *list = child<QComboBox>(dialog, u"cboTable"_s);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->currentText(), u"Sheet1"_s);
        child<QPushButton>(dialog, u"cmdOK"_s)->click();
        // A picked name is handed back as it stands, while the typed " neu " below is trimmed and
        // put in upper case.
        QCOMPARE(g_strExpTable, u"Sheet1"_s);

        frmExpAccessTable creating;
        child<QLineEdit>(creating, u"txtTable"_s)->setText(u" neu "_s);
        child<QPushButton>(creating, u"cmdOK"_s)->click();
        QCOMPARE(g_strExpTable, u"NEU"_s);
        compareExport(m_file, u"NEU"_s, {u"出版 社"_s, u"册/件"_s}, {});
    }

    // frmExp2File asks before it hands back an existing text file; Cancel keeps it open.
    void textFileAsksBeforeAnExistingFile()
    {
        m_file = m_dir->filePath(u"结果.txt"_s);
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        frmExp2File dialog;
        child<QRadioButton>(dialog, u"optFile2"_s)->setChecked(true);
        // Only the first click has an answer queued. The second one gets the recorder's default,
        // which has to count as consent for the path to be handed back.
        m_boxes->answer({ravstat::test::BoxAnswer::Cancel});
        child<QPushButton>(dialog, u"cmdOK"_s)->click();
        QCOMPARE(m_boxes->texts(), QStringList{u"文件已存在，是否覆盖？"_s});
        QVERIFY(g_strExpFile.isEmpty());
        QCOMPARE(dialog.result(), 0);
        child<QPushButton>(dialog, u"cmdOK"_s)->click();
        QCOMPARE(g_strExpFile, m_file);
        QCOMPARE(m_requests.back().title, u"保存结果集到文本文件"_s);
    }

    // The field chooser: source columns, MARC items and custom specifications.
    void fieldChooser()
    {
        g_arrExpSrcCols = {ExportColumn{u"题名"_s, 3}, ExportColumn{u"作者"_s, 5}};
        g_lExpSrcColCount = 2;
        g_nMarcIdxParaMax = 3;
        // The item at index 1 has no name and is left out of the combo. As "自定义" takes place 0
        // there, "价格" stands at 2 both in the combo and in this list.
        g_arrMarcItemPara[0] = QList<MarcIdxPara>(3);
        g_arrMarcItemPara[0][0].marc_idx_grp_name = u"ISBN"_s;
        g_arrMarcItemPara[0][2].marc_idx_grp_name = u"价格"_s;
        // An arbitrary count that a refused OK must leave as it is.
        g_lExpColCount = 7;

        frmExportField dialog;
        platform::SheetGrid &grid = dialog.grid();
        QCOMPARE(grid.maxRows(), 2);
        // Cell calls take the column first. Column 2 offers the MARC choice at index 0 and then
        // the two sources, so the second row starts on index 2.
        QCOMPARE(grid.comboCount(2, 1), 3);
        QCOMPARE(grid.comboCount(3, 1), 3); // "自定义", "ISBN", "价格"
        QCOMPARE(grid.comboIndex(2, 2), 2);
        QVERIFY(grid.locked(3, 1) && grid.locked(4, 1) && grid.locked(5, 1));
        QCOMPARE(grid.foreColor(4, 1), QColor(Qt::white));

        // Row 1 becomes a MARC item; a new row inserted before row 2 gets a custom pair.
        grid.setComboIndex(2, 1, 0);
        // The locks are set in answer to cellChanged, which the test emits itself after each
        // change of a combo. A custom item opens the two specification cells, a named item locks
        // them.
        emit grid.cellChanged(2, 1);
        QVERIFY(!grid.locked(3, 1) && !grid.locked(4, 1));
        grid.setComboIndex(3, 1, 2);
        emit grid.cellChanged(3, 1);
        QVERIFY(!grid.locked(3, 1) && grid.locked(4, 1));
        grid.setActiveCell(1, 2);
        // The new row takes place 2 and moves "作者" to row 3; it starts as a custom item with both
        // specifications open.
        dialog.tbStandard_ButtonClick(u"New"_s);
        QCOMPARE(grid.maxRows(), 3);
        QCOMPARE(grid.getText(1, 3), u"作者"_s);
        QVERIFY(!grid.locked(4, 2) && !grid.locked(5, 2));
        grid.setText(1, 2, u" title "_s);
        // One character short on purpose: a specification is a three-character tag and a subfield
        // code, as in "200a".
        grid.setText(4, 2, u"200"_s);
        grid.setText(5, 2, u"245a"_s);

        // Up on row 1 and Down on the last row exchange nothing; Down from row 1 does.
        grid.setActiveCell(1, 1);
        dialog.tbStandard_ButtonClick(u"Up"_s);
        QCOMPARE(grid.comboIndex(3, 1), 2);
        grid.setActiveCell(1, 3);
        dialog.tbStandard_ButtonClick(u"Down"_s);
        QCOMPARE(grid.getText(1, 3), u"作者"_s);
        grid.setActiveCell(1, 1);
        // The whole row moves, with its combo choices and locks, and the active cell goes along to
        // row 2, so a further Down would carry the same entry on.
        dialog.tbStandard_ButtonClick(u"Down"_s);
        QCOMPARE(grid.getText(1, 1), u" title "_s);
        QCOMPARE(grid.comboIndex(3, 2), 2);
        QVERIFY(!grid.locked(4, 1) && grid.locked(4, 2));
        QCOMPARE(grid.activeRow(), 2);

        // A three-character CNMARC specification is refused; the list keeps its count.
        child<QPushButton>(dialog, u"cmdOK"_s)->click();
        QCOMPARE(m_boxes->texts(), QStringList{u"输入的不是正确的MARC子字段"_s});
        QCOMPARE(g_lExpColCount, 7);
        QCOMPARE(dialog.result(), 0);

        grid.setText(4, 1, u"200a"_s);
        child<QPushButton>(dialog, u"cmdOK"_s)->click();
        QCOMPARE(g_lExpColCount, 3);
        // The typed heading " title " is trimmed and put in upper case. A MARC item has no source
        // and so grid column 0, and specifications that do not apply are stored as four blanks,
        // the length of a real one.
        QCOMPARE(g_arrExpCols[0].strHeader, u"TITLE"_s);
        QCOMPARE(g_arrExpCols[0].cnMarc, u"200a"_s);
        QCOMPARE(g_arrExpCols[0].usMarc, u"245a"_s);
        QCOMPARE(g_arrExpCols[1].marcItem, qint16(2));
        QCOMPARE(g_arrExpCols[1].lGridCol, 0);
        QCOMPARE(g_arrExpCols[1].cnMarc, u"    "_s);
        QCOMPARE(g_arrExpCols[2].strHeader, u"作者"_s);
        QCOMPARE(g_arrExpCols[2].lGridCol, 5);
        QCOMPARE(g_arrExpCols[2].usMarc, u"    "_s);
    }

    // Delete on the empty grid must do nothing, and New must work without a row to insert before.
    // The source combo then holds the MARC choice alone.
    void fieldChooserWithoutSources()
    {
        frmExportField dialog;
        QCOMPARE(dialog.grid().maxRows(), 0);
        dialog.tbStandard_ButtonClick(u"Delete"_s);
        dialog.tbStandard_ButtonClick(u"New"_s);
        QCOMPARE(dialog.grid().maxRows(), 1);
        QCOMPARE(dialog.grid().comboCount(2, 1), 1);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ravstat::test::LogFolder> m_log;
    std::unique_ptr<BoxRecorder> m_boxes;
    // Both the answer to the save dialogs and the file the checks read, so changing it in the
    // middle of a test moves both.
    QString m_file;
    // The save dialogs asked for in the current test, oldest first.
    std::vector<platform::ui::SaveDialogRequest> m_requests;
};

// The moc file is included below because a Q_OBJECT class defined in a source file needs its
// generated code in the same unit.
RAVSTAT_TEST(TestAccessExport);
#include "tst_accessexport.moc"
