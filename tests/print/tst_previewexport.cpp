/*
 * Exports an edited preview through its export menu as text, HTML, XML, Access and Excel, and
 * reads the resulting files back to check what was written. editedPreview() builds the same
 * starting state for the tests: one cell with markup, one with a bar, one empty, and two hidden
 * columns. An ExportScene supplies the answers to file dialogs and message boxes, so file names
 * have to be queued before the menu item is triggered. The formats differ in which boxes and
 * columns they carry, and the expected tables spell that out.
 */
#include "support/TestMain.h"

#include "ExportFixture.h"
#include "PrintTableFixture.h"
#include "platform/export/GridFileWriters.h"
#include "platform/grid/OutlineGrid.h"
#include "print/frmExp2Table.h"
#include "print/frmFlexPrint.h"
#include "support/MdbTools.h"
#include "support/XlsReader.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using ravstat::test::BoxAnswer;
using ravstat::test::decodedLines;
using ravstat::test::fileBytes;
using ravstat::test::runReader;

namespace {

// Holds characters that have a meaning in HTML and XML: angle brackets, an ampersand and both
// kinds of quotes.
const QString kScript = u"<script>alert('x')</script> & \"q\""_s;

// The preview of a five-column table with two data rows after the user's changes: an edited
// heading, columns 3 and 5 hidden, markup, a "|" and an empty cell in the data.
frmFlexPrint &editedPreview()
{
    // The data cells are filled as row-column, such as 2-4 for data row 2, column 4. Grid row 1
    // sits between headings and data, so that cell is at grid row 3.
    ravstat::test::fillPrintTable({u"题名"_s, u"作者"_s, u"隐藏三"_s, u"出版社"_s, u"隐藏五"_s}, 2);
    frmFlexPrint &preview = frmFlexPrint::instance();
    preview.m_iSimplePrint = 1;
    const QStringList boxes{u"分类统计表"_s, u"第一行\n第二行"_s, u"b2"_s, u"b3"_s, u"b4"_s, u"b5"_s, u"box6"_s};
    for (int i = 0; i < 7; ++i)
        preview.lblInfo(i).setPlainText(boxes[i]);
    platform::OutlineGrid &grid = preview.grdOrder();
    grid.setTextMatrix(0, 1, u"书名"_s);
    grid.setTextMatrix(2, 1, kScript);
    grid.setTextMatrix(2, 2, u"红|楼"_s);
    grid.setTextMatrix(3, 4, QString()); // was "2-4"
    // Hidden columns keep their cell texts, which the Excel export still writes and the others
    // leave out.
    grid.setColHidden(3, true);
    grid.setColHidden(5, true);
    return preview;
}

// Matches the menu and the entry by their full captions, the menu's ampersand included, and
// returns null when either is not there.
QAction *exportItem(frmFlexPrint &preview, const QString &caption)
{
    for (QAction *menu : preview.findChild<QMenuBar *>()->actions())
        if (menu->menu() && menu->text() == u"导出(&E)"_s)
            for (QAction *item : menu->menu()->actions())
                if (item->text() == caption)
                    return item;
    return nullptr;
}

void trigger(frmFlexPrint &preview, const QString &caption)
{
    QAction *item = exportItem(preview, caption);
    // QVERIFY leaves this function when the item is null or disabled, so the trigger below is not
    // reached.
    QVERIFY(item && item->isEnabled());
    item->trigger();
}

// The edited preview exported by the item into the file named (before the dialog's default
// extension); the preview stays open.
frmFlexPrint &exportTo(ravstat::test::ExportScene &scene, const QString &caption, const QString &file)
{
    frmFlexPrint &preview = editedPreview();
    // The name goes in first because the file dialog asks for it while trigger() runs.
    scene.choose(file, 1);
    trigger(preview, caption);
    return preview;
}

// The rows of the HTML page's table as libxml2's HTML parser reads them.
QList<QStringList> htmlTable(const QString &file, QString *title, QString *subTitle)
{
    // xmllint turns the HTML into well-formed XML, which the stream reader needs.
    const auto r = runReader(u"xmllint"_s, {u"--html"_s, u"--xmlout"_s, u"--nowarning"_s, file});
    QList<QStringList> rows;
    QXmlStreamReader xml(r.out);
    int fonts = 0;
    while (!xml.atEnd()) {
        // False can mean just the end of an element, so the loop goes on until atEnd(); this way
        // rows are found at whatever depth they are nested.
        if (!xml.readNextStartElement())
            continue;
        // readElementText() consumes a cell together with its children. A td needs a tr before it,
        // since last() must not be called on an empty list. The first font element is the title; a
        // later one overwrites the sub-title.
        if (xml.name() == u"tr")
            rows.append(QStringList());
        else if (xml.name() == u"td")
            rows.last().append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        else if (xml.name() == u"font")
            *(fonts++ == 0 ? title : subTitle) = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return rows;
}

} // namespace

class tst_PreviewExport final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::installGridFileWriters(); }
    void init() { ravstat::test::loadExportCatalogue(); }
    void cleanup()
    {
        if (frmFlexPrint::exists())
            frmFlexPrint::instance().close();
        // Carries out pending deferred deletes at once; no event loop does it between these calls,
        // and the closed preview has to be gone before exists() is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmFlexPrint::exists());
    }

    void textFile()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"preview"_s);
        exportTo(scene, u"导出文本文件"_s, file);
        QCOMPARE(scene.dialogs.requests[0].title, u"保存到文本文件"_s);
        QCOMPARE(scene.dialogs.requests[0].defaultExt, QString()); // the name is used as typed
        QCOMPARE(scene.boxes.texts(), QStringList{u"文件导出完毕！"_s});
        QCOMPARE(scene.boxes.boxes()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(scene.boxes.boxes()[0].title, ravstat::test::LibraryName);
        // The line break in box 1 becomes a new line of the file, boxes 2 to 5 take one line each
        // and box 6 does not appear. Cells are joined by bars without quoting, so 红|楼 reads like
        // two fields, and the empty last cell leaves 2-1|2-2| with a closing bar.
        const QString rule(81, u'=');
        const QStringList expected{u"分类统计表"_s, rule,           u"第一行"_s,   u"第二行"_s,
                                   u"b2"_s,         u"b3"_s,        u"b4"_s,       u"b5"_s,
                                   rule,            u"书名|作者|出版社"_s, kScript + u"|红|楼|1-4"_s, u"2-1|2-2|"_s};
        QCOMPARE(decodedLines(file, u"GBK"_s), expected);
    }

    // An existing file is replaced only after OK on "WCF011"; Cancel leaves it untouched.
    void textFileAsksBeforeReplacing()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"preview.txt"_s);
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        // Closing flushes the three bytes to the file before the export looks at it.
        old.close();
        frmFlexPrint &preview = editedPreview();
        // Two runs need two queued names, while the single Cancel answers the first run's
        // question.
        scene.choose(file, 1);
        scene.choose(file, 1);
        scene.boxes.answer({BoxAnswer::Cancel});
        trigger(preview, u"导出文本文件"_s);
        QCOMPARE(scene.boxes.texts(), QStringList{u"文件已存在，是否覆盖？"_s});
        QCOMPARE(fileBytes(file), QByteArray("old"));
        trigger(preview, u"导出文本文件"_s);
        QCOMPARE(scene.boxes.texts().last(), u"文件导出完毕！"_s);
        QCOMPARE(decodedLines(file, u"GBK"_s).first(), u"分类统计表"_s);
    }

    // The page escapes every text: the markup of a cell is shown as text, not run.
    void htmlPage()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"preview"_s);
        exportTo(scene, u"导出html文件"_s, file);
        QCOMPARE(scene.boxes.texts(), QStringList{u"文件导出完毕！"_s});
        const QString html = file + u".html"_s;
        const QStringList lines = decodedLines(html, u"GBK"_s);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(u"charset=gb2312"_s));
        // Raw markup must be absent from the page, yet the parsed cell below equals kScript again:
        // the escapes come back as the same text.
        QVERIFY(!lines[0].contains(u"<script>"_s));
        QString title, subTitle;
        const QList<QStringList> rows = htmlTable(html, &title, &subTitle);
        QCOMPARE(title, u"分类统计表"_s);
        QCOMPARE(subTitle, u"第一行\n第二行 b2 b3 b4 b5"_s); // box 6 is not written
        const QList<QStringList> expected{{u"书名"_s, u"作者"_s, u"出版社"_s},
                                          {kScript, u"红|楼"_s, u"1-4"_s},
                                          {u"2-1"_s, u"2-2"_s, QString()}};
        QCOMPARE(rows, expected);
    }

    void xmlDocument()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"preview"_s);
        exportTo(scene, u"导出xml文件"_s, file);
        QCOMPARE(scene.boxes.texts(), QStringList{u"文件导出完毕！"_s});
        const QString xmlFile = file + u".xml"_s;
        QVERIFY(runReader(u"xmllint"_s, {u"--noout"_s, xmlFile}).ok);
        QXmlStreamReader xml(fileBytes(xmlFile));
        QList<QList<std::pair<QString, QString>>> rows;
        QString root;
        // The root aa holds one bb per data row, and the cell elements in it are named after the
        // headings, the edited 书名 included. Hidden columns have no element; the empty cell has one
        // without text.
        if (xml.readNextStartElement()) {
            root = xml.name().toString();
            while (xml.readNextStartElement()) {
                QCOMPARE(xml.name(), u"bb"_s);
                auto &row = rows.emplace_back();
                while (xml.readNextStartElement())
                    row.append({xml.name().toString(), xml.readElementText()});
            }
        }
        // readNextStartElement() also returns false on a parse error, so this check tells the
        // normal end from a broken document.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(root, u"aa"_s);
        const QList<QList<std::pair<QString, QString>>> expected{
            {{u"书名"_s, kScript}, {u"作者"_s, u"红|楼"_s}, {u"出版社"_s, u"1-4"_s}},
            {{u"书名"_s, u"2-1"_s}, {u"作者"_s, u"2-2"_s}, {u"出版社"_s, QString()}},
        };
        QCOMPARE(rows, expected);
    }

    // The preview's visible columns (the row numbers among them) from its first data row on go
    // into the typed table of a new Access file; the hidden columns and the heading rows stay out.
    void accessTable()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"preview.mdb"_s);
        frmFlexPrint &preview = editedPreview();
        scene.choose(file, 1);
        // trigger() blocks in the modal dialog, so the timer has to be started before it; it fires
        // in the dialog's event loop, names the table and presses OK.
        QTimer::singleShot(0, qApp, [] {
            if (auto *dialog = qobject_cast<frmExp2Table *>(QApplication::activeModalWidget())) {
                dialog->findChild<QLineEdit *>(u"txtTable"_s)->setText(u"preview"_s);
                dialog->findChild<QPushButton *>(u"cmdOK"_s)->click();
            }
        });
        trigger(preview, u"导出Access文件"_s);
        QCOMPARE(scene.dialogs.requests[0].title, u"保存到Access文件"_s);
        QCOMPARE(scene.boxes.texts(), QStringList{u"数据导出完毕!"_s});
        // The empty cell comes back as a null, not as an empty string. The table is entered as
        // preview and read back as PREVIEW.
        const std::vector<ravstat::test::MdbRow> expected{
            {u"序号"_s, u"书名"_s, u"作者"_s, u"出版社"_s},
            {u"1"_s, kScript, u"红|楼"_s, u"1-4"_s},
            {u"2"_s, u"2-1"_s, u"2-2"_s, std::nullopt},
        };
        QCOMPARE(ravstat::test::mdbExport(file, u"PREVIEW"_s), expected);
    }

    // The workbook carries box 0 as the title and boxes 1 to 6 as the sub-heading, the row
    // numbers and the hidden columns (marked hidden), and the data rows without row 1.
    void excelWorkbook()
    {
        ravstat::test::ExportScene scene;
        const QString file = scene.path(u"preview.xls"_s);
        frmFlexPrint &preview = editedPreview();
        scene.choose(file, 1);
        trigger(preview, u"导出Excel文件"_s);
        QCOMPARE(scene.boxes.texts(), QStringList{u"导出到Excel完成！"_s});
        const auto book = ravstat::test::readXls(file);
        QCOMPARE(book.error, FREEXL_OK);
        const auto rows = ravstat::test::xlsTexts(book.sheets[0]);
        const platform::OutlineGrid &grid = preview.grdOrder();
        QCOMPARE(rows.size(), 3 + 2);
        QCOMPARE(rows[0], (QStringList{QString(), u"分类统计表 "_s, u" "_s, u" "_s, QString(), u" "_s}));
        // Boxes 1 to 6 are joined with a space after each, so the text also ends in one.
        QCOMPARE(rows[1][1], u"第一行\n第二行 b2 b3 b4 b5 box6 "_s);
        // Sheet row 2 is grid row 0 and sheet row 3 is grid row 2, as grid row 1 is left out. The
        // hidden columns 3 and 5 have an empty heading here but keep their data, 1-3 and 1-5.
        QCOMPARE(rows[2], (QStringList{grid.textMatrix(0, 0), u"书名"_s, u"作者"_s, QString(), u"出版社"_s, QString()}));
        QCOMPARE(rows[3], (QStringList{grid.textMatrix(2, 0), kScript, u"红|楼"_s, u"1-3"_s, u"1-4"_s, u"1-5"_s}));
        QCOMPARE(rows[4][4], QString());
    }

    // A file that cannot be written is reported, and nothing is left behind.
    void failedWritesAreReported_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("text") << u"导出文本文件"_s;
        QTest::newRow("html") << u"导出html文件"_s;
        QTest::newRow("xml") << u"导出xml文件"_s;
    }

    void failedWritesAreReported()
    {
        QFETCH(QString, caption);
        ravstat::test::ExportScene scene;
        // The folder named missing is not created here, so the file cannot be opened for writing.
        const QString file = scene.path(u"missing/preview.out"_s);
        exportTo(scene, caption, file);
        QCOMPARE(scene.boxes.texts().size(), 1);
        QVERIFY(scene.boxes.texts()[0].startsWith(u"文件导出失败："_s));
        QVERIFY(!QFile::exists(file));
    }
};

RAVSTAT_TEST(tst_PreviewExport);
#include "tst_previewexport.moc"
