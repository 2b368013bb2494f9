#include "support/TestMain.h"

#include "ExportFixture.h"
#include "print/basExport.h"
#include "print/frmExpTable.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/DoEvents.h"
#include "shell/frmShowRate.h"
#include "support/MdbTools.h"
#include "support/XlsReader.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using platform::SheetRange;
using platform::ui::SaveDialogAnswer;
using ravstat::test::decodedLines;
using ravstat::test::fileBytes;
using ravstat::test::readXls;
using ravstat::test::xlsTexts;

namespace {

// A result set as a report leaves it: four columns, the third hidden, the second a number
// column with two decimals; Chinese texts, a "|" inside a cell and empty cells.
void fillSpread(platform::SheetGrid &grid)
{
    grid.setMaxCols(4);
    grid.setMaxRows(3);
    grid.setCellType(SheetRange::column(2), platform::SheetCellType::Number);
    grid.setNumberFormat(SheetRange::column(2), 2, -1e9, 1e9);
    const QList<QStringList> rows{
        {u"题名"_s, u"册数"_s, u"隐藏列"_s, u"备注"_s},
        {u"红楼梦"_s, u"12"_s, u"h1"_s, u"A|B"_s},
        {u"<三国>"_s, QString(), u"h2"_s, QString()},
        {QString(), u"3.5"_s, u"h3"_s, u"末"_s},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            grid.setText(c + 1, r, rows[r][c]);
    grid.setColHidden(3, true);
}

const QStringList kSpreadLines{u"题名|册数|备注"_s, u"红楼梦|12.00|A|B"_s, u"<三国>||"_s, u"|3.50|末"_s};

// The result set of fillSpread saved through the save dialog's choice of file and kind.
void saveSpread(ravstat::test::ExportScene &scene, const QString &file, int kind)
{
    platform::SheetGrid grid;
    fillSpread(grid);
    platform::ui::CommonDialog dialog;
    scene.choose(file, kind);
    SaveResultToFile(grid, dialog);
}

void writeFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

class tst_basExport final : public QObject
{
    Q_OBJECT

private slots:
    void init() { ravstat::test::loadExportCatalogue(); }

    void cancelWritesNothing()
    {
        ravstat::test::ExportScene scene;
        platform::SheetGrid grid;
        fillSpread(grid);
        platform::ui::CommonDialog dialog;
        dialog.FileName = u"old-name.txt"_s;
        SaveResultToFile(grid, dialog);
        QCOMPARE(scene.dialogs.requests.size(), 1);
        QCOMPARE(scene.dialogs.requests[0].title, u"保存到文件..."_s);
        QCOMPARE(scene.dialogs.requests[0].filter.count(u";;"_s), 3);
        QVERIFY(scene.boxes.texts().isEmpty());
        // The column list is rebuilt all the same: the visible columns with their headings.
        QCOMPARE(g_lExpColCount, 3);
        QCOMPARE(g_arrExpCols[2].strHeader, u"备注"_s);
        QCOMPARE(g_arrExpCols[2].lGridCol, 4);
    }

    // More than the old 51 columns: the list has no limit.
    void columnListWithoutLimit()
    {
        platform::SheetGrid grid;
        grid.setMaxCols(60);
        grid.setColHidden(7, true);
        BuildExportColumns(grid);
        QCOMPARE(g_lExpColCount, 59);
        QCOMPARE(g_arrExpCols.last().lGridCol, 60);
    }

    void textKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("GBK, no byte-order mark") << 1 << u"GBK"_s << QByteArray("\xCC\xE2", 2);
        QTest::newRow("UTF-16 little-endian after its mark") << 2 << u"UTF-16"_s << QByteArray("\xFF\xFE\x98\x98", 4);
    }

    // Both text kinds replace an existing file (never append to it) and report success
    // after the write; iconv reads back the listed columns.
    void textKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, charset);
        QFETCH(QByteArray, start);
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"result.txt"_s);
        writeFile(file, "old lines\r\n");
        saveSpread(scene, file, kind);
        QCOMPARE(scene.boxes.texts(), QStringList{u"数据已成功保存!"_s});
        QVERIFY(fileBytes(file).startsWith(start));
        QCOMPARE(decodedLines(file, charset), kSpreadLines);
    }

    // The Unicode kind gives way to the window events in paced steps, not once a row (a pass
    // of the event loop per row took most of its time), and still writes every row.
    void unicodeGivesWayInPacedSteps()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"paced.txt"_s);
        constexpr int rows = 40000;
        platform::SheetGrid grid;
        grid.setMaxCols(2);
        grid.setMaxRows(rows);
        for (int r = 0; r <= rows; ++r)
            grid.setText(1, r, QString::number(r));
        int passes = 0;
        QTimer everyPass;
        everyPass.setInterval(0);
        connect(&everyPass, &QTimer::timeout, [&passes] { ++passes; });
        everyPass.start();
        platform::ui::CommonDialog dialog;
        scene.choose(file, 2);
        SaveResultToFile(grid, dialog);
        everyPass.stop();
        QCOMPARE(scene.boxes.texts(), QStringList{u"数据已成功保存!"_s});
        const QStringList lines = decodedLines(file, u"UTF-16"_s);
        QCOMPARE(lines.size(), rows + 1);
        QCOMPARE(lines.last(), u"%1|"_s.arg(rows));
        QVERIFY2(passes > 0 && passes < rows / 10, qPrintable(QString::number(passes)));
    }

    // Cancel in the progress window of the Unicode kind leaves the old file as it was.
    void unicodeCancelKeepsTheOldFile()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"result.txt"_s);
        writeFile(file, "old lines\r\n");
        platform::SheetGrid grid;
        fillSpread(grid);
        int polls = 0;
        platform::ui::setDoEventsHook([&polls] {
            if (++polls != 2)
                return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *rate = qobject_cast<frmShowRate *>(w))
                    rate->findChild<QPushButton *>()->click();
        });
        platform::ui::CommonDialog dialog;
        scene.choose(file, 2);
        SaveResultToFile(grid, dialog);
        platform::ui::setDoEventsHook({});
        QCOMPARE(polls, 2);
        QVERIFY(scene.boxes.texts().isEmpty());
        QCOMPARE(fileBytes(file), QByteArray("old lines\r\n"));
    }

    // The workbook has the headings in its first row, every column with the hidden one, and
    // the number column as numbers.
    void excelKind()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"result.xls"_s);
        saveSpread(scene, file, 4);
        QCOMPARE(scene.boxes.texts(), QStringList{u"数据已成功保存!"_s});
        const auto book = readXls(file);
        QCOMPARE(book.error, FREEXL_OK);
        QCOMPARE(book.sheets.size(), 1);
        QCOMPARE(book.sheets[0].name, u"ExpA"_s);
        const QList<QStringList> expected{
            {u"题名"_s, u"册数"_s, u"隐藏列"_s, u"备注"_s},
            {u"红楼梦"_s, u"12"_s, u"h1"_s, u"A|B"_s},
            {u"<三国>"_s, QString(), u"h2"_s, QString()},
            {QString(), u"3.5"_s, u"h3"_s, u"末"_s},
        };
        QCOMPARE(xlsTexts(book.sheets[0]), expected);
        QCOMPARE(book.sheets[0].rows[1][1].typeId(), QMetaType::Double);
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("GBK text") << 1;
        QTest::newRow("Unicode text") << 2;
        QTest::newRow("Excel") << 4;
    }

    // A file that cannot be written is reported with "ECM206" and logged; nothing is left.
    void failuresAreReported()
    {
        QFETCH(int, kind);
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"missing/result.out"_s);
        saveSpread(scene, file, kind);
        QCOMPARE(scene.boxes.texts(), QStringList{u"程序运行出错，详细信息已写入日志文件。"_s});
        QCOMPARE(scene.folder.texts().size(), 1);
        QVERIFY(!QFile::exists(file));
    }

    // The Access kind writes the listed columns into the table typed in the table dialog of a
    // new file: the headings as they stand, number cells as the spread shows them, empty
    // cells NULL, the hidden column left out.
    void accessKind()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"result.mdb"_s);
        QTimer::singleShot(0, qApp, [] {
            if (auto *dialog = qobject_cast<frmExpTable *>(QApplication::activeModalWidget())) {
                dialog->findChild<QLineEdit *>(u"txtTable"_s)->setText(u"books"_s);
                dialog->findChild<QPushButton *>(u"cmdOK"_s)->click();
            }
        });
        saveSpread(scene, file, 3);
        QCOMPARE(scene.boxes.texts(), QStringList{u"数据已成功保存!"_s});
        QCOMPARE(ravstat::test::mdbTables(file), QStringList{u"BOOKS"_s});
        const std::vector<ravstat::test::MdbRow> expected{
            {u"题名"_s, u"册数"_s, u"备注"_s},
            {u"红楼梦"_s, u"12.00"_s, u"A|B"_s},
            {u"<三国>"_s, std::nullopt, std::nullopt},
            {std::nullopt, u"3.50"_s, u"末"_s},
        };
        QCOMPARE(ravstat::test::mdbExport(file, u"BOOKS"_s), expected);
    }

    // An outline grid with one fixed row: title, sub-heading and headings above every data
    // row; a hidden column keeps its cells, gets an empty heading and no blank after it.
    void gridToExcel()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"grid"_s);
        platform::OutlineGrid grid;
        grid.setRows(3);
        grid.setCols(4);
        grid.setFixedRows(1);
        const QList<QStringList> cells{{u"序号"_s, u"分类"_s, u"隐藏"_s, u"册数"_s},
                                       {u"1"_s, u"文学"_s, u"x"_s, u"12"_s},
                                       {u"2"_s, QString(), u"y"_s, u"0"_s}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                grid.setTextMatrix(r, c, cells[r][c]);
        grid.setColHidden(2, true);
        platform::ui::CommonDialog dialog;
        scene.choose(file, 1);
        ExportGridToExcel(grid, dialog, u"2024年 全馆"_s, u"分类统计"_s);
        QCOMPARE(scene.dialogs.requests[0].title, u"保存到Excel文件"_s);
        QCOMPARE(scene.boxes.texts(), QStringList{u"导出到Excel完成！"_s});
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.colDataType(3), platform::ColDataType::String);
        const auto book = readXls(file + u".xls"_s); // the default extension
        QCOMPARE(book.error, FREEXL_OK);
        const QList<QStringList> expected{
            {QString(), u"分类统计 "_s, u" "_s, QString()},
            {QString(), u"2024年 全馆 "_s, u" "_s, QString()},
            {u"序号"_s, u"分类"_s, QString(), u"册数"_s},
            {u"1"_s, u"文学"_s, u"x"_s, u"12"_s},
            {u"2"_s, QString(), u"y"_s, u"0"_s},
        };
        QCOMPARE(xlsTexts(book.sheets[0]), expected);
        QCOMPARE(book.sheets[0].rows[3][3].typeId(), QMetaType::QString); // every cell text
    }

    void gridToExcelFailure()
    {
        ravstat::test::ExportScene scene;
        platform::OutlineGrid grid;
        grid.setRows(2);
        grid.setCols(2);
        platform::ui::CommonDialog dialog;
        scene.choose(scene.path(u"missing/grid.xls"_s), 1);
        ExportGridToExcel(grid, dialog, QString(), QString());
        QCOMPARE(scene.boxes.texts().size(), 1);
        QVERIFY(scene.boxes.texts()[0].startsWith(u"导出到Excel错误！"_s));
        QCOMPARE(scene.boxes.boxes()[0].icon, QMessageBox::Critical);
        QCOMPARE(scene.folder.texts().size(), 1);
    }
};

RAVSTAT_TEST(tst_basExport);
#include "tst_basexport.moc"
