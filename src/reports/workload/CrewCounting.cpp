/*
 * Fills the cells of a crew sheet from one grouped query. It first lays out a zeroed line for each
 * unit of the chosen job types, remembers where each job code starts, and then adds the sums of
 * each record to the worker's column. The result is built locally and handed over at the end, so a
 * failed query leaves the caller's sheet unchanged.
 */
#include "reports/workload/CrewCounting.h"

#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace reports::workload {

RunOutcome countCrewSheet(const CrewConditions &c, CrewSheet &sheet)
{
    CrewSheet result;
    QHash<QString, int> firstLine; // job code -> first unit row
    int lines = 0;
    for (const JobGroup &job : c.jobTypes) {
        JobGroup group{job.code, job.name, kindUnits(GetJobKind(job.code))};
        if (group.units.isEmpty())
            continue;
        // A job code chosen twice keeps its first block as the target; the later block stays at
        // zero.
        if (!firstLine.contains(group.code))
            firstLine.insert(group.code, lines);
        lines += int(group.units.size());
        result.groups.push_back(std::move(group));
    }
    result.cells.assign(size_t(lines), std::vector<double>(size_t(c.workers.size()), 0.0));
    QHash<QString, int> column;
    for (int w = 0; w < c.workers.size(); ++w)
        column.insert(c.workers.at(w).no, w);
    // An empty department or worker list would leave empty brackets in the SQL. The zeroed sheet
    // is returned as a valid count instead.
    if (lines == 0 || c.workers.isEmpty() || c.departments.isEmpty()) {
        sheet = std::move(result);
        return RunOutcome::Counted;
    }

    QStringList departments;
    for (const QChar d : c.departments)
        departments << u"substr(job_type,1,1) = "_s + LIB_Quote(QString(d));
    QStringList numbers;
    for (const WorkerEntry &worker : c.workers)
        numbers << LIB_Quote(worker.no);
    // The day is the first ten characters: a record late on the last day still counts.
    g_strSQL = u"SELECT wkr_no_f, job_type, SUM(kind), SUM(volume), SUM(amount) FROM wkr_job_qty WHERE ("_s
        + departments.join(u" OR "_s) + u") AND "_s + leadingRange(u"oper_date"_s, c.from, c.to) + u" AND wkr_no_f IN ("_s
        + numbers.join(u',') + u") GROUP BY wkr_no_f, job_type"_s;
    QueryResult work;
    if (LIB_DB_Select(g_strSQL, work) < 0) {
        LIB_ShowError();
        return RunOutcome::Failed;
    }
    for (int r = 2; r < work.recordCount() + 2; ++r) {
        const auto worker = column.constFind(work.text(0, r));
        const auto found = firstLine.constFind(work.text(1, r));
        // The query selects by department character, so it can return job types that were not
        // chosen; they are skipped here.
        if (worker == column.cend() || found == firstLine.cend())
            continue;
        int line = *found;
        // Columns 0 and 1 hold worker and job type, so the sums start at column 2 and the unit's
        // quantity is the offset from there.
        for (const UnitRow &unit : kindUnits(GetJobKind(work.text(1, r))))
            result.cells[size_t(line++)][size_t(*worker)] += work.number(2 + int(unit.quantity), r);
    }
    sheet = std::move(result);
    return RunOutcome::Counted;
}

} // namespace reports::workload
