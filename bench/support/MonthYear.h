#pragma once

// The cost of a month's run against the year's, for the program and for the baseline, from
// the timings of compareWays.

#include "bench/BenchSupport.h"

#include <QString>

namespace bench {

// The statistics a --case value names ("4" or "4,8"); empty for all.
inline QList<int> chosenCases(const QString &value)
{
    QList<int> cases;
    for (const QString &n : value.split(u',', Qt::SkipEmptyParts))
        if (n.toInt() > 0)
            cases << n.toInt();
    return cases;
}

// Whether statistic n (from 1) is to run.
inline bool runsCase(const QList<int> &chosen, qsizetype n)
{
    return chosen.isEmpty() || chosen.contains(int(n));
}

// Printed only when both were timed.
inline void printMonthYear(const QString &name, const Timing &monthProgram, const Timing &yearProgram,
                           const Timing &monthBaseline, const Timing &yearBaseline)
{
    if (monthProgram.median <= 0 || yearProgram.median <= 0)
        return;
    const auto share = [](const Timing &month, const Timing &year) {
        return year.median > 0 ? month.median / year.median : 0;
    };
    out() << name << ": month/year program " << share(monthProgram, yearProgram) << " (1/"
          << 1 / std::max(share(monthProgram, yearProgram), 1e-9) << "), baseline " << share(monthBaseline, yearBaseline)
          << Qt::endl;
}

} // namespace bench
