// The workload sheets and the operation-log windows against independent single statements
// that compute the same numbers, on a long business log: the business workload sheet by
// year and by month, the personal sheets, the work-group and department sheets, the log
// statistics, and the log search (the first page of a year, and all entries of a month). Both ways must give
// the same numbers; the ratio of their times is printed.
//
//   bench_workload --dsn sqlite:build/bench/workload.db --make 10000000
//   bench_workload --dsn sqlite:build/bench/workload.db [--runs 5] [--case n]
//   bench_workload --dsn postgresql://user@host/ravstat_workload ...
//
// --make fills an empty database (a new SQLite file, or a PostgreSQL database created with
// the "C" collation) with the schema, 40 workers, the job and log types, and that many
// workload records and log entries spread over the ten years 2016 to 2025. The statistics
// count the year of the newest workload record (the sheets by month, the log statistics), its
// month (the sheets by day, the log search) and the first half of that month (the work-group
// and department sheets), with the workers and job types of the library's own tables.

#include "codes/basStatItems.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/schema/SchemaInstaller.h"
#include "platform/db/Database.h"
#include "reports/workload/CrewCounting.h"
#include "reports/workload/LogCounting.h"
#include "reports/workload/WorkerCounting.h"
#include "reports/workload/WorkloadCounting.h"
#include "support/BenchDsn.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTime>

#include <algorithm>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports::workload;

namespace {

// The choice of single workers in main goes up to index 39, so there must be at least 40 workers.
constexpr int kWorkers = 40;
// Ten years of 365 days plus the leap days of 2016, 2020 and 2024. Day offsets run from 0 to 3652,
// and the fill statements use this count as their modulus.
constexpr int kDays = 3653; // 2016-01-01 to 2025-12-31
// A code's position is its key in bench_job, and its first digit decides which department and
// group cases count it. Eleven of these begin with 4.
const QStringList kJobTypes{u"101"_s, u"102"_s, u"106"_s, u"108"_s, u"201"_s, u"206"_s, u"210"_s, u"301"_s,
                            u"302"_s, u"401"_s, u"402"_s, u"403"_s, u"404"_s, u"405"_s, u"406"_s, u"407"_s,
                            u"413"_s, u"414"_s, u"420"_s, u"422"_s, u"501"_s, u"502"_s};
// Code 41003 is also named in the fill statement of log_detl, which writes a date into data1 for
// that type alone.
const QStringList kLogTypes{u"10001"_s, u"20001"_s, u"30001"_s, u"41001"_s, u"41002"_s,
                            u"41003"_s, u"41004"_s, u"50001"_s, u"60042"_s, u"70001"_s};

// Index 0 gives "0001" and index 39 gives "0040". The fixed width makes the text order of the
// numbers the same as their numeric order.
QString workerNo(int k)
{
    return u"%1"_s.arg(k + 1, 4, 10, QChar(u'0'));
}

// Rows of literal values in statements of at most 500 rows each.
bool insertRows(platform::db::Database &db, const QString &table, const QList<QStringList> &rows)
{
    // Stops at the first statement that fails and leaves the earlier batches in the table. An
    // empty list runs no statement and counts as success.
    for (qsizetype first = 0; first < rows.size(); first += 500) {
        QStringList values;
        for (qsizetype r = first; r < std::min(rows.size(), first + 500); ++r) {
            QStringList quoted;
            // A null QString becomes SQL NULL, while an empty but non-null one is written as a
            // quoted text. The {} cells of the log types rely on this.
            for (const QString &value : rows.at(r))
                quoted << (value.isNull() ? u"NULL"_s : LIB_Quote(value));
            values << u'(' + quoted.join(u',') + u')';
        }
        if (!db.executeSql(u"insert into "_s + table + u" values "_s + values.join(u',')))
            return false;
    }
    return true;
}

// Runs one long statement and prints its time with its first 40 characters. On failure it prints
// the server's message and up to 300 characters, so the caller only has to pass the false on.
bool run(platform::db::Database &db, const QString &sql)
{
    QElapsedTimer timer;
    timer.start();
    if (!db.executeSql(sql)) {
        out() << "failed: " << db.lastServerErrText() << Qt::endl << "  " << sql.left(300) << Qt::endl;
        return false;
    }
    out() << "  " << sql.left(40) << "... " << timer.elapsed() << " ms" << Qt::endl;
    return true;
}

// The schema and the rows of the bench in an empty database. The generated rows come from a
// cross join of a number table with itself, so that both engines fill them in one statement
// each; the helper tables are dropped afterwards.
bool makeLibrary(const QString &dsn, qint64 count)
{
    QString error;
    const QString prefix = u"sqlite:"_s;
    // WriteOnly truncates, so the file is opened only when it does not exist yet. The QFile closes
    // at the end of this block, before the database opens the same path.
    if (dsn.startsWith(prefix, Qt::CaseInsensitive)) { // a new, empty file
        QFile file(dsn.mid(prefix.size()));
        if (!file.exists() && !file.open(QIODevice::WriteOnly)) {
            out() << "cannot create " << file.fileName() << Qt::endl;
            return false;
        }
    }
    const auto db = platform::db::Database::open(dsn, {}, {}, QDir::currentPath(), &error);
    if (!db) {
        out() << "cannot open " << dsn << ": " << error << Qt::endl;
        return false;
    }
    // The indexes are left for the end of this function, because loading millions of rows into
    // indexed tables would update every index row by row.
    if (!db::installSchema(*db, &error, db::SchemaIndexes::Later)) {
        out() << error << Qt::endl;
        return false;
    }
    QList<QStringList> workers, days, times, jobs, logTypes, numbers, jobNames, logNames, computers;
    // The workers fall into five groups of eight by k % 5. Group and department code come from the
    // same remainder: worker "0004" (k = 3) is in group 4 and department 4.
    for (int k = 0; k < kWorkers; ++k) {
        const QString department = QString::number(k % 5 + 1);
        workers << QStringList{workerNo(k), u"工作人员%1"_s.arg(k + 1), u"1"_s, u"第%1组"_s.arg(k % 5 + 1), department};
    }
    for (int k = 0; k < kDays; ++k)
        days << QStringList{QString::number(k), QDate(2016, 1, 1).addDays(k).toString(u"yyyy-MM-dd"_s)};
    // One time for each minute of ten hours from 08:00, with the seconds running along: k = 61
    // gives 09:01:01 and k = 599 gives 17:59:59, so no time passes midnight.
    for (int k = 0; k < 600; ++k)
        times << QStringList{QString::number(k), QTime(8, 0).addSecs(k * 60 + k % 60).toString(u"HH:mm:ss"_s)};
    for (int k = 0; k < kJobTypes.size(); ++k) {
        jobs << QStringList{QString::number(k), kJobTypes.at(k)};
        jobNames << QStringList{kJobTypes.at(k), u"工作"_s + kJobTypes.at(k)};
    }
    for (int k = 0; k < kLogTypes.size(); ++k) {
        logTypes << QStringList{QString::number(k), kLogTypes.at(k)};
        // The three empty braces are null strings and reach the table as NULL names.
        logNames << QStringList{kLogTypes.at(k), u"操作"_s + kLogTypes.at(k), {}, {}, {}};
    }
    // PC01 to PC08 are the same names that the log statement builds from s.n % 8 + 1.
    for (int k = 0; k < 8; ++k)
        computers << QStringList{u"PC0%1"_s.arg(k + 1), u"ZW01"_s};
    // The numbers 0 to 9999, crossed with themselves below, reach up to 99,999,999, which is the
    // upper limit for the number of rows made.
    for (int k = 0; k < 10000; ++k)
        numbers << QStringList{QString::number(k)};
    // Builds texts such as (0,'0001'). The second column is put between quotes as it stands, so it
    // must not contain a quote itself.
    const auto ints = [](const QList<QStringList> &rows) { // the first column as a number
        QStringList texts;
        for (const QStringList &row : rows)
            texts << u'(' + row.at(0) + u",'"_s + row.at(1) + u"')"_s;
        return texts;
    };
    // Creates a helper table of a number k and a text v and fills it in batches of 500. The fill
    // statements look up their values by joining a remainder to k.
    const auto keyed = [&](const QString &table, const QList<QStringList> &rows) {
        const QStringList values = ints(rows);
        if (!db->executeSql(u"create table "_s + table + u" (k integer not null, v text not null)"_s))
            return false;
        for (qsizetype first = 0; first < values.size(); first += 500) {
            if (!db->executeSql(u"insert into "_s + table + u" values "_s + values.mid(first, 500).join(u',')))
                return false;
        }
        return true;
    };
    QStringList numberValues;
    for (const QStringList &n : std::as_const(numbers))
        numberValues << u'(' + n.at(0) + u')';
    // The chain stops at the first failure, so the message below shows the error of the step that
    // failed. The table argument of insertRows carries the column list as well.
    bool ok = insertRows(*db, u"lib_worker (wkr_no, wkr_name, wkr_flag, wkr_dept, code1)"_s, workers)
        && insertRows(*db, u"job_type (job_type, job_name)"_s, jobNames)
        && insertRows(*db, u"log_type (log_type, log_name, data_name1, data_name2, data_name3)"_s, logNames)
        && insertRows(*db, u"loca_comp_lst (comp_name, location)"_s, computers) && keyed(u"bench_day"_s, days)
        && keyed(u"bench_time"_s, times) && keyed(u"bench_job"_s, jobs) && keyed(u"bench_type"_s, logTypes)
        && keyed(u"bench_worker"_s, [&] {
               QList<QStringList> list;
               for (int k = 0; k < kWorkers; ++k)
                   list << QStringList{QString::number(k), workerNo(k)};
               return list;
           }())
        && db->executeSql(u"create table bench_seq (n integer not null)"_s);
    for (qsizetype first = 0; ok && first < numberValues.size(); first += 500)
        ok = db->executeSql(u"insert into bench_seq values "_s + numberValues.mid(first, 500).join(u','));
    if (!ok) {
        out() << "helper tables: " << db->lastServerErrText() << Qt::endl;
        return false;
    }
    // Yields each whole number from 0 to count - 1 once: 12345 comes from a.n = 1 and b.n = 2345.
    const QString series = u"(select a.n * 10000 + b.n as n from bench_seq a, bench_seq b where a.n * 10000 + b.n < "_s
        + QString::number(count) + u") s"_s;
    // Consecutive rows share a day. With 10,000,000 rows this is 2737 a day, which covers
    // 9,998,261 rows; the modulus puts the other 1739 back on the first days. The minimum of 1
    // avoids a division by zero when there are fewer rows than days.
    const int perDay = int(std::max<qint64>(1, count / kDays));
    // All values derive from n, so every fill gives the same rows. For n = 7 the record has job
    // "301", worker "0002" (7 / 7 = 1), the first day, kind 8, volume 7 and amount 0.07. Every
    // third oper_date carries a time after the date, so ranges on it need an exclusive upper
    // bound. In the log, date and time are separate columns; every tenth entry has a marc_rec_no,
    // and the others have prop_no and cert_id instead.
    ok = run(*db,
             u"insert into wkr_job_qty (wkr_no_f, job_type, oper_date, kind, volume, amount) select w.v, j.v,"
             u" case when s.n % 3 = 0 then d.v || ' ' || t.v else d.v end, s.n % 20 + 1, s.n % 37, (s.n % 50000) / 100.0"
             u" from "_s
                 + series + u" join bench_job j on j.k = s.n % "_s + QString::number(kJobTypes.size())
                 + u" join bench_worker w on w.k = (s.n / 7) % "_s + QString::number(kWorkers)
                 + u" join bench_day d on d.k = (s.n / "_s + QString::number(perDay) + u") % "_s + QString::number(kDays)
                 + u" join bench_time t on t.k = s.n % 600"_s)
        && run(*db,
               u"insert into log_detl (log_date, log_time, log_type, wkr_no, computer, location_name, marc_rec_no,"
               u" prop_no, cert_id, data1) select d.v, t.v, y.v, w.v, 'PC0' || (s.n % 8 + 1), '总馆',"
               u" case when s.n % 10 = 0 then '' || (1000000000 + s.n % 100000) end,"
               u" case when s.n % 10 <> 0 then 'P' || (s.n % 200000) end, case when s.n % 10 <> 0 then 'C' || (s.n % 50000) end,"
               u" case when y.v = '41003' then d.v end from "_s
                   + series + u" join bench_day d on d.k = (s.n / "_s + QString::number(perDay) + u") % "_s
                   + QString::number(kDays) + u" join bench_time t on t.k = (s.n * 7) % 600"
                   + u" join bench_type y on y.k = (s.n / 3) % "_s + QString::number(kLogTypes.size())
                   + u" join bench_worker w on w.k = (s.n / 11) % "_s + QString::number(kWorkers));
    // Once a step has failed, ok stays false and the remaining drops are skipped, so the helper
    // tables stay in the database.
    for (const QString &table : {u"bench_day"_s, u"bench_time"_s, u"bench_job"_s, u"bench_type"_s, u"bench_worker"_s,
                                 u"bench_seq"_s})
        ok = ok && db->executeSql(u"drop table "_s + table);
    if (!ok)
        return false;
    QElapsedTimer timer;
    timer.start();
    // ANALYZE comes after the rows and the indexes, so that the planner of either engine has
    // statistics of the full tables when the cases run.
    if (!db::installIndexes(*db, &error) || !db->executeSql(u"ANALYZE"_s)) {
        out() << "indexes: " << error << db->lastServerErrText() << Qt::endl;
        return false;
    }
    out() << "  indexes and ANALYZE " << timer.elapsed() << " ms" << Qt::endl;
    return true;
}

// Both sides of a comparison pass through this format. Two decimals hide the tiny differences that
// adding the same amounts in another order can leave.
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

// "job|unit|period|value" of every cell that is not zero.
void addCells(QStringList &rows, const QString &prefix, const std::vector<JobGroup> &groups,
              const std::vector<std::vector<double>> &cells)
{
    size_t line = 0;
    for (const JobGroup &group : groups) {
        for (const UnitRow &unit : group.units) {
            const std::vector<double> &values = cells.at(line++);
            for (size_t p = 0; p < values.size(); ++p) {
                // Zero cells are left out because a grouped baseline has no row for a period
                // without records. Periods count from 1, so index 0 is January or the first day.
                if (values[p] != 0)
                    rows << prefix + group.code + u'|' + unit.label + u'|' + QString::number(p + 1) + u'|'
                            + number(values[p]);
            }
        }
    }
}

// The same cells from rows of key fields, the job code, the period and the three sums of a
// baseline, through the unit rows that the job's sheet shows.
QStringList baselineCells(const QueryResult &result, int keys, const std::function<QList<UnitRow>(const QString &)> &units)
{
    // The count in keys includes the job and the period, which come last among the key fields.
    // With 2 keys, fields 0 and 1 are job and period and the sums start at field 2; with 3, a
    // worker number comes first and becomes the prefix. The first record of a QueryResult is at
    // row 2.
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QString prefix;
        for (int f = 0; f < keys - 2; ++f)
            prefix += result.text(f, r).trimmed() + u'|';
        const QString job = result.text(keys - 2, r);
        // Turns the "03" cut from a date into "3", the form that addCells writes.
        const QString period = QString::number(result.text(keys - 1, r).toInt());
        for (const UnitRow &unit : units(job)) {
            // The sums must stand in the select in the order of the Quantity values, since the
            // value is used as an offset. A unit that is not counted yields 0 and so no row.
            const double value = unit.counted ? result.number(keys + int(unit.quantity), r) : 0;
            if (value != 0)
                rows << prefix + job + u'|' + unit.label + u'|' + period + u'|' + number(value);
        }
    }
    rows.sort();
    return rows;
}

// The code and name of each row of a two-column select, in its order.
QList<std::pair<QString, QString>> codesAndNames(const QString &sql)
{
    // Overwrites the shared g_arrResult, so a caller must have read its own earlier result before.
    // A failed select gives an empty list, just like one without rows.
    QList<std::pair<QString, QString>> rows;
    if (LIB_DB_Select(sql, g_arrResult) >= 0) {
        for (int r = 2; r < g_arrResult.recordCount() + 2; ++r)
            rows.append({g_arrResult.text(0, r), g_arrResult.text(1, r)});
    }
    return rows;
}

// The workers that match a condition on lib_worker, in the order of their numbers.
QList<WorkerEntry> workersWhere(const QString &condition)
{
    // The condition goes into the statement as it is, so any value in it must already be quoted.
    QList<WorkerEntry> workers;
    for (const auto &[no, name] : codesAndNames(u"select wkr_no, wkr_name from lib_worker where "_s + condition
                                                + u" order by wkr_no"_s))
        workers << WorkerEntry{no, name};
    return workers;
}

// The job types that match a condition on job_type, in the order of their codes.
QList<JobGroup> jobTypesWhere(const QString &condition)
{
    // The units of each job stay empty here; only code and name come from the table.
    QList<JobGroup> jobs;
    for (const auto &[code, name] : codesAndNames(u"select job_type, job_name from job_type where "_s + condition
                                                  + u" order by job_type"_s))
        jobs << JobGroup{code, name, {}};
    return jobs;
}

// The form in which the tables store dates. In it, text order is also date order, which the range
// conditions depend on.
QString day(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

// Fields of type 10 are taken as trimmed text and the others as numbers with two decimals, so a
// count of 12 reads "12.00" on both sides.
QStringList plainRows(const QueryResult &result)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f = 0; f < result.fieldCount(); ++f)
            cells << (result.fieldType(f) == 10 ? result.text(f, r).trimmed() : number(result.number(f, r)));
        rows << cells.join(u'|');
    }
    return rows;
}

// For results whose order is not fixed by the statement; sorting makes the comparison independent
// of it.
QStringList sortedRows(const QueryResult &result)
{
    QStringList rows = plainRows(result);
    rows.sort();
    return rows;
}

// One comparison: program fills rows through the library's counting functions, and rows turns the
// result of the baseline into the same text form. Both have to give the same order as well, which
// is why each of them sorts.
struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline; // one statement
    std::function<QStringList(const QueryResult &)> rows;
};

} // namespace

// Works in one of two modes. With --make it fills the database and ends; otherwise it connects,
// takes the periods from the newest record, builds the cases and compares them. The exit code is 1
// when a step fails or the comparison does not succeed.
int main(int argc, char *argv[])
{
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption makeOption(u"make"_s, u"fill the empty database with that many rows"_s, u"rows"_s);
    const QCommandLineOption caseOption(u"case"_s, u"run only statistic n"_s, u"n"_s, u"0"_s);
    parser.addOptions({makeOption, caseOption});
    parser.process(app);
    bench::prepareReportSession();
    // LIB_DB_Connect takes no argument, so the name must be in this global before the call below.
    g_strDbName = benchDsn(parser.value(library.dsn), parser.isSet(makeOption));
    if (g_strDbName.isEmpty())
        return 1;
    // The fill works on its own connection inside makeLibrary and returns before the library
    // connects. A value that is not a number reads as 0 and leaves the generated tables without
    // rows.
    if (parser.isSet(makeOption)) {
        QElapsedTimer timer;
        timer.start();
        if (!makeLibrary(g_strDbName, parser.value(makeOption).toLongLong()))
            return 1;
        out() << "made in " << timer.elapsed() / 1000 << " s" << Qt::endl;
        return 0;
    }
    if (LIB_DB_Connect() < 0)
        return 1;
    // A missing, zero or unreadable number still gives one run.
    const int runs = std::max(1, parser.value(library.runs).toInt());
    if (LIB_DB_Select(u"select count(*) from wkr_job_qty"_s, g_arrResult) < 0)
        return 1;
    out() << qint64(g_arrResult.number(0, 2)) << " workload records" << Qt::endl;
    if (LIB_DB_Select(u"select max(oper_date) from wkr_job_qty"_s, g_arrResult) < 0)
        return 1;
    // The newest oper_date may end in a time, so only its first ten characters are parsed. A table
    // without records gives no valid date and ends the program here.
    const QDate newest = QDate::fromString(g_arrResult.text(0, 2).left(10), u"yyyy-MM-dd"_s);
    if (!newest.isValid()) {
        out() << "no dated workload records" << Qt::endl;
        return 1;
    }
    const QDate monthStart(newest.year(), newest.month(), 1);
    // One month on and one day back finds the last day of a month of any length: 2025-12-01
    // becomes 2026-01-01 and then 2025-12-31.
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    const QString yearText = QString::number(newest.year());
    // Exclusive upper bound for text comparison: "2025-12-31 17:59:59" sorts before "2026", so
    // entries with a time on the last day still count. The next month below works alike and turns
    // December into January of the following year.
    const QString nextYearText = QString::number(newest.year() + 1);
    const QString monthText = monthStart.toString(u"yyyy-MM"_s);
    const QString nextMonthText = monthStart.addMonths(1).toString(u"yyyy-MM"_s);
    out() << "counting " << yearText << ", " << monthText << Qt::endl;

    // Several cases hold lambdas that refer to locals of main, such as year, chosen and
    // sheetUnits, so these must stay alive until compareCases returns.
    QList<Case> cases;
    // Makes the program of a sheet case with its own copy of the conditions. Any outcome other
    // than Counted makes the run fail.
    const auto sheet = [](const JobSheetConditions &c) {
        return [c](QStringList &rows) {
            JobSheet s;
            if (countJobSheet(c, s) != RunOutcome::Counted)
                return false;
            rows.clear();
            addCells(rows, {}, s.groups, s.cells);
            rows.sort();
            return true;
        };
    };
    // Binds the department, so that the baseline shows the same unit rows per job as the sheet for
    // that department.
    const auto sheetUnits = [](int department) {
        return [department](const QString &job) { return jobSheetUnits(job, department); };
    };
    // Department 0 is paired with a baseline over all job types, and department 4 of the month
    // sheet with one over the codes that begin with 4.
    JobSheetConditions year{true, yearText, {}, 0, yearText + u"年"_s};
    JobSheetConditions month{false, yearText, monthStart.toString(u"MM"_s), 4,
                             yearText + u"年"_s + QString::number(newest.month()) + u"月"_s};
    // Characters 6 and 7 of oper_date are the month: "2025-03-14" gives "03" and so period 3. The
    // subselect drops records whose job type is not in job_type.
    cases << Case{u"业务工作量 年度"_s, sheet(year),
                  u"select q.job_type, substr(q.oper_date, 6, 2), sum(q.kind), sum(q.volume), sum(q.amount) from wkr_job_qty q"
                  u" where q.oper_date >= "_s
                      + LIB_Quote(yearText) + u" and q.oper_date < "_s + LIB_Quote(nextYearText)
                      + u" and q.job_type in (select job_type from job_type) group by q.job_type, substr(q.oper_date, 6, 2)"_s,
                  [&](const QueryResult &r) { return baselineCells(r, 2, sheetUnits(0)); }};
    // Here the period is the day, characters 9 and 10. The text range from '4' up to but not
    // including '5' selects every code that starts with 4.
    cases << Case{u"业务工作量 月度 流通"_s, sheet(month),
                  u"select q.job_type, substr(q.oper_date, 9, 2), sum(q.kind), sum(q.volume), sum(q.amount) from wkr_job_qty q"
                  u" where q.oper_date >= "_s
                      + LIB_Quote(monthText) + u" and q.oper_date < "_s + LIB_Quote(nextMonthText)
                      + u" and q.job_type in (select job_type from job_type where job_type >= '4' and job_type < '5')"
                        u" group by q.job_type, substr(q.oper_date, 9, 2)"_s,
                  [&](const QueryResult &r) { return baselineCells(r, 2, sheetUnits(4)); }};

    // Five workers, "0001", "0008", "0014", "0023" and "0040", from groups 1, 3, 4, 3 and 5. Their
    // numbers go quoted into the baseline, so both sides count the same people.
    QList<WorkerEntry> chosen;
    QStringList chosenNumbers;
    for (int k : {0, 7, 13, 22, 39}) {
        chosen << WorkerEntry{workerNo(k), u"工作人员%1"_s.arg(k + 1)};
        chosenNumbers << LIB_Quote(workerNo(k));
    }
    cases << Case{u"个人工作量 年度"_s,
                  [&](QStringList &rows) {
                      std::vector<WorkerSheet> sheets;
                      if (countWorkerSheets(year, chosen, sheets) != RunOutcome::Counted)
                          return false;
                      rows.clear();
                      // The worker number in front keeps the cells of different sheets apart; the
                      // baseline has it as its first key field.
                      for (const WorkerSheet &s : sheets)
                          addCells(rows, s.worker.no + u'|', s.groups, s.cells);
                      rows.sort();
                      return true;
                  },
                  u"select q.wkr_no_f, q.job_type, substr(q.oper_date, 6, 2), sum(q.kind), sum(q.volume), sum(q.amount)"
                  u" from wkr_job_qty q join job_type j on j.job_type = q.job_type where q.wkr_no_f in ("_s
                      + chosenNumbers.join(u',')
                      + u") and q.oper_date >= "_s + LIB_Quote(yearText) + u" and q.oper_date < "_s
                      + LIB_Quote(nextYearText) + u" group by q.wkr_no_f, q.job_type, substr(q.oper_date, 6, 2)"_s,
                  [](const QueryResult &r) {
                      // Every job gets the same three units here, whatever its code. The labels
                      // are part of the compared text and must match those of the counted sheets
                      // exactly.
                      return baselineCells(r, 3, [](const QString &) {
                          return QList<UnitRow>{{u"种/次"_s, Quantity::Kind}, {u"册/次"_s, Quantity::Volume},
                                                {u"价"_s, Quantity::Amount}};
                      });
                  }};

    // A crew's cells as "worker|job|unit|1|value"; the period is the one range.
    const auto crew = [](const CrewConditions &c) {
        // In a crew sheet the columns are workers instead of periods: cell w of a line belongs to
        // the worker at position w of the conditions.
        return [c](QStringList &rows) {
            CrewSheet s;
            if (countCrewSheet(c, s) != RunOutcome::Counted)
                return false;
            rows.clear();
            size_t line = 0;
            for (const JobGroup &group : s.groups) {
                for (const UnitRow &unit : group.units) {
                    const std::vector<double> &values = s.cells.at(line++);
                    for (size_t w = 0; w < values.size(); ++w) {
                        if (values[w] != 0)
                            rows << c.workers.at(qsizetype(w)).no + u'|' + group.code + u'|' + unit.label + u"|1|"_s
                                    + number(values[w]);
                    }
                }
            }
            rows.sort();
            return true;
        };
    };
    const auto crewBaseline = [](const CrewConditions &c) -> QString {
        QStringList workers, jobs;
        for (const WorkerEntry &w : c.workers)
            workers << LIB_Quote(w.no);
        for (const JobGroup &j : c.jobTypes)
            jobs << LIB_Quote(j.code);
        // The end of the range is inclusive in the conditions but exclusive in the statement. For
        // an end of 2025-12-15 the bound is "< 2025-12-16", which keeps records such as
        // "2025-12-15 09:00:00".
        const QString dayAfter = day(QDate::fromString(c.to, u"yyyy-MM-dd"_s).addDays(1));
        return u"select wkr_no_f, job_type, '1', sum(kind), sum(volume), sum(amount) from wkr_job_qty where wkr_no_f in ("_s
            + workers.join(u',') + u") and job_type in ("_s + jobs.join(u',') + u") and oper_date >= "_s + LIB_Quote(c.from)
            + u" and oper_date < "_s + LIB_Quote(dayAfter) + u" group by wkr_no_f, job_type"_s;
    };
    // Three key fields: worker, job and the constant '1' as the period. The units depend on the
    // kind of the job.
    const auto crewRows = [](const QueryResult &r) {
        return baselineCells(r, 3, [](const QString &job) { return kindUnits(GetJobKind(job)); });
    };
    // The work group with the most records in the first half of the month, with the job types
    // of departments 1 to 5; department 4 with its job types, as its window lists them.
    const QString monthFirst = day(monthStart);
    // Fourteen days after the 1st is the 15th, the last day counted. The select below uses the
    // 16th as its exclusive bound for the same range.
    const QString halfEnd = day(monthStart.addDays(14));
    // The second sort key decides between groups with equally many records, so that repeated runs
    // choose the same group.
    if (LIB_DB_Select(u"select w.wkr_dept from wkr_job_qty q join lib_worker w on w.wkr_no = q.wkr_no_f where"
                      u" q.oper_date >= "_s
                          + LIB_Quote(monthFirst) + u" and q.oper_date < "_s + LIB_Quote(day(monthStart.addDays(15)))
                          + u" and w.wkr_dept is not null group by w.wkr_dept order by count(*) desc, w.wkr_dept limit 1"_s,
                      g_arrResult)
        < 0)
        return 1;
    // Must be copied before the next statement, because workersWhere and jobTypesWhere overwrite
    // g_arrResult.
    const QString busiest = g_arrResult.recordCount() > 0 ? g_arrResult.text(0, 2) : QString();
    // Compares only the first character, so '5' as the upper end includes codes such as "501".
    CrewConditions group{monthFirst, halfEnd, u"12345"_s, workersWhere(u"wkr_dept = "_s + LIB_Quote(busiest)),
                         jobTypesWhere(u"substr(job_type, 1, 1) between '1' and '5'"_s), u"小组工作量"_s};
    // The pattern finds the 4 anywhere in code1. In a database made here these are the eight
    // workers "0004", "0009" and so on up to "0039".
    CrewConditions department{monthFirst, halfEnd, u"4"_s, workersWhere(u"code1 like '%4%'"_s),
                              jobTypesWhere(u"substr(job_type, 1, 1) = '4'"_s), u"部门工作量"_s};
    cases << Case{u"小组工作量"_s, crew(group), crewBaseline(group), crewRows};
    cases << Case{u"部门工作量"_s, crew(department), crewBaseline(department), crewRows};

    const QString yearStart = day(QDate(newest.year(), 1, 1));
    const QString yearEnd = day(QDate(newest.year(), 12, 31));
    // The baseline counts first and joins the names afterwards, so the join sees one row per type
    // and worker instead of every entry. The upper date can be inclusive because log_date holds no
    // time.
    cases << Case{u"日志统计"_s,
                  [yearStart, yearEnd](QStringList &rows) {
                      QueryResult counts;
                      if (countLogEntries(yearStart, yearEnd, {}, counts) < 0)
                          return false;
                      rows = sortedRows(counts);
                      return true;
                  },
                  u"select t.log_type, t.log_name, c.wkr_no, c.n from (select log_type, wkr_no, count(*) as n from log_detl"
                  u" where log_date >= "_s
                      + LIB_Quote(yearStart) + u" and log_date <= "_s + LIB_Quote(yearEnd)
                      + u" group by log_type, wkr_no) c join log_type t on t.log_type = c.log_type"_s,
                  sortedRows};
    // The search: the first page of the year, and every entry of the month. Entries of one date
    // and time may come in any order, so the rows are compared sorted, and a page without the
    // entries of its last date and time, which either way may cut in another place.
    const auto search = [](const QString &from, const QString &to) {
        // Only the date range is set. The other five conditions stay empty, as the baseline
        // filters by nothing else.
        return LogSearchConditions{from, to, {}, {}, {}, {}, {}};
    };
    // Date and time joined must remain the first field, since pageRows recognises the last entries
    // by it. The text ends with the sort order so that a limit can be appended.
    const auto searchBaseline = [](const QString &from, const QString &to) -> QString {
        return u"select d.log_date || ' ' || d.log_time, t.log_name, d.log_type, d.wkr_no, d.computer, d.location_name,"
               u" d.marc_rec_no, d.prop_no, d.cert_id, d.data1, d.data2, d.data3 from log_detl d join log_type t on"
               u" t.log_type = d.log_type where d.log_date >= "_s
            + LIB_Quote(from) + u" and d.log_date <= "_s + LIB_Quote(to) + u" order by d.log_date, d.log_time"_s;
    };
    // Takes the date and time of the last record, at row recordCount() + 1, and leaves out each
    // row that begins with it. If the last three of 501 entries share one time, 498 are compared.
    // A page with a single date and time would leave nothing, which counts as a failed run.
    const auto pageRows = [](const QueryResult &result) {
        const QString last = result.recordCount() > 0 ? result.text(0, result.recordCount() + 1) : QString();
        QStringList rows;
        for (const QString &row : plainRows(result)) {
            if (!row.startsWith(last + u'|'))
                rows << row;
        }
        rows.sort();
        return rows;
    };
    // Copies the conditions and the row function into the returned lambda, because the arguments
    // are temporaries that are gone when the case runs.
    const auto searchProgram = [](const LogSearchConditions &c, int limit,
                                  const std::function<QStringList(const QueryResult &)> &rowsOf) {
        return [c, limit, rowsOf](QStringList &rows) {
            QueryResult entries;
            if (searchLog(c, limit, entries) < 0)
                return false;
            rows = rowsOf(entries);
            return true;
        };
    };
    // The same limit of 501 has to stand on both sides, or the two pages would end at different
    // entries.
    cases << Case{u"日志查询 首页"_s, searchProgram(search(yearStart, yearEnd), 501, pageRows),
                  searchBaseline(yearStart, yearEnd) + u" limit 501"_s, pageRows};
    // The limit 0 is paired with a baseline that has no limit clause, so the full month is
    // compared.
    cases << Case{u"日志查询 当月全部"_s, searchProgram(search(monthFirst, day(monthEnd)), 0, sortedRows),
                  searchBaseline(monthFirst, day(monthEnd)), sortedRows};

    // A case whose program finds nothing proves nothing: it counts as a failed run.
    for (Case &test : cases)
        test.program = [program = test.program](QStringList &rows) { return program(rows) && !rows.isEmpty(); };
    // Hands each baseline result to the row function of its own case, as the cases read their
    // fields differently.
    const auto baselineRows = [](const Case &test, const QueryResult &result) { return test.rows(result); };
    return bench::compareCases(cases, parser.value(caseOption).toInt(), runs, baselineRows) ? 0 : 1;
}
