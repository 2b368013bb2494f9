#pragma once

// What a chart window draws: the title, one label per point, and the series with their
// values and the anchor of their value labels. It is filled once from an analysis grid.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace charts {

// The chart types by the numbers the chart windows use for them.
enum class ChartType { Line = 1, Bar = 2, Pie = 3, Area = 5 };

// Where a value label sits relative to its point.
inline constexpr int AnchorAbove = 18;
inline constexpr int AnchorBelow = 17;

struct ChartSeries
{
    QString name;
    QList<double> values; // one per point
    int anchor = AnchorAbove;
    std::optional<QColor> color; // the series' own colour, when the window gives one
};

struct ChartData
{
    QString title;
    QStringList pointLabels;
    QList<ChartSeries> series;
};

// A value as its label shows it: plain decimal form, no trailing zeros, no grouping
// (1234, 12.5, -3).
QString valueLabelText(double value);

} // namespace charts
