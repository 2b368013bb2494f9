/*
 * Counts the work of all chosen workers with one grouped query and splits the result into one
 * sheet per worker. The rows are first gathered by worker number and job type into sums per
 * period; a second pass over the given worker list then builds the job groups and cell lines,
 * which keeps the caller's order. Groups and lines are filled side by side and must stay in step,
 * because a line carries no job code of its own.
 */
#include "reports/workload/WorkerCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QHash>
#include <QMap>

#include <array>

using namespace Qt::StringLiterals;

namespace reports::workload {

namespace {

// One job type's work of one worker: the sums per period of titles, volumes and money.
struct JobWork
{
    QString name;
    // The outer index is the period from 0, the inner one the value of Quantity: Kind 0, Volume 1,
    // Amount 2.
    std::vector<std::array<double, 3>> periods;
};

} // namespace

RunOutcome countWorkerSheets(const JobSheetConditions &c, const QList<WorkerEntry> &workers,
                             std::vector<WorkerSheet> &sheets)
{
    std::vector<WorkerSheet> result;
    // An empty list would leave IN () without values, so it counts as a success with no sheets.
    if (workers.isEmpty()) {
        sheets = std::move(result);
        return RunOutcome::Counted;
    }
    QStringList numbers;
    for (const WorkerEntry &worker : workers)
        numbers << LIB_Quote(worker.no);
    const QString period = periodColumn(c, u"wkr_job_qty.oper_date"_s);
    g_strSQL = u"SELECT wkr_job_qty.wkr_no_f, job_type.job_type, job_type.job_name, "_s + period
        + u", SUM(wkr_job_qty.kind), SUM(wkr_job_qty.volume), SUM(wkr_job_qty.amount)"
          u" FROM job_type, wkr_job_qty WHERE job_type.job_type = wkr_job_qty.job_type"
          u" AND wkr_job_qty.wkr_no_f IN ("_s
        + numbers.join(u',') + u") AND "_s + periodCondition(c, u"wkr_job_qty.oper_date"_s)
        + u" GROUP BY wkr_job_qty.wkr_no_f, job_type.job_type, job_type.job_name, "_s + period;
    QueryResult work;
    if (LIB_DB_Select(g_strSQL, work) < 0) {
        LIB_ShowError();
        return RunOutcome::Failed;
    }
    const int periods = periodCount(c);
    // Per worker number, the job types in code order.
    QHash<QString, QMap<QString, JobWork>> byWorker;
    for (int r = 2; r < work.recordCount() + 2; ++r) {
        JobWork &job = byWorker[work.text(0, r)][work.text(1, r)];
        // The lookup above creates a missing entry, so empty periods mark a job type met for the
        // first time.
        if (job.periods.empty()) {
            job.name = work.text(2, r);
            job.periods.assign(size_t(periods), {0.0, 0.0, 0.0});
        }
        const int column = periodIndex(work.text(3, r), periods);
        if (column < 0)
            continue; // a date text without a valid month or day
        for (int q = 0; q < 3; ++q)
            job.periods[size_t(column)][size_t(q)] += work.number(4 + q, r);
    }
    // The order must match Quantity, since the loops below use one index for both the sum and its
    // row.
    const std::array<UnitRow, 3> units{UnitRow{u"种/次"_s, Quantity::Kind}, UnitRow{u"册/次"_s, Quantity::Volume},
                                       UnitRow{u"价"_s, Quantity::Amount}};
    for (const WorkerEntry &worker : workers) {
        WorkerSheet sheet;
        sheet.worker = worker;
        // A worker without recorded work gets an empty map and so a sheet without groups.
        const QMap<QString, JobWork> jobs = byWorker.value(worker.no);
        for (auto job = jobs.cbegin(); job != jobs.cend(); ++job) {
            JobGroup group{job.key(), job->name, {}};
            for (int q = 0; q < 3; ++q) {
                double total = 0;
                for (const auto &sums : job->periods)
                    total += sums[size_t(q)];
                if (total != 0)
                    group.units << units[size_t(q)];
            }
            // A job type whose totals are all zero still gets one unlabelled line, so each group
            // owns at least one.
            if (group.units.isEmpty())
                group.units << UnitRow{QString(), Quantity::Kind, false};
            for (const UnitRow &unit : group.units) {
                std::vector<double> line(size_t(periods), 0.0);
                if (unit.counted) {
                    for (size_t p = 0; p < line.size(); ++p)
                        line[p] = job->periods[p][size_t(unit.quantity)];
                }
                sheet.cells.push_back(std::move(line));
            }
            sheet.groups.push_back(std::move(group));
        }
        result.push_back(std::move(sheet));
    }
    // Reached only after the query succeeded, so a failure leaves the caller's sheets untouched.
    sheets = std::move(result);
    return RunOutcome::Counted;
}

} // namespace reports::workload
