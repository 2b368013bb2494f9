#pragma once

// What the benchmarks over the large demo library share: their output, the timing of one
// way of counting and the comparison of a program's counting with a baseline statement.

#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace bench {

// The offscreen platform unless one is set: a bench runs the windows' code without a screen.
inline void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The options every bench takes: the library and the number of timed rounds.
struct LibraryOptions
{
    QCommandLineOption dsn{QStringLiteral("dsn"), QStringLiteral("sqlite:<file> or postgresql://..."),
                           QStringLiteral("dsn")};
    QCommandLineOption runs;
};

inline LibraryOptions addLibraryOptions(QCommandLineParser &parser, const QString &defaultRuns)
{
    LibraryOptions options{.runs = QCommandLineOption(QStringLiteral("runs"), QStringLiteral("timed rounds"),
                                                      QStringLiteral("n"), defaultRuns)};
    parser.addHelpOption();
    parser.addOptions({options.dsn, options.runs});
    return options;
}

inline QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The first of the rows that the others lack, after the label.
inline void printFirstMissing(const QString &label, const QStringList &rows, const QStringList &others)
{
    for (const QString &row : rows) {
        if (!others.contains(row)) {
            out() << "  " << label << ": " << row << Qt::endl;
            return;
        }
    }
}

// The best time in milliseconds of runs timed runs after one untimed run that warms the
// caches; -1 as soon as a run fails.
inline double bestOf(int runs, const std::function<bool()> &work)
{
    double best = 1e100;
    for (int r = 0; r <= runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        if (!work())
            return -1;
        if (r > 0)
            best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

struct Timing
{
    double median = -1;
    double low = -1;
    double high = -1;
    QList<double> rounds; // in the order they ran
};

inline Timing timingOf(const QList<double> &rounds)
{
    if (rounds.isEmpty())
        return {};
    QList<double> times = rounds;
    std::sort(times.begin(), times.end());
    const qsizetype n = times.size();
    return {n % 2 ? times.at(n / 2) : (times.at(n / 2 - 1) + times.at(n / 2)) / 2, times.first(), times.last(), rounds};
}

// A warm-up round of both ways, then rounds that alternate which way runs first, so that
// neither always meets the caches the other left; false when a way fails.
inline bool timeBoth(int runs, const std::function<bool()> &program, const std::function<bool()> &baseline,
              Timing &programTiming, Timing &baselineTiming)
{
    QList<double> programTimes, baselineTimes;
    const auto timed = [](const std::function<bool()> &work, QList<double> *times) {
        QElapsedTimer timer;
        timer.start();
        if (!work())
            return false;
        if (times)
            times->append(double(timer.nsecsElapsed()) / 1e6);
        return true;
    };
    for (int r = 0; r <= runs; ++r) {
        QList<double> *p = r > 0 ? &programTimes : nullptr;
        QList<double> *b = r > 0 ? &baselineTimes : nullptr;
        const bool ok = r % 2 ? timed(program, p) && timed(baseline, b) : timed(baseline, b) && timed(program, p);
        if (!ok)
            return false;
    }
    programTiming = timingOf(programTimes);
    baselineTiming = timingOf(baselineTimes);
    return true;
}

// Times both ways (timeBoth), compares the rows they give and prints one line: the rows,
// whether they are equal, the median and range of each way and the ratio of the medians, with
// the first rows of both when they differ; the timings go to the given places. False when a
// way failed or the rows differ.
inline bool compareWays(const QString &name, int runs, const std::function<bool(QStringList &rows)> &program,
                        const std::function<bool(QStringList &rows)> &baseline, Timing *programTiming = nullptr,
                        Timing *baselineTiming = nullptr)
{
    QStringList programRows, baselineRows;
    Timing p, b;
    const bool ran = timeBoth(
        runs,
        [&] {
            programRows.clear();
            return program(programRows);
        },
        [&] {
            baselineRows.clear();
            return baseline(baselineRows);
        },
        p, b);
    const bool equal = ran && programRows == baselineRows;
    if (ran && !equal) { // the first row of each side that the other lacks
        printFirstMissing(QStringLiteral("program only"), programRows, baselineRows);
        printFirstMissing(QStringLiteral("baseline only"), baselineRows, programRows);
    }
    out() << name << ": " << programRows.size() << " rows, " << (equal ? "equal" : "DIFFERENT") << ", median of "
          << runs << " (range): program " << p.median << " ms (" << p.low << "-" << p.high << "), baseline "
          << b.median << " ms (" << b.low << "-" << b.high << "), ratio " << (b.median > 0 ? p.median / b.median : 0)
          << Qt::endl;
    if (ran) { // each round's ratio, the two ways having run back to back
        out() << "  " << name << " rounds:";
        for (qsizetype r = 0; r < p.rounds.size() && r < b.rounds.size(); ++r)
            out() << ' ' << QString::number(b.rounds.at(r) > 0 ? p.rounds.at(r) / b.rounds.at(r) : 0, 'f', 2);
        out() << Qt::endl;
    }
    if (programTiming)
        *programTiming = p;
    if (baselineTiming)
        *baselineTiming = b;
    return equal;
}

// A baseline of one statement for compareWays: its rows as convert gives them; a failure is
// reported.
inline std::function<bool(QStringList &rows)> statementRows(const QString &sql,
                                                            const std::function<QStringList(const QueryResult &)> &convert)
{
    return [sql, convert](QStringList &rows) {
        QueryResult result;
        g_strSQL = sql; // named in the error report
        if (LIB_DB_Select(g_strSQL, result) < 0) {
            LIB_ShowError();
            return false;
        }
        rows = convert(result);
        return true;
    };
}

// Compares each case (all, or only case number `only` from 1) with its baseline statement
// through compareWays; rowsOf(test, result) makes the baseline's rows. A case has a name, a
// program filling its rows and a baseline statement. True when every case gave equal rows.
template <typename Case, typename RowsOf>
bool compareCases(const QList<Case> &cases, int only, int runs, RowsOf rowsOf)
{
    bool allEqual = true;
    for (qsizetype n = 0; n < cases.size(); ++n) {
        if (only > 0 && only != n + 1)
            continue;
        const Case &test = cases.at(n);
        const bool equal = compareWays(test.name, runs, test.program, statementRows(test.baseline, [&](const QueryResult &result) {
                                           return rowsOf(test, result);
                                       }));
        allEqual = allEqual && equal;
    }
    return allEqual;
}

} // namespace bench
