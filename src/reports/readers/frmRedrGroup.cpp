/*
 * Groups borrowers by their number of loans into intervals that the user divides beforehand.
 * Adding a bound lays out the interval rows and allows a run; clearing the division removes the
 * rows and forbids it. subRunStat collects the conditions, empties the figures, counts and shows
 * them, then keeps the conditions of that run for the print.
 */
#include "reports/readers/frmRedrGroup.h"

#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/IntervalConditions.h"
#include "reports/common/PeriodPanel.h"
#include "reports/readers/ReaderCounting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::readers;

frmRedrGroup::frmRedrGroup(QWidget *parent)
    : ReaderWindow(u"frmRedrGroup"_s, u"读者借阅量分组分析统计"_s, 7245, 11100, charts::ChartMember::RedrGroup, parent)
{
    conditions = new IntervalConditions(1, u"册"_s, u"ETJ006"_s, this);
    setConditions(conditions);
    setHelpText(u"指定借阅时间和馆藏地，根据读者类型对读者借阅量(借阅册数)作动态分析。区间划分:依次输入要划分的册数，每次输入一册数，"
                u"然后点击 》 键。请先进行区间划分。"_s);
    spdRedrGroup = makeGrid(intervalHeadings());
    spdRedrGroup->setColWidth(1, 12);
    // There is nothing to count into before the first bound, so the go button waits for
    // boundAdded.
    goButton()->setEnabled(false);

    connect(conditions->division, &IntervalInput::boundAdded, this, [this] {
        // The former open row keeps the figures of the last run; the chart waits for a run.
        layIntervalRows(*spdRedrGroup, conditions->division->intervals());
        gridRelaid();
        goButton()->setEnabled(true);
    });
    connect(conditions->division, &IntervalInput::cleared, this, [this] {
        spdRedrGroup->setMaxRows(0);
        gridRelaid();
        goButton()->setEnabled(false);
    });
    conditions->division->txtInput->setFocus();
}

void frmRedrGroup::subRunStat()
{
    const std::optional<Period> period = conditions->panel->period();
    const Intervals &intervals = conditions->division->intervals();
    // An invalid period or an empty division ends the run before the grid and the buttons change.
    if (!period || intervals.count() == 0)
        return;
    const LoanGroupConditions run{*period, conditions->panel->location(), conditions->docTypeCode()};
    // Print and graph go off before counting and come back through runShown, so a failed count
    // leaves both off.
    printButton()->setEnabled(false);
    graphButton()->setEnabled(false);
    // Tells the chart that the grid no longer holds a finished run.
    gridRelaid();
    // A failed run leaves no figures that look counted.
    spdRedrGroup->clearText(platform::SheetRange::block(2, 1, spdRedrGroup->maxCols(), spdRedrGroup->maxRows()));
    QList<QList<int>> counts;
    {
        platform::ui::WaitCursor busy;
        if (!countLoanGroups(run, intervals, counts))
            return;
    }
    showIntervalCounts(*spdRedrGroup, counts);
    // Kept because the user may change the boxes after the run, while the printed sheet must name
    // the conditions that were counted.
    m_runLocation = run.location.text;
    m_runDocType = conditions->cobBook->currentText();
    runShown(period->text);
}

void frmRedrGroup::subPrintStat()
{
    printIntervalGrid(*spdRedrGroup, windowTitle(), runPeriod(), m_runLocation, m_runDocType);
}
