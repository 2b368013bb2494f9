// User print layouts: saved from one preview, applied to a new run of the same report, the
// set-up text file in its exact form, and layouts refused without a change to the preview.
#include "support/TestMain.h"

#include "PreviewFixture.h"
#include "core/LibConfig.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/text/CodePage.h"
#include "print/PreviewSetup.h"
#include "print/PrintLayout.h"
#include "print/frmFlexPrint.h"
#include "print/frmFlexPrtCustom.h"
#include "support/BoxRecorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::OutlineGrid;
using namespace ravstat::test;

namespace {

// The press comes before a column command: menuCut, menuDesc and menuColAlign are given no column,
// so the heading pressed last decides which one they work on.
void rightPressHeading(frmFlexPrint &preview, int col)
{
    pressCell(preview.grdOrder(), 0, col, Qt::RightButton);
}

// The call is qualified because a plain one would find this one-argument function first and not
// compile.
frmFlexPrint &shownPreview(const QString &key = QStringLiteral("图书排行榜"))
{
    return ravstat::test::shownPreview(key, 1);
}

// A file that cannot be opened gives the same empty result as an empty file, so a test that
// compares two reads must also check that they are not empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The prices 7, 30 and 15 tell a numeric sort from a text sort: descending by number gives 30, 15,
// 7, by text 7, 30, 15. The second row is the one that must come first.
const QList<QStringList> kNextRun = {{QStringLiteral("A书"), QStringLiteral("1"), QStringLiteral("A版"), QStringLiteral("7")},
                                     {QStringLiteral("B书"), QStringLiteral("2"), QStringLiteral("B版"), QStringLiteral("30")},
                                     {QStringLiteral("C书"), QStringLiteral("3"), QStringLiteral("C版"), QStringLiteral("15")}};

} // namespace

// The tests share one temporary folder as the configuration path, emptied before each of them.
// Saving a layout writes three files for a key: the format file in one subfolder, and the set-up
// file with its ".txt" companion in the other. Applying the layout in a preview is then checked
// against the grid, the text boxes and the message boxes.
class PrintLayoutTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cfg;

    QString formatFile(const QString &name = QStringLiteral("图书排行榜")) const
    {
        return m_cfg.filePath(QStringLiteral("打印配置1/") + name);
    }
    QString setupFile(const QString &name = QStringLiteral("图书排行榜")) const
    {
        return m_cfg.filePath(QStringLiteral("打印配置2/") + name);
    }

    // The listing with 册数 removed, 价格 moved to the front and sorted descending, the title
    // changed to two lines and a date in box 3, saved as the layout of "图书排行榜".
    void saveShapedListing()
    {
        fillListing();
        frmFlexPrint &preview = shownPreview();
        preview.lblInfo(0).setPlainText(QStringLiteral("新的\n标题"));
        preview.lblInfo(3).setPlainText(QStringLiteral("制表日期：2026-01-01"));
        QFont font(QStringLiteral("黑体"));
        font.setPointSize(16);
        preview.lblInfo(3).setFont(font);
        // Column 2 is 册数. Cutting it puts it hidden at the end, which moves 价格 from column 4 to
        // column 3; the move below relies on that.
        rightPressHeading(preview, 2);
        preview.menuCut();
        preview.grdOrder().moveCol(3, 1);
        // 价格 stands in column 1 after the move, so its heading is pressed there before the sort is
        // asked for.
        rightPressHeading(preview, 1);
        preview.menuDesc();
        preview.menuCustom1();
        // Closed so that the caller's next shownPreview starts from a new preview and not from the
        // shaped one.
        closePreview();
    }

private slots:
    void init()
    {
        QVERIFY(m_cfg.isValid());
        // Set again before each test because noFolderNoSave points it elsewhere. The path ends in
        // a slash.
        g_arrPaths[3] = m_cfg.path() + u'/';
        // removeRecursively deletes the folder itself as well, so mkpath has to create it again.
        QDir(m_cfg.path()).removeRecursively();
        QDir().mkpath(m_cfg.path());
    }
    // QCOMPARE and QVERIFY leave the test function on failure, so the preview is closed here,
    // where it happens in either case.
    void cleanup() { closePreview(); }

    void savedLayoutShapesTheNextRun()
    {
        saveShapedListing();
        QVERIFY(QFileInfo::exists(formatFile()));
        QVERIFY(QFileInfo::exists(setupFile()));
        QVERIFY(QFileInfo::exists(setupFile() + QStringLiteral(".txt")));

        fillListing(kListingHeadings, kNextRun);
        frmFlexPrint &preview = shownPreview();
        // Set before the layout is applied: the new date must survive, while the font of the box
        // comes from the saved layout. The title in box 0 behaves the other way round and is
        // replaced by the saved one.
        preview.lblInfo(3).setPlainText(QStringLiteral("制表日期：2026-02-02"));
        ravstat::test::BoxRecorder boxes;
        preview.CustomPrint();
        QCOMPARE(boxes.texts(), QStringList());
        const QList<QStringList> expected = {
            {QStringLiteral("价格"), QStringLiteral("书名"), QStringLiteral("书名")},
            {QStringLiteral("30"), QStringLiteral("B书"), QStringLiteral("B版")},
            {QStringLiteral("15"), QStringLiteral("C书"), QStringLiteral("C版")},
            {QStringLiteral("7"), QStringLiteral("A书"), QStringLiteral("A版")}};
        OutlineGrid &grid = preview.grdOrder();
        // The number column and the three columns marked for output make 4.
        QCOMPARE(grid.cols(), 4); // 册数 is not built at all
        QCOMPARE(visibleTable(grid), expected);
        // Numbers are given in the sorted order: B书, second in the table, shows 1.
        for (int r = 2; r <= 4; ++r)
            QCOMPARE(grid.textMatrix(r, 0), QString::number(r - 1));
        // The row key travels with its row through the sort, so grid row 2 holds the key of the
        // second table row.
        QCOMPARE(grid.rowData(2).toString(), QStringLiteral("0000000002"));
        QVERIFY(!grid.colHidden(0));
        QCOMPARE(preview.m_iAddOrder, qint16(1));
        QCOMPARE(grid.colAlignment(1), platform::GridAlignment::RightCenter);
        // the title comes from the set-up text file, which holds no line breaks
        QCOMPARE(preview.lblInfo(0).toPlainText(), QStringLiteral("新的标题"));
        QCOMPARE(preview.lblInfo(3).toPlainText(), QStringLiteral("制表日期：2026-02-02"));
        QCOMPARE(preview.lblInfo(3).font().family(), QStringLiteral("黑体"));
        QCOMPARE(preview.lblInfo(3).font().pointSize(), 16);
        QVERIFY(preview.customDialog().chkOrder().isChecked());
    }

    // Rows 0 to 6 (two hidden rows added), columns 1 to 6 (the heading boxes last), GBK,
    // CR LF; the title's line break is left out; "-1" for a set output flag.
    void setUpTextFileFormat()
    {
        saveShapedListing();
        const QString expected = QStringLiteral("列内容|列名|是否输出|是否排序|对齐方式|新的标题|\r\n"
                                                "价格|价格|-1|2|2||\r\n"
                                                "书名|书名|-1|0|0||\r\n"
                                                "书名|书名|-1|0|0|制表日期：2026-01-01|\r\n"
                                                "册数|册数|0|0|2||\r\n"
                                                "||||||\r\n"
                                                "||||||\r\n");
        QCOMPARE(fileBytes(setupFile() + QStringLiteral(".txt")), platform::text::toGbk(expected));
    }

    void readingTheSetUpText()
    {
        // The cells are filled with "old" first, so the checks can tell a cell that was
        // overwritten with nothing from one the reader did not touch.
        OutlineGrid setup;
        setup.setCols(kSetupColumns);
        setup.setRows(5);
        for (int r = 0; r < 5; ++r)
            for (int c = 1; c < kSetupColumns; ++c)
                setup.setTextMatrix(r, c, QStringLiteral("old"));
        QFile file(m_cfg.filePath(QStringLiteral("t.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Pieces go to the columns from 1 on. In the last line "c" and "d" take columns 1 and 2,
        // the empty piece the output flag, 2 the sort and 1 the alignment; "extra" would belong to
        // a column this grid does not have, and the load must still succeed.
        file.write(platform::text::toGbk(QStringLiteral("x|y||\r\n"
                                                       "书名|书名|-1|1|\r\n"
                                                       "a|b|0|\r\n"
                                                       "\r\n"
                                                       "c|d||2|1|extra|\r\n")));
        file.close();
        // The name is passed without its ending; LoadGridText adds ".txt" itself, as SaveGridText
        // does.
        QVERIFY(LoadGridText(setup, m_cfg.filePath(QStringLiteral("t"))));
        QCOMPARE(setup.textMatrix(0, 1), QStringLiteral("x"));
        QCOMPARE(setup.textMatrix(0, 2), QStringLiteral("y"));
        QCOMPARE(setup.textMatrix(0, 3), QString());
        QCOMPARE(setup.textMatrix(0, 4), QStringLiteral("old")); // the final "|" makes no piece
        QVERIFY(setup.isChecked(1, kSetupOutput));
        QCOMPARE(setup.textMatrix(1, kSetupSort), QStringLiteral("1"));
        QVERIFY(!setup.isChecked(2, kSetupOutput));
        QCOMPARE(setup.textMatrix(3, 1), QString()); // an empty line empties column 1
        // An empty line counts as one empty piece, so columns after the first keep what they had.
        QCOMPARE(setup.textMatrix(3, 2), QStringLiteral("old"));
        QVERIFY(!setup.isChecked(4, kSetupOutput)); // an empty piece clears the flag
        QCOMPARE(setup.textMatrix(4, kSetupAlign), QStringLiteral("1"));
        // Loading also sets the choice list of the sort column, which nothing in this test did
        // before.
        QCOMPARE(setup.colComboList(kSetupSort), kSortList);
        QVERIFY(!LoadGridText(setup, m_cfg.filePath(QStringLiteral("missing"))));
    }

    // Each refusal shows the one message and leaves the preview as it was.
    void refusedLayouts_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("no layout saved") << QStringLiteral("nothing saved") << kListingHeadings;
        // An empty damage value leaves the saved files whole, so the refusal comes from the
        // headings alone: two columns against the four of the layout.
        QTest::newRow("fewer columns now") << QString()
                                           << QStringList{QStringLiteral("书名"), QStringLiteral("价格")};
        // The number of columns is the same here, but 册数 and 价格 have changed places, so matching
        // counts are not enough.
        QTest::newRow("columns at other places")
            << QString()
            << QStringList{QStringLiteral("书名"), QStringLiteral("价格"), QStringLiteral("书名"), QStringLiteral("册数")};
        QTest::newRow("set-up text file missing") << QStringLiteral("no text") << kListingHeadings;
        QTest::newRow("page settings of five values") << QStringLiteral("five values") << kListingHeadings;
        QTest::newRow("set-up file damaged") << QStringLiteral("damaged") << kListingHeadings;
    }
    void refusedLayouts()
    {
        QFETCH(QString, damage);
        QFETCH(QStringList, headings);
        // Without this step the folder is as init left it, empty, and there is no layout to find.
        if (damage != u"nothing saved")
            saveShapedListing();
        if (damage == u"no text") {
            QVERIFY(QFile::remove(setupFile() + QStringLiteral(".txt")));
        } else if (damage == u"five values") {
            // The set-up grid is loaded whole, changed in the data of cell 0, 0 and saved in the
            // same format, so the file remains readable and the short list of values is the one
            // thing wrong with it.
            OutlineGrid setup;
            setup.loadGrid(setupFile(), platform::GridFileFormat::Complete);
            setup.setCellData(platform::GridRange(0, 0), QStringLiteral("0;7;680;680;1440"));
            setup.saveGrid(setupFile(), platform::GridFileFormat::Complete);
        } else if (damage == u"damaged") {
            // Opening for writing empties the file first. The file object goes out of scope with
            // this block, which closes it and puts the bytes on disk before the preview reads
            // them.
            QFile file(setupFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{ not a grid");
        }
        QList<QStringList> rows = kNextRun;
        // Each row is cut to the number of headings, so the two-column case gets rows of two
        // cells.
        for (QStringList &row : rows)
            row = row.mid(0, headings.size());
        fillListing(headings, rows);
        frmFlexPrint &preview = shownPreview();
        // Table and page settings are recorded after the preview is shown and before the layout is
        // tried, so the comparison below finds a layout that was applied in part before it was
        // refused.
        const QList<QStringList> before = visibleTable(preview.grdOrder());
        const auto page = preview.pageSettings();
        ravstat::test::BoxRecorder boxes;
        preview.CustomPrint();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("配置文件不存在或被破坏")});
        QCOMPARE(boxes.boxes().at(0).icon, QMessageBox::Critical);
        QCOMPARE(visibleTable(preview.grdOrder()), before);
        QCOMPARE(preview.lblInfo(0).toPlainText(), QStringLiteral("图书排行榜"));
        QVERIFY(preview.pageSettings() == page);
        // A busy cursor set while loading must be taken back on the refusal path too.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void fileNamesStayInTheLayoutFolder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("report title") << QStringLiteral("图书排行榜") << QStringLiteral("图书排行榜");
        // Each slash becomes an underscore while the dots remain, so "../../越界" turns into one
        // plain name and no longer climbs out of the folder.
        QTest::newRow("parent folders") << QStringLiteral("../../越界") << QStringLiteral(".._.._越界");
        QTest::newRow("back slashes and a drive") << QStringLiteral("C:\\x\\y") << QStringLiteral("C__x_y");
        // A name of dots alone contains no character to replace and would still mean the parent
        // folder, so it gets an underscore in front.
        QTest::newRow("dots alone") << QStringLiteral("..") << QStringLiteral("_..");
        QTest::newRow("control character") << QStringLiteral("a\tb") << QStringLiteral("a_b");
    }
    void fileNamesStayInTheLayoutFolder()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QCOMPARE(layoutFileName(key), name);
        fillListing();
        frmFlexPrint &preview = shownPreview(key);
        preview.menuCustom1();
        QVERIFY(QFileInfo::exists(formatFile(name)));
        QVERIFY(QFileInfo::exists(setupFile(name)));
        QVERIFY(QFileInfo::exists(setupFile(name) + QStringLiteral(".txt")));
        // Hidden entries are listed too, and the whole configuration folder is compared, so a file
        // written beside the two subfolders makes the test fail.
        QCOMPARE(QDir(m_cfg.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("打印配置1"), QStringLiteral("打印配置2")}));
        QCOMPARE(QDir(m_cfg.filePath(QStringLiteral("打印配置1")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});
    }

    // The last save of a key wins; each save holds one heading-box column, the last.
    void savingAgainReplacesTheLayout()
    {
        // Leaves a shaped layout under the same key. The full headings at the end then show that
        // nothing of it remained after the later saves.
        saveShapedListing();
        fillListing();
        frmFlexPrint &preview = shownPreview();
        preview.lblInfo(0).setPlainText(QStringLiteral("第二次"));
        preview.menuCustom1();
        preview.lblInfo(0).setPlainText(QStringLiteral("第三次"));
        preview.menuCustom1();
        // The second save in one preview must reuse the heading-box column: one column beyond
        // kSetupColumns, not two.
        QCOMPARE(preview.customDialog().grdSetup().cols(), kSetupColumns + 1);
        closePreview();
        fillListing();
        frmFlexPrint &next = shownPreview();
        next.CustomPrint();
        QCOMPARE(next.lblInfo(0).toPlainText(), QStringLiteral("第三次"));
        QCOMPARE(visibleTable(next.grdOrder()).at(0), kListingHeadings);
    }

    // A layout saved after it was applied reads back as it was applied, round after round:
    // the alignment that the columns show, one heading-box column, the same files.
    void savedAfterApplyingReadsBackTheSame()
    {
        using platform::GridAlignment;
        fillListing();
        frmFlexPrint &preview = shownPreview();
        // Entry c - 1 belongs to grid column c. In the set-up text centre is written as 1 and
        // right as 2, which gives the 1, 2, 1, 2 in the expected lines.
        const GridAlignment shown[] = {GridAlignment::CenterCenter, GridAlignment::RightCenter,
                                       GridAlignment::CenterCenter, GridAlignment::RightCenter};
        for (int c = 1; c <= 4; ++c) {
            rightPressHeading(preview, c);
            preview.menuColAlign(shown[c - 1]);
        }
        preview.menuCustom1();
        const QString text = QStringLiteral("列内容|列名|是否输出|是否排序|对齐方式|图书排行榜|\r\n"
                                            "书名|书名|-1|0|1||\r\n"
                                            "册数|册数|-1|0|2||\r\n"
                                            "书名|书名|-1|0|1||\r\n"
                                            "价格|价格|-1|0|2||\r\n"
                                            "||||||\r\n"
                                            "||||||\r\n");
        QCOMPARE(fileBytes(setupFile() + QStringLiteral(".txt")), platform::text::toGbk(text));
        QByteArray format;
        QByteArray setup;
        for (int round = 1; round <= 3; ++round) {
            // Applied to the same open preview each time, so a round starts from what the round
            // before left there and any drift would add up.
            preview.CustomPrint();
            const OutlineGrid &grid = preview.grdOrder();
            QCOMPARE(grid.cols(), 5);
            for (int c = 1; c <= 4; ++c)
                for (int r = 2; r < grid.rows(); ++r)
                    QCOMPARE(grid.cellAlignment(r, c), shown[c - 1]);
            preview.menuCustom1();
            QCOMPARE(fileBytes(setupFile() + QStringLiteral(".txt")), platform::text::toGbk(text));
            QCOMPARE(preview.customDialog().grdSetup().cols(), kSetupColumns + 1);
            // The first save sized the columns as a fresh preview does, an applied layout to
            // their contents; from then on each save writes what the one before wrote.
            if (round == 1) {
                format = fileBytes(formatFile());
                setup = fileBytes(setupFile());
                // Needed because fileBytes returns nothing for a missing file; without it the
                // later rounds could compare two empty results and pass.
                QVERIFY(!format.isEmpty() && !setup.isEmpty());
            } else {
                QCOMPARE(fileBytes(formatFile()), format);
                QCOMPARE(fileBytes(setupFile()), setup);
            }
        }
    }

    // Earlier saves in one preview left a heading-box column each; such a layout applies by
    // its last one, and saving it again leaves one.
    void layoutOfSeveralHeadingBoxColumnsStillApplies()
    {
        saveShapedListing();
        OutlineGrid old;
        old.loadGrid(setupFile(), platform::GridFileFormat::Complete);
        QVERIFY(LoadGridText(old, setupFile()));
        // The index of the new column equals the old column count; the present heading-box column
        // is then last - 1.
        const int last = old.cols();
        old.setCols(last + 1);
        old.setColHidden(last, true);
        for (int r = 0; r < old.rows(); ++r) {
            old.setTextMatrix(r, last, old.textMatrix(r, last - 1));
            old.setCellFont(platform::GridRange(r, last), old.cellFont(r, last - 1));
        }
        // Changed after the copy, so the two heading-box columns differ in their title and the
        // test can tell which of them is applied.
        old.setTextMatrix(0, last - 1, QStringLiteral("更早的标题"));
        old.saveGrid(setupFile(), platform::GridFileFormat::Complete);
        // Both files are written from the same grid, so the text file gets the additional column
        // as well.
        QVERIFY(SaveGridText(old, setupFile()));

        fillListing();
        frmFlexPrint &preview = shownPreview();
        preview.CustomPrint();
        QCOMPARE(preview.lblInfo(0).toPlainText(), QStringLiteral("新的标题"));
        QCOMPARE(preview.lblInfo(3).font().family(), QStringLiteral("黑体"));
        preview.menuCustom1();
        // Splitting at the line feed leaves the carriage return on the line, hence the "\r" in the
        // expected text. A second heading-box column would show as one more piece after the title.
        const QList<QByteArray> lines = fileBytes(setupFile() + QStringLiteral(".txt")).split('\n');
        QCOMPARE(lines.at(0), platform::text::toGbk(QStringLiteral("列内容|列名|是否输出|是否排序|对齐方式|新的标题|\r")));
    }

    void noFolderNoSave()
    {
        // A folder that does not exist: saving must neither create it nor stop the preview, which
        // cleanup still closes afterwards.
        g_arrPaths[3] = m_cfg.filePath(QStringLiteral("missing/"));
        fillListing();
        frmFlexPrint &preview = shownPreview();
        preview.menuCustom1();
        QVERIFY(!QFileInfo::exists(m_cfg.filePath(QStringLiteral("missing"))));
    }
};

RAVSTAT_TEST(PrintLayoutTest);
#include "tst_printlayout.moc"
