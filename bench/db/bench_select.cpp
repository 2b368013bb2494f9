// bench_db_select: LIB_DB_Select of a large result against a bare loop over the engine's own
// API (sqlite3_step, or libpq in single-row mode) that copies the same values into the same
// compact columns, once for the copy alone and once with every cell read back as a report
// reads it; then the peak memory of one read each way (each in a process of its own) and the
// cost of the rewrite pass within a typical statistic. Both ways run once to warm up, then
// --runs rounds alternate which goes first; the median and the range are printed.
//
//   bench_db_select --dsn sqlite:<file>|postgresql://... [--rows 1000000] [--runs 5]
//
// The library is the large demo library (scripts/build-large-demo).

#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/QueryResult.h"
#include "platform/db/Rewrite.h"

#include "bench/BenchSupport.h"
#include "support/BenchDsn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Eight columns of the loans, five texts and three numbers.
QString selectSql(int rows)
{
    return u"select prop_no_f, cert_id_f, marc_rec_no_f, call_no, lend_date, excd_days, renew_times, "
           "asback_times from lend_hist limit %1"_s.arg(rows);
}

constexpr int kTextColumns = 5;

long residentKb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The engine's own loop: every value of the rows copied into the same compact columns that
// the program keeps (platform::db::ResultColumn), texts as texts and numbers as numbers.
using Columns = std::vector<platform::db::ResultColumn>;

bool bareSqlite(sqlite3 *db, int rows, Columns &columns)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, selectSql(rows).toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    columns.assign(8, {});
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < 8; ++c) {
            platform::db::ResultColumn &column = columns[size_t(c)];
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                column.appendInteger(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                column.appendReal(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_NULL:
                column.appendNull();
                break;
            default:
                column.appendText(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                  sqlite3_column_bytes(stmt, c));
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// libpq in single-row mode, as the program reads.
bool barePostgres(PGconn *conn, int rows, Columns &columns)
{
    if (!PQsendQuery(conn, selectSql(rows).toUtf8().constData()) || !PQsetSingleRowMode(conn))
        return false;
    columns.assign(8, {});
    bool ok = true;
    while (PGresult *result = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_SINGLE_TUPLE) {
            for (int c = 0; c < 8; ++c) {
                platform::db::ResultColumn &column = columns[size_t(c)];
                const char *text = PQgetvalue(result, 0, c);
                const int length = PQgetlength(result, 0, c);
                if (PQgetisnull(result, 0, c)) {
                    column.appendNull();
                } else if (c < kTextColumns) {
                    column.appendText(text, length);
                } else {
                    qint64 value = 0;
                    std::from_chars(text, text + length, value);
                    column.appendInteger(value);
                }
            }
        } else if (status != PGRES_TUPLES_OK) {
            ok = false;
        }
        PQclear(result);
    }
    return ok;
}

// Every cell read back as a report reads it: texts as QString, numbers as double.
struct CellSum
{
    qsizetype chars = 0;
    double numbers = 0;
    bool operator==(const CellSum &) const = default;
};

CellSum readColumns(const Columns &columns)
{
    CellSum sum;
    const int records = columns.empty() ? 0 : columns.front().size();
    for (int r = 0; r < records; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (c < kTextColumns) {
                QByteArrayView bytes = columns[size_t(c)].utf8(r);
                while (!bytes.isEmpty() && bytes.back() == ' ')
                    bytes.chop(1);
                sum.chars += QString::fromUtf8(bytes).size();
            } else {
                sum.numbers += columns[size_t(c)].number(r);
            }
        }
    }
    return sum;
}

CellSum readResult(const QueryResult &result)
{
    CellSum sum;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (c < kTextColumns)
                sum.chars += result.text(c, r).size();
            else
                sum.numbers += result.number(c, r);
        }
    }
    return sum;
}

struct Measure
{
    double seconds = 0;
    long peakKb = 0; // peak resident memory above the start of the measurement
    long rows = 0;
};

bool connect(const QString &dsn)
{
    QString error;
    g_oraDatabase = platform::db::Database::open(dsn, QString(), QString(), QString(), &error);
    if (!g_oraDatabase)
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(dsn), qPrintable(error));
    return bool(g_oraDatabase);
}

// Peak memory of one read, the program's and the bare loop's, each in a process of its own.
Measure layerOnce(const QString &dsn, int rows)
{
    Measure m;
    if (!connect(dsn))
        return m;
    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    QueryResult result;
    if (LIB_DB_Select(selectSql(rows), result) != 0)
        std::fprintf(stderr, "select failed: %s\n", qPrintable(g_oraDatabase->lastServerErrText()));
    m.seconds = double(timer.nsecsElapsed()) / 1e9;
    m.peakKb = peakKb() - before;
    m.rows = result.recordCount();
    return m;
}

// A statistic of the kind the system runs per class: loans of a year by month in one joined
// row, for one class range.
QString statisticSql()
{
    QString sql = u" SELECT sum(decode(substr(lend_hist.lend_date,6,2),'01',1,0)) "_s;
    for (int month = 2; month <= 12; ++month)
        sql += u" || ',' || sum(decode(substr(lend_hist.lend_date,6,2),'%1',1,0))"_s.arg(month, 2, 10, QLatin1Char('0'));
    return sql + u" || ',' || count(*) FROM lend_hist WHERE substr(lend_hist.lend_date,1,4) = '2023' "
                 "AND (lend_hist.cls_id = '01' AND (lend_hist.call_no >= 'I' AND substr(lend_hist.call_no,1,1) <= 'K' "
                 "OR lend_hist.call_no like 'TP%')) "_s;
}

// The statistic's run and the rewrite pass's share of it.
void rewriteShare(const QString &dsn)
{
    if (!connect(dsn))
        return;
    const QString sql = statisticSql();
    QElapsedTimer timer;
    timer.start();
    QueryResult result;
    LIB_DB_Select(sql, result);
    const double run = double(timer.nsecsElapsed()) / 1e9;
    constexpr int passes = 2000;
    timer.restart();
    qsizetype length = 0;
    for (int i = 0; i < passes; ++i)
        length += platform::db::rewriteForEngine(sql, g_oraDatabase->engine()).text.size();
    const double pass = double(timer.nsecsElapsed()) / 1e9 / passes;
    std::printf("statistic: %.4f s (%s), rewrite pass %.1f us = %.4f %% of it (%lld chars)\n", run,
                qPrintable(result.text(0, 2)), pass * 1e6, 100 * pass / run, static_cast<long long>(length / passes));
}

// Runs a measurement in a child process and returns what it reports.
template <typename Body> Measure inChild(Body body)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        const Measure m = body();
        const ssize_t written = write(pipeFds[1], &m, sizeof m);
        _exit(written == ssize_t(sizeof m) ? 0 : 1);
    }
    close(pipeFds[1]);
    Measure m;
    if (read(pipeFds[0], &m, sizeof m) != ssize_t(sizeof m))
        m = {};
    close(pipeFds[0]);
    waitpid(pid, nullptr, 0);
    return m;
}

void printTiming(const char *what, int runs, const bench::Timing &program, const bench::Timing &baseline, bool equal,
                 double goal)
{
    std::printf("%s: %s, median of %d (range): LIB_DB_Select %.3f s (%.3f-%.3f), bare loop %.3f s (%.3f-%.3f), "
                "ratio %.2f (goal at most %.1f)\n",
                what, equal ? "equal" : "DIFFERENT", runs, program.median / 1000, program.low / 1000,
                program.high / 1000, baseline.median / 1000, baseline.low / 1000, baseline.high / 1000,
                baseline.median > 0 ? program.median / baseline.median : 0, goal);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dsnOption(u"dsn"_s, u"sqlite:<file> or postgresql://..."_s, u"dsn"_s);
    const QCommandLineOption rowsOption(u"rows"_s, u"rows read"_s, u"n"_s, u"1000000"_s);
    const QCommandLineOption runsOption(u"runs"_s, u"timed rounds of both ways (5 at least)"_s, u"n"_s, u"5"_s);
    parser.addOptions({dsnOption, rowsOption, runsOption});
    parser.process(app);
    const QString dsn = benchDsn(parser.value(dsnOption));
    bool rowsOk = false, runsOk = false;
    const int rows = parser.value(rowsOption).toInt(&rowsOk);
    const int runs = parser.value(runsOption).toInt(&runsOk);
    if (dsn.isEmpty())
        return 2;
    if (!rowsOk || !runsOk || rows < 1 || runs < 5) {
        std::fprintf(stderr, "--rows must be a positive number and --runs at least 5\n");
        return 2;
    }
    const bool sqlite = dsn.startsWith(u"sqlite:"_s);

    // The peak memory of one read each way.
    const Measure bareMemory = inChild([&] {
        Measure m;
        const long before = residentKb();
        Columns columns;
        if (sqlite) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(dsn.mid(7).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            bareSqlite(db, rows, columns);
            sqlite3_close_v2(db);
        } else {
            PGconn *conn = PQconnectdb(dsn.toUtf8().constData());
            barePostgres(conn, rows, columns);
            PQfinish(conn);
        }
        m.peakKb = peakKb() - before;
        m.rows = columns.empty() ? 0 : columns.front().size();
        return m;
    });
    const Measure ourMemory = inChild([&] { return layerOnce(dsn, rows); });

    // The times, both ways in this process.
    if (!connect(dsn))
        return 1;
    sqlite3 *db = nullptr;
    PGconn *conn = nullptr;
    if (sqlite && sqlite3_open_v2(dsn.mid(7).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    if (!sqlite && PQstatus(conn = PQconnectdb(dsn.toUtf8().constData())) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect: %s\n", PQerrorMessage(conn));
        return 1;
    }
    // A scan that joins another one already running starts where that one is, and the
    // limit then takes other rows: both ways read from the table's start.
    if (!sqlite) {
        PQclear(PQexec(conn, "set synchronize_seqscans = off"));
        if (LIB_DB_Execute(u"set synchronize_seqscans = off"_s) != 0)
            return 1;
    }
    Columns columns;
    QueryResult result;
    const auto program = [&] { return LIB_DB_Select(selectSql(rows), result) == 0; };
    const auto bare = [&] { return sqlite ? bareSqlite(db, rows, columns) : barePostgres(conn, rows, columns); };
    bench::Timing copyProgram, copyBare, readProgram, readBare;
    CellSum programCells, bareCells;
    const bool copied = bench::timeBoth(runs, program, bare, copyProgram, copyBare);
    const bool read = bench::timeBoth(
        runs, [&] { return program() && ((programCells = readResult(result)), true); },
        [&] { return bare() && ((bareCells = readColumns(columns)), true); }, readProgram, readBare);
    const bool equal = copied && read && result.recordCount() == (columns.empty() ? 0 : columns.front().size())
        && programCells == bareCells;

    std::printf("%s, %d rows of 8 columns\n", sqlite ? "SQLite" : "PostgreSQL", result.recordCount());
    printTiming("copy", runs, copyProgram, copyBare, equal, 1.5);
    printTiming("copy and every cell read", runs, readProgram, readBare, equal, 2);
    std::printf("peak memory: LIB_DB_Select %.1f MB, bare loop %.1f MB, ratio %.2f\n", ourMemory.peakKb / 1024.0,
                bareMemory.peakKb / 1024.0, bareMemory.peakKb > 0 ? double(ourMemory.peakKb) / double(bareMemory.peakKb) : 0);
    std::fflush(stdout);
    if (db)
        sqlite3_close_v2(db);
    if (conn)
        PQfinish(conn);
    if (fork() == 0) {
        rewriteShare(dsn);
        std::fflush(stdout);
        _exit(0);
    }
    wait(nullptr);
    return equal ? 0 : 1;
}
