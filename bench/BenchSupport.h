#pragma once

// What the benchmarks over the large demo library share: their output and the timing of one
// way of counting.

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace bench {

inline QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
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

} // namespace bench
