#pragma once

// The cost of a month's run against the year's, for the program and for the baseline, from
// the timings of compareWays.

#include "bench/BenchSupport.h"

#include <QString>

namespace bench {

inline void printMonthYear(const QString &name, const Timing &monthProgram, const Timing &yearProgram,
                           const Timing &monthBaseline, const Timing &yearBaseline)
{
    const auto share = [](const Timing &month, const Timing &year) {
        return year.median > 0 ? month.median / year.median : 0;
    };
    out() << name << ": month/year program " << share(monthProgram, yearProgram) << " (1/"
          << 1 / std::max(share(monthProgram, yearProgram), 1e-9) << "), baseline " << share(monthBaseline, yearBaseline)
          << Qt::endl;
}

} // namespace bench
