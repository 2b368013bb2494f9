// Fills both grids as the reports do and saves a picture of each for a person to look at.

#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/grid/VbColor.h"
#include "support/Pictures.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace platform;
using ravstat::test::colourCount;
using ravstat::test::savePicture;

namespace {

// Both grids use this one font. The column widths are measured from it, so another family or size
// changes the pictures.
QFont reportFont()
{
    return QFont(QStringLiteral("WenQuanYi Micro Hei"), 9);
}

} // namespace

// Each test builds its grid with drawing off, shows it, checks figures that were worked out
// separately and only then saves the picture. The colour count is a coarse check that something
// was painted; how the picture looks is left to the person.
class TestGridGallery : public QObject
{
    Q_OBJECT

private slots:
    // Addresses cells as column, row, with both counted from 1 and row 0 for the headings. The
    // order matters: formats, rows, sort, ranks, total row, then widths.
    void rankingTable()
    {
        SheetGrid grid;
        grid.setObjectName(u"spdRank"_qs);
        grid.setFont(reportFont());
        grid.resize(720, 330);
        grid.setRedraw(false);
        grid.setOperationMode(SheetOperationMode::SingleSelect);
        const QStringList headings{u"排名"_qs, u"读者证号"_qs, u"姓名"_qs, u"单位"_qs, u"借阅册数"_qs, u"占比"_qs};
        grid.setMaxCols(int(headings.size()));
        // The columns count from 1 and the list of headings from 0, hence the c - 1.
        for (int c = 1; c <= headings.size(); ++c)
            grid.setText(c, 0, headings[c - 1]);
        // The formats belong to whole columns and are set while the grid has no data rows; the
        // rows added later still take them on, as the percent texts checked below show.
        grid.setNumberFormat(SheetRange::column(5), 0, 0, 99999999);
        grid.setPercentFormat(SheetRange::column(6), 2);
        grid.setHAlign(SheetRange::column(1), HAlign::Center);
        struct Reader
        {
            const char *card, *name, *unit;
            int loans;
        };
        const Reader readers[] = {
            {"20230145", "王晓明", "文学院", 48},   {"20220387", "李娜", "历史学院", 61},
            {"20210012", "张伟", "计算机学院", 35}, {"20230777", "刘洋", "外国语学院", 52},
            {"T0091", "陈静", "图书馆", 27},        {"20220931", "赵磊", "数学学院", 44},
            {"20231102", "孙丽", "文学院", 39},     {"20200456", "周杰", "物理学院", 30},
        };
        // Summed in a pass of its own, because each reader's share needs the finished total while
        // the rows are being filled. double(r.loans) below keeps the division from being cut to
        // whole numbers.
        int total = 0;
        for (const Reader &r : readers)
            total += r.loans;
        for (const Reader &r : readers) {
            // The grid is made one row longer first, and maxRows then names the new row to be
            // written.
            grid.setMaxRows(grid.maxRows() + 1);
            const int row = grid.maxRows();
            grid.setText(2, row, QString::fromUtf8(r.card));
            grid.setText(3, row, QString::fromUtf8(r.name));
            grid.setText(4, row, QString::fromUtf8(r.unit));
            grid.setValue(5, row, r.loans);
            grid.setValue(6, row, double(r.loans) / total);
        }
        // The block spans all columns, so card, name, unit and share move together with the loans
        // they belong to.
        grid.sortRows(SheetRange::block(1, 1, grid.maxCols(), grid.maxRows()), 5, SortOrder::Descending);
        // Ranks are written after the sort. Written before, they would travel with their rows and
        // no longer run from 1 downwards.
        for (int row = 1; row <= grid.maxRows(); ++row)
            grid.setValue(1, row, row);
        // The total row comes after the sort and the ranks, so it is neither sorted to the top by
        // its 336 nor given a rank.
        grid.setMaxRows(grid.maxRows() + 1);
        const int last = grid.maxRows();
        grid.setText(4, last, u"合计"_qs);
        grid.setValue(5, last, total);
        grid.setValue(6, last, 1);
        grid.setFontBold(SheetRange::row(last), true);
        // as the report windows fit their grids: the headings copied into a spare row count too
        grid.setMaxRows(last + 1);
        grid.setTextType(SheetRange::row(last + 1)); // in the number columns too
        for (int c = 1; c <= grid.maxCols(); ++c)
            grid.setText(c, last + 1, grid.getText(c, 0));
        // Bold as the headings are to be measured, since bold text may need more width than plain
        // text.
        grid.setFontBold(SheetRange::row(last + 1), true);
        for (int c = 1; c <= grid.maxCols(); ++c) {
            grid.setColWidth(c, 100);
            grid.setColWidth(c, grid.widestTextWidth(c) + 1);
        }
        // Cutting the grid back to last drops the spare row again, so that the total is the bottom
        // row in the picture.
        grid.setMaxRows(last);
        grid.setColWidth(0, 4);
        grid.setRedraw(true);
        // Column 1, row 2. In the single-selection mode set above, making a cell active selects
        // its row, which isRowSelected(2) checks below.
        grid.setActiveCell(1, 2);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        // 336 loans in all; 61 by 李娜 first, 27 by 陈静 last
        QCOMPARE(grid.getText(3, 1), u"李娜"_qs);
        // 61 of 336 is 0.18154, shown with two decimals as 18.15%; 27 of 336 is 0.08036, shown as
        // 8.04%.
        QCOMPARE(grid.getText(6, 1), u"18.15%"_qs);
        QCOMPARE(grid.getText(3, 8), u"陈静"_qs);
        QCOMPARE(grid.getText(6, 8), u"8.04%"_qs);
        QCOMPARE(grid.getText(5, last), u"336"_qs);
        QVERIFY(grid.isRowSelected(2));
        const QString path = savePicture(grid, u"gallery-ranking.png"_qs);
        QVERIFY(!path.isEmpty());
        QVERIFY(colourCount(path) > 20); // text, lines, headings and the selection
    }

    // Here cells go by row, column and count from 0, unlike the ranking table. The lines are
    // sorted first because subtotals are made for runs of equal neighbours, and an unsorted class
    // would get several subtotal rows.
    void outlinedOrderReport()
    {
        OutlineGrid grid;
        grid.setObjectName(u"vsfOrder"_qs);
        grid.setFont(reportFont());
        grid.resize(720, 420);
        grid.setRedraw(RedrawMode::Off);
        grid.setCols(6);
        grid.setRows(1);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        const QStringList headings{u"分类"_qs, u"书名"_qs, u"出版社"_qs, u"单价"_qs, u"册数"_qs, u"金额"_qs};
        for (int c = 0; c < headings.size(); ++c)
            grid.setTextMatrix(0, c, headings[c]);
        const char *lines[] = {
            "I\t红楼梦\t人民文学出版社\t59.70\t3\t179.10",    "K\t史记\t中华书局\t125.00\t2\t250.00",
            "I\t围城\t人民文学出版社\t36.00\t5\t180.00",      "TP\tC++程序设计语言\t机械工业出版社\t139.00\t4\t556.00",
            "K\t中国通史\t北京联合出版公司\t98.00\t1\t98.00", "I\t平凡的世界\t北京十月文艺出版社\t108.00\t2\t216.00",
            "TP\t算法导论\t机械工业出版社\t128.00\t3\t384.00",
        };
        // addItem splits a line at its tabs, one field for each of the six columns.
        for (const char *line : lines)
            grid.addItem(QString::fromUtf8(line));
        // The selection picks the sort key, column 0, so the classes come out as I, K, TP.
        grid.select(1, 0);
        grid.sort(SortSetting::StringAscending);
        grid.setSubtotalPosition(SubtotalPosition::Above);
        grid.subtotal(SubtotalFunction::Clear);
        const QColor band = colorFromVb(0xF0E6DC);
        // The first step makes one row for each class, with the class put in place of %s. The two
        // Sum steps after it fill further columns of those same rows.
        grid.subtotal(SubtotalFunction::Count, 0, 1, u"0"_qs, band, {}, true, u"%s 类 小计"_qs);
        grid.subtotal(SubtotalFunction::Sum, 0, 4, u"0"_qs, band, {}, true, u"%s 类 小计"_qs);
        grid.subtotal(SubtotalFunction::Sum, 0, 5, u"0.00"_qs, band, {}, true, u"%s 类 小计"_qs);
        // Group column -1 means one total over everything. It adds up the data rows alone: 575.10
        // + 348.00 + 940.00 is 1863.10, and counting the subtotal rows as well would double it.
        grid.subtotal(SubtotalFunction::Sum, -1, 5, u"0.00"_qs, colorFromVb(0xD8C8B8), {}, true, u"总计"_qs);
        grid.subtotal(SubtotalFunction::Sum, -1, 4, u"0"_qs, colorFromVb(0xD8C8B8), {}, true, u"总计"_qs);
        grid.setColFormat(3, u"0.00"_qs);
        for (int c : {3, 4, 5})
            grid.setColAlignment(c, GridAlignment::RightCenter);
        grid.setCellAlignment(GridRange(0, 0, 0, 5), GridAlignment::CenterCenter);
        grid.setCellFontBold(GridRange(0, 0, 0, 5), true);
        grid.setMergeCells(MergeMode::Free);
        grid.setMergeCol(0, true);
        grid.setOutlineButtons(true);
        grid.setOutlineCol(0);
        grid.autoSize(0, 5);
        // Has to follow autoSize, which sets the column width anew.
        grid.setColWidth(0, grid.colWidth(0) + 300); // room for the outline buttons
        grid.setRedraw(RedrawMode::On);
        grid.select(3, 1);
        // the computer books folded away
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.isSubtotal(r) && grid.textMatrix(r, 0) == u"TP 类 小计"_qs)
                grid.model()->toggleGroup(r);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        // worked out by hand: I 10 copies 575.10, K 3 copies 348.00, TP 7 copies 940.00
        QStringList totals;
        // Folded rows are still in the grid, so this loop reads the same totals whether a class is
        // open or closed. No count was asked for in the grand total, so its second field is empty.
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.isSubtotal(r))
                totals << grid.textMatrix(r, 0) + u':' + grid.textMatrix(r, 1) + u'/' + grid.textMatrix(r, 4) + u'/'
                        + grid.textMatrix(r, 5);
        QCOMPARE(totals, (QStringList{u"总计:/20/1863.10"_qs, u"I 类 小计:3/10/575.10"_qs, u"K 类 小计:2/3/348.00"_qs,
                                      u"TP 类 小计:2/7/940.00"_qs}));
        const QString path = savePicture(grid, u"gallery-outline.png"_qs);
        QVERIFY(!path.isEmpty());
        QVERIFY(colourCount(path) > 20);
    }
};

RAVSTAT_TEST(TestGridGallery);
#include "tst_gridgallery.moc"
