/*
 * Shows how many readers registered in each month of a chosen year, per reader type. subRunStat
 * checks the year, lets countReaderRise fetch bases and months, and fills a row per type while
 * summing a total row. The shares come in a second pass, because they need the finished total. A
 * completed run is named through runShown, and subPrintStat prints that period and not the year
 * now in the box.
 */
#include "reports/readers/frmReaderRise.h"

#include "codes/basStatItems.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/readers/ReaderCounting.h"
#include "reports/readers/YearStepper.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::readers;

namespace {

constexpr int kColumns = 16;

} // namespace

frmReaderRise::frmReaderRise(QWidget *parent)
    : ReaderYearWindow(u"frmReaderRise"_s, u"读者增长量分析"_s, 6690, 9510, charts::ChartMember::ReaderRise, parent)
{
    txtStatDate = yearBox();
    conditionGrid()->addWidget(new QLabel(u"统计年度"_s, txtStatDate->parentWidget()), 0, 0);
    conditionGrid()->addWidget(txtStatDate, 0, 1);
    setHelpText(u"统计指定年度每月注册读者的增长情况,结果按读者类型分组显示.\n"
                u"上年基数:指定年度以前注册的有效读者总数.\n"
                u"增加比例:各类型读者增加人数/增加总人数"_s);

    spdReaderRise = makeGrid({u"读者类型"_s, u"上年基数"_s, u"一月"_s,   u"二月"_s,   u"三月"_s,     u"四月"_s,
                               u"五月"_s,     u"六月"_s,     u"七月"_s,   u"八月"_s,   u"九月"_s,     u"十月"_s,
                               u"十一月"_s,   u"十二月"_s,   u"分类小计"_s, u"增加比例"_s});
    spdReaderRise->setColWidth(1, 14);
    for (int c = 2; c <= kColumns; ++c)
        spdReaderRise->setColWidth(c, c >= 3 && c <= 14 ? 6 : 9);
    // Stepping the year also turns the go button back on after subRunStat has rejected a year and
    // switched it off.
    connect(txtStatDate, &YearStepper::textChanged, this,
            [this](const QString &text) { goButton()->setEnabled(!text.isEmpty()); });
}

void frmReaderRise::subRunStat()
{
    const QString year = txtStatDate->text();
    if (year.size() < 4) {
        LIB_MsgBox(u"ETJ005"_s);
        txtStatDate->txtYear->selectAll();
        goButton()->setEnabled(false);
        return;
    }
    ReaderRise rise;
    {
        platform::ui::WaitCursor busy;
        // A failed count returns before the grid is touched, so the former result and its period
        // stay together.
        if (!countReaderRise(year, rise))
            return;
    }
    platform::SheetGrid &grid = *spdReaderRise;
    const int types = int(rise.base.size());
    const int totalRow = types + 1;
    grid.setRedraw(false);
    // Going through 0 rows drops the former run's rows before the new ones are laid out.
    grid.setMaxRows(0);
    grid.setMaxRows(totalRow);
    grid.setNumberFormat(platform::SheetRange::block(2, 1, 15, totalRow), 0, -1e12, 1e12);
    grid.setPercentFormat(platform::SheetRange::block(16, 1, 16, totalRow), 2);
    // Index i belongs to column i + 2: 0 is the base, 1 to 12 are the months and 13 is the year's
    // increase.
    std::array<double, 14> totals{}; // columns 2 to 15
    for (int r = 1; r <= types; ++r) {
        // The names are taken by position, so the rows of rise must follow the order of
        // g_arrRedrTypeStat.
        grid.setText(1, r, g_arrRedrTypeStat.text(1, r + 1));
        std::array<double, 14> cells{};
        cells[0] = rise.base[size_t(r - 1)];
        for (size_t m = 0; m < 12; ++m) {
            cells[m + 1] = rise.months[size_t(r - 1)][m];
            // The base is left out of the sum: the increase is made of the twelve months alone.
            cells[13] += cells[m + 1];
        }
        for (size_t c = 0; c < cells.size(); ++c) {
            grid.setValue(int(c) + 2, r, cells[c]);
            totals[c] += cells[c];
        }
        grid.setValue(16, r, 0);
    }
    grid.setText(1, totalRow, u"月增加量小计"_s);
    for (size_t c = 0; c < totals.size(); ++c)
        grid.setValue(int(c) + 2, totalRow, totals[c]);
    grid.setValue(16, totalRow, 0);
    const double increase = totals[13];
    // Without any registration the shares have no divisor, so they keep the 0 written above and
    // the user is told.
    if (increase == 0) {
        grid.setRedraw(true);
        // The grid now holds this year's bases: print and chart name it.
        if (chartGridHasRun())
            runShown(year);
        LIB_MsgBox(u"ITJ006"_s);
        txtStatDate->txtYear->selectAll();
        return;
    }
    // With 120 new readers in all, a type with 30 gets 0.25, and the total row below gets 1.
    for (int r = 1; r <= types; ++r)
        grid.setValue(16, r, grid.value(15, r) / increase);
    grid.setValue(16, totalRow, 1);
    grid.setHAlign(platform::SheetRange::block(1, 1, kColumns, totalRow), platform::HAlign::Left);
    grid.setRedraw(true);
    runShown(year);
}

void frmReaderRise::subPrintStat()
{
    GridPrint print;
    for (int c = 1; c <= kColumns; ++c)
        print.columns << c;
    print.headings = {windowTitle(), u"统计时期："_s + runPeriod(), tableDateLine(), tableWorkerLine()};
    printGrid(*spdReaderRise, print);
}
