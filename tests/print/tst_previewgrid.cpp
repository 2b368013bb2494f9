/*
 * Checks how the shared print table becomes a preview grid, upright through initRawGrid and turned
 * on its side through initRawGridTransPos. A test fills the table with fillPrintTable, may then
 * change the global row and column counts, and builds the grid last, because the fill works from
 * those globals. In the upright grid rows 0 and 1 carry the headings and column 0 the row numbers,
 * so table row n stands in grid row n + 1 while table column c keeps its index. The remaining
 * tests measure what is derived from a filled grid: the leading name columns and the column
 * widths.
 */
#include "support/TestMain.h"

#include "PrintTableFixture.h"
#include "platform/Twips.h"
#include "platform/grid/OutlineGrid.h"
#include "print/PreviewGrid.h"

#include <QTest>

using platform::GridAlignment;
using platform::OutlineGrid;
using ravstat::test::fillPrintTable;
using ravstat::test::headingsOf;

class PreviewGridTest final : public QObject
{
    Q_OBJECT

private slots:
    void normalFill_data()
    {
        QTest::addColumn<int>("dataRows");
        QTest::addColumn<int>("addOrder");
        // With no data rows the grid still has its two heading rows, and the row loop in
        // normalFill runs zero times.
        QTest::newRow("no data rows") << 0 << 1;
        QTest::newRow("one row") << 1 << 1;
        QTest::newRow("three rows, numbering off") << 3 << 0;
    }
    void normalFill()
    {
        QFETCH(int, dataRows);
        QFETCH(int, addOrder);
        fillPrintTable({QStringLiteral("单价"), QStringLiteral("书名"), QStringLiteral("人数")}, dataRows);
        OutlineGrid grid;
        initRawGrid(grid, addOrder);
        QCOMPARE(grid.cols(), 4);
        QCOMPARE(grid.rows(), dataRows + 2);
        QCOMPARE(grid.fixedRows(), 2);
        QCOMPARE(grid.fixedCols(), 1);
        QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("序号"));
        QCOMPARE(grid.textMatrix(0, 3), QStringLiteral("人数"));
        QCOMPARE(grid.textMatrix(1, 3), QStringLiteral("人数"));
        QVERIFY(grid.rowHidden(1));
        QCOMPARE(grid.cellBackColor(0, 2), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(grid.cellAlignment(0, 3), GridAlignment::CenterCenter);
        QCOMPARE(grid.highlight(), platform::HighlightMode::Never);
        for (int r = 2; r < grid.rows(); ++r) {
            // Grid row 2 is table row 1, so its second column reads "1-2" and its row key is "K1".
            const int tableRow = r - 1;
            QCOMPARE(grid.textMatrix(r, 2), QStringLiteral("%1-2").arg(tableRow));
            QCOMPARE(grid.rowData(r).toString(), QStringLiteral("K%1").arg(tableRow));
            QCOMPARE(grid.textMatrix(r, 0), addOrder == 1 ? QString::number(tableRow) : QString());
            // "单价" in column 1 stays left; "人数" from column 2 on goes right.
            QCOMPARE(grid.cellAlignment(r, 1), GridAlignment::LeftCenter);
            QCOMPARE(grid.cellAlignment(r, 2), GridAlignment::LeftCenter);
            QCOMPARE(grid.cellAlignment(r, 3), GridAlignment::RightCenter);
        }
        // Switching numbering off hides column 0 and marks it "Hide" but does not remove it; the
        // grid still has 4 columns, so the other indexes do not shift.
        QCOMPARE(grid.colHidden(0), addOrder == 0);
        QCOMPARE(grid.colData(0).toString(), addOrder == 0 ? QStringLiteral("Hide") : QString());
    }

    // A report that sized the array for 500 rows and filled 120 shows 120.
    void readsOnlyTheRowsInUse()
    {
        fillPrintTable(headingsOf(2), 500);
        // Lowered after the fill, so the array keeps its 500 rows while the count says 120. The
        // grid then has 120 + 2 rows and its last index is 121.
        g_lPrintRows = 120;
        OutlineGrid grid;
        initRawGrid(grid, 1);
        QCOMPARE(grid.rows(), 122);
        QCOMPARE(grid.textMatrix(121, 0), QStringLiteral("120"));
        QCOMPARE(grid.textMatrix(121, 1), QStringLiteral("120-1"));
    }

    // Indexes beyond the array read as empty cells.
    void indexesBeyondTheArray()
    {
        fillPrintTable(headingsOf(2), 2);
        // Both counts now exceed the 2 by 2 array. Grid row 3 is table row 2, the last real one;
        // grid row 5 is table row 4 and column 3 has no heading, so both read as empty.
        g_lPrintCols = 3;
        g_lPrintRows = 4;
        OutlineGrid grid;
        initRawGrid(grid, 1);
        QCOMPARE(grid.rows(), 6);
        QCOMPARE(grid.textMatrix(3, 2), QStringLiteral("2-2"));
        QCOMPARE(grid.textMatrix(5, 2), QString());
        QCOMPARE(grid.textMatrix(0, 3), QString());
        QVERIFY(!grid.rowData(5).isValid());
    }

    // A second fill of the same grid must undo a hidden column, a changed heading and a changed
    // column order, not just write the cell texts again.
    void refillRestoresTheTable()
    {
        fillPrintTable(headingsOf(3), 4);
        OutlineGrid grid;
        initRawGrid(grid, 1);
        grid.setColHidden(2, true);
        grid.setTextMatrix(0, 1, QStringLiteral("renamed"));
        grid.moveCol(1, 3);
        initRawGrid(grid, 1);
        for (int c = 1; c <= 3; ++c) {
            QVERIFY(!grid.colHidden(c));
            QCOMPARE(grid.textMatrix(0, c), QStringLiteral("H%1").arg(c));
            QCOMPARE(grid.textMatrix(3, c), QStringLiteral("2-%1").arg(c));
        }
    }

    // 3 columns, 50 rows: 52 grid columns, 4 rows; the heading line is table column 1.
    void transposedFill()
    {
        fillPrintTable({QStringLiteral("书名"), QStringLiteral("册数"), QStringLiteral("价格")}, 50);
        OutlineGrid grid;
        initRawGridTransPos(grid, 1);
        QCOMPARE(grid.cols(), 52);
        QCOMPARE(grid.rows(), 4);
        QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("书名"));
        QCOMPARE(grid.textMatrix(0, 51), QStringLiteral("50-1"));
        QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("册数"));
        // Grid column 7 is table row 6, as columns 0 and 1 hold numbers and headings. Row 3 is
        // table column 3, because the hidden row 1 takes no table column.
        QCOMPARE(grid.textMatrix(3, 7), QStringLiteral("6-3"));
        QCOMPARE(grid.textMatrix(2, 0), QStringLiteral("1"));
        QCOMPARE(grid.textMatrix(3, 0), QStringLiteral("2"));
        QVERIFY(grid.rowHidden(1));
        QVERIFY(!grid.rowData(2).isValid());
    }

    // The grid columns that stand in front of every page of a table wider than the page: the
    // row numbers, then the print columns that name the rows while they lead.
    void rowNameColumns_data()
    {
        QTest::addColumn<int>("nameColumns");
        QTest::addColumn<bool>("firstDeleted");
        QTest::addColumn<bool>("transposed");
        QTest::addColumn<int>("expected");
        QTest::newRow("row numbers alone") << 0 << false << false << 1;
        QTest::newRow("one name column") << 1 << false << false << 2;
        QTest::newRow("two name columns") << 2 << false << false << 3;
        // The deleted name column now stands last, so grid column 1 is the second name: one number
        // column plus one name gives 2.
        QTest::newRow("first name deleted: the second leads") << 2 << true << false << 2;
        QTest::newRow("first name deleted: no other") << 1 << true << false << 1;
        // Transposed, the count of name columns has no effect: the numbers and the single heading
        // column make 2, where upright two names make 3.
        QTest::newRow("transposed: the headings") << 2 << false << true << 2;
    }
    void rowNameColumns()
    {
        QFETCH(int, nameColumns);
        QFETCH(bool, firstDeleted);
        QFETCH(bool, transposed);
        QFETCH(int, expected);
        fillPrintTable(headingsOf(5), 3);
        OutlineGrid grid;
        if (transposed)
            initRawGridTransPos(grid, 1);
        else
            initRawGrid(grid, 1);
        if (firstDeleted) { // as "删除列" leaves it: hidden at the end
            grid.setColHidden(1, true);
            grid.moveCol(1, grid.cols() - 1);
        }
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(::rowNameColumns(grid, nameColumns, transposed), expected);
    }

    // Up to 12 grid columns the widths fill the grid's width, unless their contents are wider
    // than it: then each column keeps the width of its contents. From 13 on they fit the
    // contents.
    void sizing_data()
    {
        QTest::addColumn<int>("tableCols");
        QTest::addColumn<int>("gridTwips");
        QTest::addColumn<bool>("fillsWidth");
        // The number column counts too: 11 table columns make 12 grid columns, the largest count
        // that is stretched, and 12 make 13.
        QTest::newRow("11 columns") << 11 << 40000 << true;
        QTest::newRow("11 columns, wider than the grid") << 11 << 3000 << false;
        QTest::newRow("12 columns") << 12 << 40000 << false;
    }
    void sizing()
    {
        QFETCH(int, tableCols);
        QFETCH(int, gridTwips);
        QFETCH(bool, fillsWidth);
        fillPrintTable(headingsOf(tableCols), 3);
        OutlineGrid grid;
        grid.resize(platform::twipsToPixels(gridTwips, &grid), 300);
        // Read back from the grid, since the conversion to whole pixels can make the real width
        // differ from gridTwips.
        const double width = platform::pixelsToTwips(grid.width(), &grid);
        initRawGrid(grid, 1);
        double sum = 0;
        for (int c = 0; c < grid.cols(); ++c)
            sum += grid.colWidth(c);
        if (fillsWidth) {
            // One twip per column is allowed for rounding, so 12 columns may miss the width by up
            // to 12 twips.
            QVERIFY2(std::abs(sum - width) <= grid.cols(), qPrintable(QString::number(sum)));
            return;
        }
        // The bound is 20000 twips for both remaining cases, half of the 40000 wide grid, so a
        // stretched grid would fail here.
        QVERIFY2(sum < 40000 / 2, qPrintable(QString::number(sum)));
        // the widths of the contents, as the grid fits them on its own
        OutlineGrid fitted;
        initRawGrid(fitted, 1);
        fitted.setAutoSizeMode(platform::AutoSizeMode::ColWidth);
        fitted.autoSize(1, fitted.cols() - 1);
        for (int c = 1; c < grid.cols(); ++c)
            QCOMPARE(grid.colWidth(c), fitted.colWidth(c));
    }
};

RAVSTAT_TEST(PreviewGridTest);
#include "tst_previewgrid.moc"
