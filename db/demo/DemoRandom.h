#pragma once

// The generator's random numbers: splitmix64, so that the same seed gives the same library
// on every machine and engine. Each area draws from its own stream, so that adding rows to
// one area leaves the others as they were.

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace db::demo {

class DemoRandom final
{
public:
    // stream: a constant of the area, mixed into the seed.
    DemoRandom(quint64 seed, quint64 stream) : m_state(seed * 0x9E3779B97F4A7C15ULL ^ stream) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double real() { return double(next() >> 11) * 0x1.0p-53; }
    // In [0, n); 0 when n is 0.
    int below(int n) { return n <= 0 ? 0 : int(real() * n); }
    // In [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(double probability) { return real() < probability; }

    // An index drawn by the weights (not all zero).
    int weighted(const std::vector<double> &weights)
    {
        double total = 0;
        for (double w : weights)
            total += w;
        double point = real() * total;
        for (size_t i = 0; i < weights.size(); ++i) {
            point -= weights[i];
            if (point < 0)
                return int(i);
        }
        return int(weights.size()) - 1;
    }

private:
    quint64 m_state;
};

// Cumulative weights for repeated weighted draws: draw() is a binary search.
class WeightedTable final
{
public:
    explicit WeightedTable(const std::vector<double> &weights)
    {
        m_cumulative.reserve(weights.size());
        double total = 0;
        for (double w : weights)
            m_cumulative.push_back(total += w);
    }
    double total() const { return m_cumulative.empty() ? 0 : m_cumulative.back(); }
    // The sum of the weights before index.
    double before(int index) const { return index <= 0 ? 0 : m_cumulative[size_t(index - 1)]; }
    // The index whose weight covers the point, for a point in [0, total()).
    int at(double point) const
    {
        const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), point);
        return int(std::min<qsizetype>(it - m_cumulative.begin(), qsizetype(m_cumulative.size()) - 1));
    }
    int draw(DemoRandom &random) const { return at(random.real() * total()); }
    // An index in [from, to) drawn by the weights there; from when they are all zero.
    int drawBetween(DemoRandom &random, int from, int to) const
    {
        const double low = before(from);
        const double high = before(to);
        return high <= low ? from : std::clamp(at(low + random.real() * (high - low)), from, to - 1);
    }

private:
    std::vector<double> m_cumulative;
};

} // namespace db::demo
