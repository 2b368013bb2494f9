/*
 * Builds a form that measures how long returned loans lasted in a chosen period and location, and
 * shows the longest, shortest and average days per reader type. The constructor lays out the grid
 * rows from the reader type table, and a run only fills in figures, so the row number is what ties
 * a type to its result. A successful run keeps its conditions in m_run; printing and the chart's
 * period text read them there and not from the panel, which the user may have changed since.
 */
#include "reports/use/frmDocCycle.h"

#include "codes/basStatItems.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::use;

frmDocCycle::frmDocCycle(QWidget *parent) : ReportFrame(u"文献外借周期分析 － 个体分析"_s, 7245, 9680, parent)
{
    setObjectName(u"frmDocCycle"_s);
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *box = new QVBoxLayout(frame);
    PeriodPanelOptions options;
    options.withLocation = true;
    options.locationCaption = u"馆藏地"_s;
    m_panel = new PeriodPanel(options, frame);
    m_panel->loadLocations();
    box->addWidget(m_panel);
    setConditions(frame);
    setHelpText(u"指定借阅时间和馆藏地,根据读者类型对读者借阅天数分组统计。\n借阅天数:文献从借出到归还的时间。"_s);

    spdDocCycle = new platform::SheetGrid(this);
    spdDocCycle->setOperationMode(platform::SheetOperationMode::SingleSelect);
    const int types = g_arrRedrTypeStat.hasGrid() ? g_arrRedrTypeStat.recordCount() : 0;
    spdDocCycle->setMaxCols(4);
    spdDocCycle->setMaxRows(types + 1);
    const QStringList headings{u"读者类型"_s, u"最大天数"_s, u"最小天数"_s, u"平均天数"_s};
    for (int col = 1; col <= 4; ++col)
        spdDocCycle->setText(col, 0, headings.at(col - 1));
    // Type k is read from table row k + 1, so the first type comes from row 2. subRunStat relies
    // on the same order when it puts result.types.at(k - 1) into grid row k.
    for (int k = 1; k <= types; ++k)
        spdDocCycle->setText(1, k, g_arrRedrTypeStat.text(1, k + 1));
    spdDocCycle->setText(1, types + 1, u"总体"_s);
    spdDocCycle->setColWidth(1, 16);
    setResult(spdDocCycle);

    m_graph = addGraphButton();
    connect(m_graph, &QPushButton::clicked, this, [this] { charts::ShowChart(charts::ChartMember::DocCycle, *this); });
}

void frmDocCycle::subRunStat()
{
    const std::optional<Period> period = m_panel->period();
    if (!period)
        return;
    LendCycleConditions conditions{*period, m_panel->location(), {}};
    printButton()->setEnabled(false);
    m_graph->setEnabled(false);
    DocCycleResult result;
    {
        platform::ui::WaitCursor busy;
        // A failed count leaves before m_run is replaced, so m_run still describes the last
        // successful run. Print and chart stay disabled until a run succeeds.
        if (countDocCycle(conditions, result) < 0)
            return;
    }
    m_run = conditions;
    const int rows = spdDocCycle->maxRows();
    spdDocCycle->setRedraw(false);
    const auto show = [this](int row, const CycleFigures &f) {
        spdDocCycle->setNumberFormat(platform::SheetRange::block(2, row, 3, row), 0, 0, 1e9);
        spdDocCycle->setNumberFormat(platform::SheetRange::cell(4, row), 2, 0, 1e9);
        spdDocCycle->setValue(2, row, f.maxDays);
        spdDocCycle->setValue(3, row, f.minDays);
        spdDocCycle->setValue(4, row, f.averageDays);
    };
    // The last grid row is the overall row: 5 types make 6 rows, types in 1 to 5. Where the result
    // has fewer types than the grid has rows, default figures overwrite what an earlier run left
    // there.
    for (int row = 1; row < rows; ++row)
        show(row, row <= result.types.size() ? result.types.at(row - 1) : CycleFigures{});
    show(rows, result.overall);
    spdDocCycle->setHAlign(platform::SheetRange::block(1, 1, 4, rows), platform::HAlign::Left);
    spdDocCycle->setRedraw(true);
    m_hasRun = true;
    printButton()->setEnabled(true);
    m_graph->setEnabled(true);
}

void frmDocCycle::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4};
    // The conditions of the run that filled the grid.
    print.headings = {windowTitle(), u"馆藏地："_s + m_run.location.text, u"统计时期："_s + m_run.period.text,
                      tableDateLine(), tableWorkerLine()};
    printGrid(*spdDocCycle, print);
}
