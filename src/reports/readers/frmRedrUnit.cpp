/*
 * Shows one row per reader type with five figures on the loans of its borrowers in a period and
 * location. The constructor lays the rows out once from the reader type table, and each run fills
 * them by position from what countLoansPerType returns, so both must follow the same type order. A
 * run first withdraws the old result and offers the new one through runShown only after the count
 * has succeeded.
 */
#include "reports/readers/frmRedrUnit.h"

#include "codes/basStatItems.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportConditions.h"
#include "reports/common/ReportPrint.h"
#include "reports/readers/ReaderCounting.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::readers;

frmRedrUnit::frmRedrUnit(QWidget *parent)
    : ReaderWindow(u"frmRedrUnit"_s, u"读者借阅量分析 － 个体分析"_s, 6180, 9690, charts::ChartMember::RedrUnit, parent)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *layout = new QVBoxLayout(frame);
    PeriodPanelOptions options;
    options.withLocation = true;
    panel = new PeriodPanel(options, frame);
    panel->loadLocations();
    layout->addWidget(panel);
    setConditions(frame);
    setHelpText(u"指定借阅时间和馆藏地,根据读者类型对有借阅记录读者的借阅量(借阅册数)进行分组分析.\n"
                u"中位数:是指在借阅量中处于中间位置（记录数/2）的记录中的值.\n"
                u"众数:是指在借阅量中出现频率最大的值."_s);

    spdRedrUnit = makeGrid({u"读者类型"_s, u"最大值"_s, u"最小值"_s, u"平均值"_s, u"中位数"_s, u"众数"_s});
    const double widths[] = {13.25, 12.08, 11.5, 11.33, 11.58, 12.0};
    for (int c = 1; c <= 6; ++c)
        spdRedrUnit->setColWidth(c, widths[c - 1]);
    const int types = g_arrRedrTypeStat.recordCount();
    spdRedrUnit->setMaxRows(types);
    // Grid row r takes record r + 1 of the type table: with 3 types, row 1 reads record 2 and row
    // 3 reads record 4.
    for (int r = 1; r <= types; ++r)
        spdRedrUnit->setText(1, r, g_arrRedrTypeStat.text(1, r + 1));
}

void frmRedrUnit::subRunStat()
{
    // Without a usable period the run ends before anything is touched, so the former result stays
    // on show.
    const std::optional<Period> period = panel->period();
    if (!period)
        return;
    // From here on the old result is withdrawn. If the count fails, the cells stay empty and these
    // buttons stay disabled by this method.
    printButton()->setEnabled(false);
    graphButton()->setEnabled(false);
    gridRelaid();
    platform::SheetGrid &grid = *spdRedrUnit;
    const int types = grid.maxRows();
    grid.clearText(platform::SheetRange::block(2, 1, 6, types));
    std::vector<LoanStatistics> statistics;
    {
        platform::ui::WaitCursor busy;
        if (!countLoansPerType(periodRange(u"lend_hist.lend_date"_s, *period)
                                   + panel->locationCondition(u" AND lend_hist.location_f="_s),
                               statistics))
            return;
    }
    grid.setRedraw(false);
    grid.setNumberFormat(platform::SheetRange::block(2, 1, 6, types), 0, -1e12, 1e12);
    // Must follow the format of the whole block, which also covers column 4; in the other order
    // the mean would lose its own format.
    grid.setNumberFormat(platform::SheetRange::block(4, 1, 4, types), 2, -1e12, 1e12);
    // Bounded by both sizes: should fewer statistics than types come back, the remaining rows stay
    // empty.
    for (int r = 1; r <= types && size_t(r) <= statistics.size(); ++r) {
        const LoanStatistics &s = statistics[size_t(r - 1)];
        const double values[] = {s.maximum, s.minimum, s.mean, s.median, s.mode};
        for (int c = 0; c < 5; ++c)
            grid.setValue(c + 2, r, values[c]);
    }
    grid.setHAlign(platform::SheetRange::block(1, 1, 6, types), platform::HAlign::Left);
    grid.setRedraw(true);
    // Kept for the print heading, so that a later change in the panel does not relabel the figures
    // already shown.
    m_runLocation = panel->location().text;
    runShown(period->text);
}

void frmRedrUnit::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6};
    print.headings = {windowTitle(), u"统计时期："_s + runPeriod(), u"馆藏地："_s + m_runLocation, tableDateLine(),
                      tableWorkerLine()};
    printGrid(*spdRedrUnit, print);
}
