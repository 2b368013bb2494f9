/*
 * Builds a form that counts returned loans per interval of lending days and reader type, where the
 * user types the bounds of the intervals. The interval input drives the form: each added bound
 * lays the rows out again and enables the run button, and clearing the bounds empties the grid and
 * disables it. A run needs at least one interval and fills the rows laid out before it. Its
 * conditions are kept for printing and for the chart's period text.
 */
#include "reports/use/frmLendCycle.h"

#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/IntervalConditions.h"
#include "reports/common/PeriodPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::use;

frmLendCycle::frmLendCycle(QWidget *parent) : ReportFrame(u"文献外借周期分析 － 分组分析"_s, 7245, 11100, parent)
{
    setObjectName(u"frmLendCycle"_s);
    m_conditions = new IntervalConditions(0, u"天"_s, u"ETJ007"_s, this);
    // These members only point to widgets that m_conditions and its division part already hold;
    // nothing is created here.
    cobBook = m_conditions->cobBook;
    txtInput = m_conditions->division->txtInput;
    cmdInput = m_conditions->division->cmdInput;
    cmdReset = m_conditions->division->cmdReset;
    txtDate = m_conditions->division->txtDate;
    setConditions(m_conditions);
    setHelpText(u"指定借阅时间和馆藏地,根据读者类型对文献外借周期作动态分析。外借周期:文献借出至归还的时间，即书刊在读者手中停留的时间。"
                u"区间划分:依次输入要划分的天数，每次输入一天数，然后点击 》 键。请先进行区间划分。"_s);

    spdLendCycle = new platform::SheetGrid(this);
    spdLendCycle->setOperationMode(platform::SheetOperationMode::SingleSelect);
    const QStringList headings = intervalHeadings();
    spdLendCycle->setMaxCols(int(headings.size()));
    spdLendCycle->setMaxRows(0);
    for (int c = 1; c <= int(headings.size()); ++c)
        spdLendCycle->setText(c, 0, headings.at(c - 1));
    spdLendCycle->setColWidth(1, 12);
    setResult(spdLendCycle);

    m_graph = addGraphButton();
    goButton()->setEnabled(false);
    connect(m_graph, &QPushButton::clicked, this, [this] { charts::ShowChart(charts::ChartMember::LendCycle, *this); });
    connect(m_conditions->division, &IntervalInput::boundAdded, this, [this] {
        layRows();
        goButton()->setEnabled(true);
    });
    // Without bounds there are no intervals to count into, so the rows go, the run button is
    // disabled and the chart is told that no counts exist.
    connect(m_conditions->division, &IntervalInput::cleared, this, [this] {
        spdLendCycle->setMaxRows(0);
        goButton()->setEnabled(false);
        m_hasRun = false;
    });
}

PeriodPanel *frmLendCycle::panel() const
{
    return m_conditions->panel;
}

// Rows that were just laid out belong to new intervals, so counts of an earlier run no longer
// count as a result.
void frmLendCycle::layRows()
{
    layIntervalRows(*spdLendCycle, m_conditions->division->intervals());
    m_hasRun = false;
}

void frmLendCycle::subRunStat()
{
    const std::optional<Period> period = panel()->period();
    const Intervals &intervals = m_conditions->division->intervals();
    // The button is normally disabled without intervals; the test here also covers a run started
    // in another way.
    if (!period || intervals.count() == 0)
        return;
    const LendCycleConditions conditions{*period, panel()->location(), m_conditions->docTypeCode()};
    printButton()->setEnabled(false);
    m_graph->setEnabled(false);
    LendCycleResult result;
    {
        platform::ui::WaitCursor busy;
        // On failure m_run and m_runDocType keep the values of the last successful run, while
        // print and chart stay disabled.
        if (countLendCycle(conditions, intervals, result) < 0)
            return;
    }
    m_run = conditions;
    m_runDocType = cobBook->currentText();
    showIntervalCounts(*spdLendCycle, result.counts);
    m_hasRun = true;
    printButton()->setEnabled(true);
    m_graph->setEnabled(true);
}

void frmLendCycle::subPrintStat()
{
    // The conditions of the run that filled the grid.
    printIntervalGrid(*spdLendCycle, windowTitle(), m_run.period.text, m_run.location.text, m_runDocType);
}
