// bench_db_select: LIB_DB_Select of a large result against a bare loop over the engine's own
// API that reads the same values into plain vectors, and the cost of the rewrite pass within
// a typical statistic. Each measurement runs in a process of its own, so that its peak
// memory is its own.
//
//   bench_db_select --dsn sqlite:<file>|postgresql://... [--rows 1000000] [--runs 3]
//
// The library is the large demo library (scripts/build-large-demo).

#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/db/Rewrite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct Measure
{
    double seconds = 0;
    long peakKb = 0;      // peak resident memory above the start of the measurement
    double valueMb = 0;   // the values read: text bytes and 8 bytes per number
    long rows = 0;
};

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

struct Plain
{
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<double>> numbers;
    double bytes = 0;
};

void keep(Plain &plain, int column, const char *text, size_t length, bool isNull)
{
    if (column < kTextColumns) {
        plain.texts[size_t(column)].emplace_back(isNull ? "" : std::string(text, length));
        plain.bytes += double(length);
    } else {
        plain.numbers[size_t(column - kTextColumns)].push_back(isNull ? 0.0 : std::strtod(text, nullptr));
        plain.bytes += 8;
    }
}

Plain plainVectors()
{
    Plain plain;
    plain.texts.resize(kTextColumns);
    plain.numbers.resize(8 - kTextColumns);
    return plain;
}

// The engine's limit: SQLite's C API into vectors.
Measure bareSqlite(const QString &path, int rows)
{
    Measure m;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, selectSql(rows).toUtf8().constData(), -1, &stmt, nullptr);
    Plain plain = plainVectors();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 8; ++c) {
            const bool isNull = sqlite3_column_type(stmt, c) == SQLITE_NULL;
            if (c < kTextColumns) {
                keep(plain, c, reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                     size_t(sqlite3_column_bytes(stmt, c)), isNull);
            } else {
                plain.numbers[size_t(c - kTextColumns)].push_back(sqlite3_column_double(stmt, c));
                plain.bytes += 8;
            }
        }
        ++m.rows;
    }
    sqlite3_finalize(stmt);
    m.seconds = double(timer.nsecsElapsed()) / 1e9;
    m.peakKb = peakKb() - before;
    m.valueMb = plain.bytes / 1e6;
    sqlite3_close_v2(db);
    return m;
}

// The engine's limit: libpq's result into vectors.
Measure barePostgres(const QString &uri, int rows)
{
    Measure m;
    PGconn *conn = PQconnectdb(uri.toUtf8().constData());
    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    PGresult *result = PQexec(conn, selectSql(rows).toUtf8().constData());
    Plain plain = plainVectors();
    const int n = PQntuples(result);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < 8; ++c)
            keep(plain, c, PQgetvalue(result, r, c), size_t(PQgetlength(result, r, c)), PQgetisnull(result, r, c));
    }
    m.rows = n;
    PQclear(result);
    m.seconds = double(timer.nsecsElapsed()) / 1e9;
    m.peakKb = peakKb() - before;
    m.valueMb = plain.bytes / 1e6;
    PQfinish(conn);
    return m;
}

bool connect(const QString &dsn)
{
    QString error;
    g_oraDatabase = platform::db::Database::open(dsn, QString(), QString(), QString(), &error);
    if (!g_oraDatabase)
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(dsn), qPrintable(error));
    return bool(g_oraDatabase);
}

Measure layer(const QString &dsn, int rows)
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

template <typename Body> Measure best(int runs, Body body)
{
    Measure bestRun;
    for (int i = 0; i < runs; ++i) {
        const Measure m = inChild(body);
        if (i == 0 || m.seconds < bestRun.seconds)
            bestRun = m;
    }
    return bestRun;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    auto option = [&args](const QString &name, const QString &fallback) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
    };
    const QString dsn = option(u"--dsn"_s, QString());
    const int rows = option(u"--rows"_s, u"1000000"_s).toInt();
    const int runs = option(u"--runs"_s, u"3"_s).toInt();
    if (dsn.isEmpty()) {
        std::fprintf(stderr, "usage: bench_db_select --dsn sqlite:<file>|postgresql://... [--rows N] [--runs K]\n");
        return 2;
    }
    const bool sqlite = dsn.startsWith(u"sqlite:"_s);

    const Measure bare = best(runs, [&] { return sqlite ? bareSqlite(dsn.mid(7), rows) : barePostgres(dsn, rows); });
    const Measure ours = best(runs, [&] { return layer(dsn, rows); });
    std::printf("%s, %ld rows of 8 columns, values %.1f MB\n", sqlite ? "SQLite" : "PostgreSQL", bare.rows, bare.valueMb);
    std::printf("bare loop:     %.3f s, peak %.1f MB\n", bare.seconds, bare.peakKb / 1024.0);
    std::printf("LIB_DB_Select: %.3f s, peak %.1f MB (%ld rows)\n", ours.seconds, ours.peakKb / 1024.0, ours.rows);
    std::printf("time ratio %.2f (target <= 1.5), memory / values %.2f (target <= 2), memory / bare loop %.2f\n",
                ours.seconds / bare.seconds, ours.peakKb / 1024.0 / (bare.valueMb * 1e6 / 1048576.0),
                double(ours.peakKb) / double(bare.peakKb));
    std::fflush(stdout);
    if (fork() == 0) {
        rewriteShare(dsn);
        std::fflush(stdout);
        _exit(0);
    }
    wait(nullptr);
    return 0;
}
