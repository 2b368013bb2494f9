#pragma once

// The counting of the personal workload sheet: per chosen worker, the job types that worker
// recorded in a year (by month) or a month (by day), with a row for each count that is not
// zero ("种/次", "册/次", "价").

#include "reports/workload/WorkloadCounting.h"

#include <QList>

namespace reports::workload {

struct WorkerEntry
{
    QString no;
    QString name;
};

struct WorkerSheet
{
    WorkerEntry worker;
    std::vector<JobGroup> groups;
    // One line per unit row of the groups in order, one value per period column.
    std::vector<std::vector<double>> cells;
};

// One sheet per worker, in the given order; all sheets are counted before any is returned,
// so a failed query leaves the caller's sheets as they were.
RunOutcome countWorkerSheets(const JobSheetConditions &conditions, const QList<WorkerEntry> &workers,
                             std::vector<WorkerSheet> &sheets);

} // namespace reports::workload
