/*
 * Counts the work of the chosen workers and shows it on one sheet per worker. Confirming the
 * condition dialog lays out empty sheets; a run reads the dialog again, counts, lays the sheets
 * anew and writes the figures. Each worker's sheet is named with the worker number, which printing
 * reads back to find the name among the workers saved by the last successful run. Cell calls act
 * on the sheet chosen with setSheet, so the sheet loops select before they write.
 */
#include "reports/workload/frmWorker.h"

#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/workload/WorkloadGrid.h"
#include "reports/workload/WorkloadPeriod.h"
#include "reports/workload/frmStatCond.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::workload;

namespace {

// Columns 1 and 2 hold the job type and the unit, the periods follow from column 3 and the total
// comes last. With 12 periods the grid has 15 columns: the months in 3 to 14, the total in 15.
void layHeadings(platform::SheetGrid &grid, const JobSheetConditions &period)
{
    const int periods = periodCount(period);
    grid.setMaxRows(0);
    grid.setMaxCols(periods + 3);
    grid.setText(1, 0, u"业务类型"_s);
    grid.setText(2, 0, u"种册次"_s);
    const QString unit = period.yearMode ? u"月"_s : u"号"_s;
    for (int p = 1; p <= periods; ++p)
        grid.setText(p + 2, 0, QString::number(p) + unit);
    grid.setText(periods + 3, 0, u"合计"_s);
    grid.setColWidth(1, 24);
}

} // namespace

frmWorker::frmWorker(QWidget *parent) : ReportFrame(u"人员工作量统计"_s, 6000, 9706, parent)
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    searchButton = new QPushButton(u"条件(&B)"_s, bar);
    searchButton->setToolTip(u"设定检索条件"_s);
    row->addWidget(searchButton);
    row->addStretch();
    setConditions(bar);
    spdWorker = new platform::SheetGrid(this);
    spdWorker->setOperationMode(platform::SheetOperationMode::SingleSelect);
    setResult(spdWorker);
    connect(searchButton, &QPushButton::clicked, this, &frmWorker::showConditions);
    // Makes the sheet on view the current one too, since subPrintStat takes the worker number from
    // the current sheet.
    connect(spdWorker, &platform::SheetGrid::displayedSheetChanged, this,
            [this](int, int shown) { spdWorker->setSheet(shown); });
    m_conditions = new frmStatCond(this);
    JobSheetConditions period;
    period.yearMode = true;
    layHeadings(*spdWorker, period);
}

void frmWorker::showConditions()
{
    m_conditions->exec();
    if (!m_conditions->blnSearch)
        return;
    JobSheetConditions period;
    m_conditions->period()->fill(period);
    laySheets(period, m_conditions->chosenWorkers());
}

void frmWorker::laySheets(const JobSheetConditions &period, const QList<WorkerEntry> &workers)
{
    spdWorker->setRedraw(false);
    // One sheet remains even with no workers, and it is named Sheet1. Sheets count from 1 and
    // workers from 0, so sheet 3 belongs to workers.at(2).
    spdWorker->setSheetCount(std::max(1, int(workers.size())));
    for (int s = 1; s <= spdWorker->sheetCount(); ++s) {
        spdWorker->setSheet(s);
        spdWorker->setSheetName(s, s <= workers.size() ? workers.at(s - 1).no : u"Sheet1"_s);
        layHeadings(*spdWorker, period);
    }
    // The loop leaves the last sheet current, and showing that same sheet keeps the two in step.
    spdWorker->setActiveSheet(spdWorker->sheetCount());
    spdWorker->setRedraw(true);
}

void frmWorker::subRunStat()
{
    if (!m_conditions->blnSearch)
        return;
    JobSheetConditions period;
    m_conditions->period()->fill(period);
    const QList<WorkerEntry> workers = m_conditions->chosenWorkers();
    std::vector<WorkerSheet> sheets;
    platform::ui::WaitCursor busy;
    // All workers are counted before a sheet is touched: a failed query keeps every sheet.
    if (countWorkerSheets(period, workers, sheets) == RunOutcome::Failed)
        return;
    m_run = period;
    m_runWorkers = workers;
    laySheets(period, workers);
    spdWorker->setRedraw(false);
    for (size_t s = 0; s < sheets.size(); ++s) {
        spdWorker->setSheet(int(s) + 1);
        writeUnitRows(*spdWorker, sheets[s].groups, sheets[s].cells, 1);
        // Aligned only now, because layHeadings set the row count to 0 and maxRows covers the data
        // only once the rows are written.
        spdWorker->setHAlign(platform::SheetRange::block(1, 1, spdWorker->maxCols(), spdWorker->maxRows()),
                             platform::HAlign::Left);
    }
    spdWorker->setRedraw(true);
    printButton()->setEnabled(true);
}

// Searches the workers of the last successful run, not the present choice in the dialog.
QString frmWorker::strGetWkrName(const QString &workerNo) const
{
    for (const WorkerEntry &worker : m_runWorkers) {
        if (worker.no == workerNo)
            return worker.name;
    }
    return workerNo;
}

void frmWorker::subPrintStat()
{
    GridPrint print;
    for (int col = 1; col <= spdWorker->maxCols(); ++col)
        print.columns << col;
    const QString workerNo = spdWorker->sheetName(spdWorker->sheet());
    print.nameColumns = 2; // the job type and its unit
    // The period and the workers of the run that filled the sheets.
    print.headings = {u"人员工作量统计"_s, u"统计时间："_s + m_run.periodText, u"工作人员工号："_s + workerNo,
                      u"工作人员姓名： "_s + strGetWkrName(workerNo), tableDateLine()};
    printGrid(*spdWorker, print);
}
