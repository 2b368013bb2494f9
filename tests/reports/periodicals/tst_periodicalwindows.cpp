// The periodical list windows driven as a user would, on the order book of PeriodicalFixture.h.

#include "PeriodicalFixture.h"

#include "reports/periodicals/FrmStatArrival.h"
#include "reports/periodicals/FrmStatLoca.h"
#include "reports/periodicals/FrmStatLocaAll.h"
#include "reports/periodicals/FrmStatOther.h"
#include "reports/periodicals/FrmStatSort.h"
#include "reports/periodicals/PeriodicalPanel.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/common/ReportDialogs.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::periodicals;
using ravstat::test::Engine;
using ravstat::test::column;
using ravstat::test::row;

namespace {

// Entries in list order with their leading spaces kept, so a comparison checks the order and the
// indentation as well as the names.
QStringList items(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The data rows of a grid as "c1|c2|..." over the columns, sorted, the last row apart.
QStringList sortedRows(const platform::SheetGrid &grid, const QList<int> &cols, int rows)
{
    QStringList texts;
    // Row 0 holds the headings. The caller passes the number of rows to read, which lets it leave
    // out a totals row at the end. getText takes the column first, the reverse of textMatrix in
    // outlineRows.
    for (int r = 1; r <= rows; ++r) {
        QStringList cells;
        for (int col : cols)
            cells << grid.getText(col, r);
        texts << cells.join(u'|');
    }
    // Sorting makes the expected lists independent of the order in which the rows arrive.
    texts.sort();
    return texts;
}

// Columns of every row below the headings, "c1|c2|...".
QStringList outlineRows(const platform::OutlineGrid &grid, const QList<int> &cols)
{
    QStringList texts;
    // rows() counts the heading row, unlike maxRows() of the sheet grid, so the last row is rows()
    // - 1. Nothing is sorted here: the order of classes and subtotals is part of what gets
    // compared.
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int col : cols)
            cells << grid.textMatrix(r, col);
        texts << cells.join(u'|');
    }
    return texts;
}

} // namespace

// Each case has a _data twin that adds the engines, so it runs once per engine. A case connects
// its library first and builds the window afterwards, because the lists are expected to be filled
// as soon as the window exists. It then sets the options, clicks the go button, reads the grid and
// searches the text of the printed PDF.
class tst_PeriodicalWindows final : public QObject
{
    Q_OBJECT

private slots:
    // The panel's lists; the place view, its totals row, the sorting and the print.
    void orderList_data() { ravstat::test::addEngineRows(); }
    void orderList()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        FrmStatLoca window;
        PeriodicalPanel &panel = *window.panel();
        QCOMPARE(items(panel.cmbYear), (QStringList{u"2024"_s, u"2023"_s}));
        // 邮局 stands in the list twice, so a name does not identify a distributor. The cases choose
        // by index instead: 2 is 外刊公司 and 4 is 报刊社.
        QCOMPARE(items(panel.cmbPubl), (QStringList{u"<不定>"_s, u"邮局"_s, u"外刊公司"_s, u"邮局"_s, u"报刊社"_s}));
        // The leading spaces belong to the entry text, and 外文期刊 is indented further than 其他 above
        // it.
        QCOMPARE(items(panel.cmbDocType), (QStringList{u"<不定>"_s, u" 中文期刊"_s, u" 其他"_s, u"   外文期刊"_s}));
        QCOMPARE(items(panel.cmbLanguage), (QStringList{u"<不定>"_s, u" 中文"_s, u" 西文"_s, u"   英语"_s, u"   德语"_s}));
        QStringList subscribers = items(window.cmbLoca);
        // takeFirst both checks that the open choice leads the list and removes it, so that the
        // sort below touches the subscriber names alone.
        QCOMPARE(subscribers.takeFirst(), u"<不定>"_s);
        subscribers.sort();
        QCOMPARE(subscribers, (QStringList{u"外文部"_s, u"采编部"_s, u"阅览部"_s}));

        // The view has to be chosen before the run; this option gives the rows by place.
        window.optLoca[1]->click();
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdTotal;
        // Three order lines and the totals row; the heading row is not counted.
        QCOMPARE(grid.maxRows(), 4);
        // The corner cell holds the number of order lines without the totals row. The print shows
        // the same 3 as 订购总数, not the 6 copies.
        QCOMPARE(grid.getText(0, 0), u"3"_s);
        // Copies times price gives the amount: 3 x 120.00 = 360.00, 2 x 300.50 = 601.00 and 1 x
        // 120.00 = 120.00. Order 002 has no frequency, so its last cell is empty.
        QCOMPARE(sortedRows(grid, {1, 3, 4, 7, 8, 9, 12}, 3),
                 (QStringList{u"外刊公司|期刊阅览室|002|2|300.50|601.00|"_s, u"邮局|期刊阅览室|001|3|120.00|360.00|月刊"_s,
                              u"邮局|过刊库|001|1|120.00|120.00|月刊"_s}));
        // 3 + 2 + 1 = 6 copies and 360 + 601 + 120 = 1081.00. The price column between them stays
        // empty, as unit prices are not summed.
        QCOMPARE(row(grid, 4, 7, 9), (QStringList{u"6"_s, QString(), u"1081.00"_s}));
        QCOMPARE(grid.getText(1, 4), u"总计"_s);
        // two clicks on "征订号" sort by the formatted number both ways; the total stays last
        window.sortByColumn(4);
        // Read between the two clicks: if the second one did not reverse the order, the same value
        // would still stand in the first row.
        const QString first = grid.getText(11, 1);
        window.sortByColumn(4);
        QVERIFY(grid.getText(11, 1) != first);
        QCOMPARE(grid.getText(1, 4), u"总计"_s);
        ravstat::test::savePicture(window, u"frmStatLoca.png"_s);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        QVERIFY2(pdf.contains(u"2024年度馆藏订购清单"_s) && pdf.contains(u"订购总数：3"_s), qPrintable(pdf));
    }

    // A distributor without subscribers: "EQK683" and the grid unchanged.
    void noSubscriber_data() { ravstat::test::addEngineRows(); }
    void noSubscriber()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        FrmStatLoca window;
        // 报刊社, the last distributor in the list.
        window.panel()->cmbPubl->setCurrentIndex(4);
        window.InitLocaList();
        // Just the open choice is left, where orderList finds three subscribers after it.
        QCOMPARE(window.cmbLoca->count(), 1);
        // The recorder has to exist before the click that raises the box.
        ravstat::test::BoxRecorder boxes;
        window.goButton()->click();
        QCOMPARE(boxes.texts(), QStringList{u"没有订户！"_s});
        // Nothing was run in this window before, so an unchanged grid is an empty one.
        QCOMPARE(window.spdTotal->maxRows(), 0);
    }

    // Orders grouped by publication frequency: every group opens with a heading row that gives its
    // name and the number of its order lines, and an order without a frequency gets a group of its
    // own.
    void groupedList_data() { ravstat::test::addEngineRows(); }
    void groupedList()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        FrmStatOther window;
        // Index 3 is 出版频率, as the printed 统计类型 confirms further down.
        window.cmbCond->setCurrentIndex(3);
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdTotal;
        // Two heading rows and three order lines; this list has no totals row.
        QCOMPARE(grid.maxRows(), 5);
        QStringList headings;
        for (int r = 1; r <= grid.maxRows(); ++r) {
            // Column 9 holds the record number of an order line, such as M1. A heading row has
            // none and carries its text in column 1.
            if (grid.getText(9, r).isEmpty())
                headings << grid.getText(1, r);
        }
        headings.sort();
        QCOMPARE(headings, (QStringList{u"[出版频率为空]【1】"_s, u"月刊【2】"_s}));
        // All five rows are read and sorted. The order lines begin with "2024", while a row with
        // column 2 empty begins with "|", which sorts after the digits, so the first three are the
        // order lines. Amounts appear here without trailing zeros, 300.5 rather than 300.50.
        QCOMPARE(sortedRows(grid, {2, 3, 6, 7, 8, 9}, 5).mid(0, 3),
                 (QStringList{u"2024A|001|3|120|360|M1"_s, u"2024A|002|2|300.5|601|M2"_s, u"2024B|001|1|120|120|M1"_s}));
        ravstat::test::savePicture(window, u"frmStatOther.png"_s);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        QVERIFY2(pdf.contains(u"统计类型：出版频率"_s) && pdf.contains(u"月刊【2】"_s), qPrintable(pdf));
    }

    // Both tabs from one run, each class closed by its subtotal; the print of the tab on show.
    void classList_data() { ravstat::test::addEngineRows(); }
    void classList()
    {
        QFETCH(Engine, engine);
        // This case has its own library, so its figures do not match those of the other cases.
        QVERIFY(ravstat::test::connectClassListLibrary(engine));
        FrmStatSort window;
        QCOMPARE(items(window.cboTemplate), (QStringList{u"期刊模板"_s, u"第二模板"_s, u"[自定义]"_s}));
        // Before a run column 6 is headed 说明; the run replaces the headings, and the same column
        // then reads 总价.
        QCOMPARE(window.vsfCataModel->textMatrix(0, 6), u"说明"_s);
        // a cancelled ad-hoc template keeps the template and its entry
        reports::setAdhocTemplateSource([] { return std::nullopt; });
        window.chooseTemplate(2);
        // The source is set through a free function and outlives the window, so it is cleared at
        // once to keep it out of later cases.
        reports::setAdhocTemplateSource({});
        QCOMPARE(window.cboTemplate->currentIndex(), 0);
        QCOMPARE(window.templateSets().code, u"U001"_s);
        // There is nothing to print until a run has filled the tabs.
        QVERIFY(!window.printButton()->isEnabled());

        window.goButton()->click();
        const platform::OutlineGrid &byCallNo = *window.vsfCataModel;
        QCOMPARE(byCallNo.textMatrix(0, 6), u"总价"_s);
        // Column 0 repeats the class name on each row. Ten order rows and five subtotals make 15,
        // and orders without a call number form the last class.
        QCOMPARE(outlineRows(byCallNo, {0}),
                 (QStringList{u"其他分类法"_s, u"其他分类法"_s, u"总计"_s, u"工业技术"_s, u"工业技术"_s, u"工业技术"_s,
                              u"总计"_s, u"文学"_s, u"文学"_s, u"文学"_s, u"总计"_s, u"经济"_s, u"总计"_s,
                              u"未分配索书号"_s, u"总计"_s}));
        QStringList subtotals;
        for (const QString &r : outlineRows(byCallNo, {0, 2, 4, 6})) {
            if (r.startsWith(u"总计"_s))
                subtotals << r;
        }
        // Subtotals follow the order of the classes and give rows, copies and amount. A whole
        // amount keeps its decimal point here, "160.", while the order row above it shows "160".
        QCOMPARE(subtotals, (QStringList{u"总计|2|6|75."_s, u"总计|3|4|480."_s, u"总计|3|4|480."_s,
                                         u"总计|1|4|160."_s, u"总计|1|2|601."_s}));
        // The list starts at 0 but the grid's data at row 1, so index 11 is grid row 12, the
        // single order under 经济: 4 x 40 = 160.
        QCOMPARE(outlineRows(byCallNo, {1, 2, 3, 4, 5, 6, 7}).mid(11, 1),
                 QStringList{u"73|期刊戊|阅览部|4|40|160|"_s});
        // Two different class letters fall into 其他分类法, and Z89/1 comes before H31/5, so the rows
        // of a class are not in alphabetical order.
        QCOMPARE(outlineRows(byCallNo, {1}).mid(0, 2), (QStringList{u"Z89/1"_s, u"H31/5"_s}));

        const platform::OutlineGrid &byKindNo = *window.vsfCataKindNo;
        // On this tab column 0 holds the class number itself instead of a class name. The first
        // four order rows are skipped, and the comparison starts at their subtotal.
        QCOMPARE(outlineRows(byKindNo, {0, 2, 4, 6}).mid(4),
                 (QStringList{u"总计|4|8|640."_s, u"82|期刊乙|2|601"_s, u"总计|1|2|601."_s, u"5|期刊丁|3|37.5"_s,
                              u"总计|1|3|37.5"_s}));
        ravstat::test::savePicture(window, u"frmStatSort.png"_s);
        // The print follows the tab on show, so the tab is switched before the PDF is made.
        window.sstType->setCurrentIndex(1);
        ravstat::test::savePicture(window, u"frmStatSort-kindno.png"_s);
        QVERIFY(window.printButton()->isEnabled());
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        QVERIFY2(pdf.contains(u"2024年度分类订购清单"_s) && pdf.contains(u"统计类型：按分类号统计"_s)
                     && pdf.contains(u"期刊丁"_s),
                 qPrintable(pdf));

        // nothing ordered from the distributor: "EQK132" from each run, both tabs as they were
        window.panel()->cmbPubl->setCurrentIndex(4);
        ravstat::test::BoxRecorder boxes;
        window.goButton()->click();
        // One click fills both tabs, and each reports its own empty result, hence the same text
        // twice.
        QCOMPARE(boxes.texts(), (QStringList{u"没有符合条件的订购记录！"_s, u"没有符合条件的订购记录！"_s}));
        // The 15 rows compared earlier plus the heading row; the other tab has 9 plus 1.
        QCOMPARE(byCallNo.rows(), 16);
        QCOMPARE(byKindNo.rows(), 10);
    }

    // Copies and amounts of the same orders as in orderList, summed by place, with a totals row at
    // the end.
    void distribution_data() { ravstat::test::addEngineRows(); }
    void distribution()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        FrmStatLocaAll window;
        window.optLoca[1]->click();
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdStatics;
        QCOMPARE(grid.getText(1, 0), u"分配地"_s);
        // 期刊阅览室 takes 3 + 2 = 5 copies for 360 + 601 = 961.00, and 过刊库 the remaining one. The sum
        // must equal the 6 copies and 1081.00 of orderList.
        QCOMPARE(sortedRows(grid, {1, 2, 3}, 2), (QStringList{u"期刊阅览室|5|961.00"_s, u"过刊库|1|120.00"_s}));
        QCOMPARE(row(grid, 3, 1, 3), (QStringList{u"合计"_s, u"6"_s, u"1081.00"_s}));
        // switching the option after the run prints the grouping that was run
        window.optLoca[0]->click();
        ravstat::test::savePicture(window, u"frmStatLocaAll.png"_s);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        QVERIFY2(pdf.contains(u"统计类型：按分配地"_s), qPrintable(pdf));
    }

    // The run ticks the detail view; runs of one order line at one place share their cells.
    void arrivals_data() { ravstat::test::addEngineRows(); }
    void arrivals()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        FrmStatArrival window;
        // Batches are listed once a distributor is chosen, so at first the open choice stands
        // alone.
        QCOMPARE(items(window.cmbBatch), QStringList{u"<不定>"_s});
        QVERIFY(!window.chkDetail->isChecked());
        QVERIFY(!window.chkShowBindInfo->isEnabled());
        window.goButton()->click();
        QVERIFY(window.chkDetail->isChecked());
        const platform::SheetGrid &grid = *window.spdDetail;
        QCOMPARE(grid.getText(0, 0), u"4"_s);
        QCOMPARE(column(grid, 9), (QStringList{u"2"_s, u"1"_s, u"1"_s, u"1"_s}));
        QCOMPARE(column(grid, 10), (QStringList{u"12卷1期"_s, u"12卷2期"_s, u"12卷1期"_s, u"5卷1期"_s}));
        // Row 2 is the next issue of the run begun in row 1, so its subscriber cell is empty.
        // Column 8 is filled on each row, the continuing one included.
        QCOMPARE(column(grid, 6), (QStringList{u"采编部"_s, QString(), u"阅览部"_s, u"采编部"_s}));
        QCOMPARE(column(grid, 8), (QStringList{u"2"_s, u"2"_s, u"1"_s, u"2"_s}));
        window.chkShowBindInfo->setChecked(true);
        QVERIFY(!grid.colHidden(11));
        // Every bound volume ends with a line break, the last one too.
        QCOMPARE(grid.getText(11, 1), u"2024 1-6期\r\n2024 7-12期\r\n"_s);
        QCOMPARE(grid.getText(11, 4), QString());
        ravstat::test::savePicture(window, u"frmStatArrival.png"_s);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        QVERIFY2(pdf.contains(u"年度签收清单"_s) && pdf.contains(u"订购批次：<不定>"_s), qPrintable(pdf));
        // a distributor with one batch chosen
        window.panel()->cmbPubl->setCurrentIndex(2);
        // Of the batches in the order book, 外刊公司 has an order in 2024A but none in 2024B.
        QCOMPARE(items(window.cmbBatch), (QStringList{u"<不定>"_s, u"2024A"_s}));
        ravstat::test::BoxRecorder boxes;
        // 2023 has no arrivals for this distributor.
        window.panel()->cmbYear->setCurrentIndex(1);
        window.goButton()->click();
        QCOMPARE(boxes.texts(), QStringList{u"没有结果！"_s});
        // An empty result sets the count back to 0 here, whereas classList keeps its earlier rows.
        QCOMPARE(grid.getText(0, 0), u"0"_s);
    }

    // A run of one order line at one place over a page break: the page that goes on with it
    // names the order again in its first row, and only there; on the first page each run has
    // its names once, in its first row.
    void arrivalRunAcrossPages_data() { ravstat::test::addEngineRows(); }
    void arrivalRunAcrossPages()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        // Issues 2 to 80 of P2 2024A 002 (期刊乙) checked in for 采编部 at 期刊阅览室.
        QStringList issues;
        // Each issue needs a check-in row and an item row tied by the same peri_id; arg() fills
        // both places of %1 in the first statement.
        for (int issue = 2; issue <= 80; ++issue)
            issues << u"insert into m_peri_chk_vol (peri_id, publ_code, peri_ord_year, asord_no, cover_vol, "
                      "cover_issue) values ('W%1', 'P2', '2024A', '002', '5', '%1')"_s.arg(issue)
                   << u"insert into m_peri_item (peri_id, location, dis_location) values ('W%1', 'L1', 'D1')"_s.arg(issue);
        QVERIFY(ravstat::test::executeAll(issues));
        FrmStatArrival window;
        window.goButton()->click();
        // The 79 issues added here and the 4 rows that arrivals finds.
        QCOMPARE(window.spdDetail->maxRows(), 83);

        int pages = 0;
        const QString first = ravstat::test::printToPdf(window.printButton(), 1, &pages, true);
        QVERIFY2(pages >= 2, qPrintable(first));
        QCOMPARE(first.count(u"期刊甲"_s), 2); // 采编部 and 阅览部
        // Many rows of this run stand on the first page, yet the name is printed on the first of
        // them alone.
        QCOMPARE(first.count(u"期刊乙"_s), 1);
        const QString second = ravstat::test::printToPdf(window.printButton(), 2, nullptr, true);
        const QStringList lines = second.split(u'\n');
        // Volume 5 occurs in the rows of 期刊乙 and not in those of 期刊甲, so the first line with it is
        // the top row of the continued run.
        const auto top = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
            return line.contains(u"5卷"_s);
        });
        // Has to come before top is dereferenced; a failed check leaves the case.
        QVERIFY2(top != lines.end(), qPrintable(second));
        for (const QString &name : {u"外刊公司"_s, u"2024A"_s, u"期刊乙"_s, u"2222-0002"_s, u"采编部"_s,
                                    u"期刊阅览室"_s})
            QVERIFY2(top->contains(name), qPrintable(name + u"\n"_s + second));
        QCOMPARE(second.count(u"期刊乙"_s), 1);
    }

    // A list wider than the page continues its columns on a second band of pages: each
    // band's first row names the journal, so that 订户, 分配地 and 卷期 never stand for no
    // named journal.
    void arrivalBandsNameTheJournal_data() { ravstat::test::addEngineRows(); }
    void arrivalBandsNameTheJournal()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        // The long title widens its column until the columns no longer fit across one page.
        QVERIFY(ravstat::test::executeAll(
            {u"update marc set m_publisher = null, m_title = '期刊甲：东区三楼北侧靠窗现刊阅览架上的一份长名期刊' "
             "where marc_rec_no = 'M1'"_s}));
        FrmStatArrival window;
        window.goButton()->click();
        int pages = 0;
        const QString first = ravstat::test::printToPdf(window.printButton(), 1, &pages, true);
        // Four arrivals do not fill a page, so the second page comes from the width and not from
        // the number of rows.
        QVERIFY2(pages == 2, qPrintable(QString::number(pages) + u"\n"_s + first));
        // The issue column has moved to the second band as a whole, heading included.
        QVERIFY2(!first.contains(u"卷期信息"_s), qPrintable(first));
        const QString second = ravstat::test::printToPdf(window.printButton(), 2, nullptr, true);
        QVERIFY2(second.contains(u"卷期信息"_s), qPrintable(second));
        const QStringList lines = second.split(u'\n');
        const auto body = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
            return line.contains(u"12卷1期"_s);
        });
        QVERIFY2(body != lines.end(), qPrintable(second));
        // 期刊甲 is just the beginning of the new title, so the check does not depend on how the rest
        // is wrapped.
        QVERIFY2(body->contains(u"期刊甲"_s), qPrintable(second));
        QVERIFY2(second.contains(u"期刊乙"_s), qPrintable(second));
    }
};

// The class has Q_OBJECT and is defined in this .cpp, so the moc output has to be included here,
// below the definition.
RAVSTAT_TEST(tst_PeriodicalWindows);
#include "tst_periodicalwindows.moc"
