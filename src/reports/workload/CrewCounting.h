#pragma once

// The counting of the work-group and department workload sheets: the work of a set of
// workers over a range of days, one column per worker, the unit rows of each chosen job type
// by its counting kind.

#include "reports/workload/WorkerCounting.h"

namespace reports::workload {

struct CrewConditions
{
    QString from; // yyyy-mm-dd, both days included
    QString to;
    QString departments; // department-number characters of the job codes read
    QList<WorkerEntry> workers;     // the worker columns, in order
    QList<JobGroup> jobTypes;       // code and name of the chosen job types, in order
    QString title;                  // first print heading line
};

struct CrewSheet
{
    std::vector<JobGroup> groups; // the chosen job types that have a counting kind
    // One line per unit row of the groups in order, one value per worker column.
    std::vector<std::vector<double>> cells;
};

// Failed: the failure has been reported through the error reporter.
RunOutcome countCrewSheet(const CrewConditions &conditions, CrewSheet &sheet);

} // namespace reports::workload
