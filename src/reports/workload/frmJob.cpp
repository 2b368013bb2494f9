/*
 * Counts the staff's work for a period and an optional job type, shows it in a grid and prints it.
 * A run goes from the panel through countJobSheet into a JobSheet, then to the headings, the unit
 * rows and a totals row. m_run keeps the conditions of the run on the grid for the print headings.
 * Printing copies the grid into the global print table, reshapes its totals there and then shows
 * it.
 */
#include "reports/workload/frmJob.h"

#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "print/PrintTable.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"
#include "reports/workload/WorkloadGrid.h"
#include "reports/workload/WorkloadPeriod.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::workload;

namespace {

// The totals row's figures total every period column, but they stand in the first period
// columns, which a sheet wider than the paper prints on its first page alone. The print
// stacks them as a group of unit rows under "合计" in the unit column, which stands in front
// of every page: "种：12", "册：27", "价：36.25" on each page.
void stackTotalsInUnitColumn()
{
    // A copy is taken because the global table is resized and refilled below while its old cells
    // are still being read.
    const PrintData sheet = g_vPrintData;
    const int totals = g_lPrintRows;
    // g_lPrintRows is the index of the last row, here the totals row. That one row becomes three,
    // so the index grows by two: with the totals on row 10, the new rows are 10, 11 and 12.
    g_lPrintRows = totals + 2;
    g_vPrintData.resize(g_lPrintCols, g_lPrintRows);
    for (int r = 0; r < totals; ++r)
        for (int c = 0; c <= g_lPrintCols; ++c)
            g_vPrintData(c, r) = sheet(c, r);
    g_vPrintData(1, totals) = sheet(1, totals);
    // Label and figure stand side by side in columns 2 and 3, 4 and 5, 6 and 7. For unit 1,
    // columns 4 and 5 join to "册：27" on the second of the three rows.
    for (int unit = 0; unit < 3; ++unit)
        g_vPrintData(2, totals + unit) =
            QString(sheet(2 + 2 * unit, totals).toString() + sheet(3 + 2 * unit, totals).toString());
}

} // namespace

frmJob::frmJob(QWidget *parent) : ReportFrame(u"业务工作量统计"_s, 5775, 9060, parent)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *form = new QFormLayout(frame);
    m_period = new WorkloadPeriod(frame);
    cobJob = new QComboBox(frame);
    cobJob->addItems(departmentTexts());
    form->addRow(u"统计类型"_s, m_period->cobStatType);
    form->addRow(u"统计时间"_s, m_period->timeBox());
    form->addRow(u"业务类型"_s, cobJob);
    setConditions(frame);
    setHelpText(u"统计给定时间内采访、编目、典藏、流通、期刊等各种业务类型的工作量。"_s);

    spdJob = new platform::SheetGrid(this);
    spdJob->setOperationMode(platform::SheetOperationMode::SingleSelect);
    setResult(spdJob);
    // A change of mode changes the number of columns, so the headings are laid anew and the old
    // rows dropped.
    connect(m_period, &WorkloadPeriod::modeChosen, this, [this] {
        JobSheetConditions conditions;
        m_period->fill(conditions);
        layHeadings(conditions);
    });
    JobSheetConditions conditions;
    m_period->fill(conditions);
    layHeadings(conditions);
}

void frmJob::layHeadings(const JobSheetConditions &conditions)
{
    const int periods = periodCount(conditions);
    spdJob->setMaxRows(0);
    // Besides the periods there are the job type, the unit and the total: a year gives 12 + 3 = 15
    // columns, with month p in column p + 2.
    spdJob->setMaxCols(periods + 3);
    spdJob->setText(1, 0, u"业务类型"_s);
    spdJob->setText(2, 0, u"种册价"_s);
    const QString unit = conditions.yearMode ? u"月"_s : u"号"_s;
    for (int p = 1; p <= periods; ++p)
        spdJob->setText(p + 2, 0, QString::number(p) + unit);
    spdJob->setText(periods + 3, 0, u"合计"_s);
    spdJob->setColWidth(1, 24);
    spdJob->setColWidth(2, 6);
}

void frmJob::subRunStat()
{
    JobSheetConditions conditions;
    m_period->fill(conditions);
    conditions.department = departmentNumber(cobJob->currentText());
    JobSheet sheet;
    {
        // The braces end the life of the wait cursor before the sheet is filled and before the
        // message for a run without work.
        platform::ui::WaitCursor busy;
        const RunOutcome outcome = countJobSheet(conditions, sheet);
        if (outcome == RunOutcome::Failed)
            return;
        if (outcome == RunOutcome::NoJobTypes) {
            LIB_MsgBox(u"ITJ008"_s);
            return;
        }
    }
    // Set after the failure returns above, so a failed count leaves both the rows on the grid and
    // the period that the print names for them.
    m_run = conditions;
    layHeadings(conditions);
    showSheet(sheet);
    if (!sheet.hasWork)
        LIB_MsgBox(u"ITJ006"_s);
    else
        printButton()->setEnabled(true);
}

void frmJob::showSheet(const JobSheet &sheet)
{
    // layHeadings must have run before this, since the total column is taken from the grid's
    // column count.
    const int last = spdJob->maxCols();
    spdJob->setRedraw(false);
    writeUnitRows(*spdJob, sheet.groups, sheet.cells, 1);
    // writeUnitRows has just cut the grid to the unit rows, so the totals row is added afterwards:
    // 6 unit rows put it on row 7.
    const int totals = int(sheet.cells.size()) + 1;
    spdJob->setMaxRows(totals);
    spdJob->setText(1, totals, u"合计"_s);
    spdJob->setText(2, totals, u"种："_s);
    spdJob->setText(4, totals, u"册："_s);
    spdJob->setText(6, totals, u"价："_s);
    spdJob->setNumberFormat(platform::SheetRange::cell(3, totals), 0, -1e12, 1e12);
    spdJob->setNumberFormat(platform::SheetRange::cell(5, totals), 0, -1e12, 1e12);
    spdJob->setNumberFormat(platform::SheetRange::cell(7, totals), 2, -1e12, 1e12);
    // The figures go right of their labels, in columns 3, 5 and 7; stackTotalsInUnitColumn relies
    // on these places.
    spdJob->setValue(3, totals, sheet.kindTotal);
    spdJob->setValue(5, totals, sheet.volumeTotal);
    spdJob->setValue(7, totals, sheet.amountTotal);
    spdJob->setHAlign(platform::SheetRange::block(1, 1, last, totals), platform::HAlign::Left);
    spdJob->setRedraw(true);
}

void frmJob::subPrintStat()
{
    GridPrint print;
    // All grid columns are printed in order, so that the column numbers used for stacking the
    // totals also hold in the print table.
    for (int col = 1; col <= spdJob->maxCols(); ++col)
        print.columns << col;
    print.nameColumns = 2; // the job type and its unit
    print.app = windowTitle();
    // The period of the run that filled the sheet, not the panel as it stands now.
    print.headings = {u"业务工作量统计"_s, u"统计时间："_s + m_run.periodText, tableDateLine(), tableWorkerLine()};
    if (!fillPrintTable(*spdJob, print))
        return;
    // This must come after the table is filled and before it is shown, as it rewrites the global
    // table in place.
    stackTotalsInUnitColumn();
    showSheetPrint(print);
}
