#pragma once

// The chart control of the chart windows: a bar, line, pie or area chart of the chart data
// with a value label on every point, flat or in the 3D look, where a depth extrusion seen
// from the elevation and rotation angles is painted behind the flat shapes.

#include "charts/ChartData.h"

#include <QChartView>

class QChart;

namespace charts {

class ChartCanvas final : public QChartView
{
    Q_OBJECT

public:
    explicit ChartCanvas(QWidget *parent = nullptr);

    void setChartData(const ChartData &data);
    const ChartData &chartData() const { return m_data; }

    ChartType chartType() const { return m_type; }
    void setChartType(ChartType type);

    // 0 flat, 10 in the 3D look.
    int depth() const { return m_depth; }
    void setDepth(int depth);
    int elevation() const { return m_elevation; }
    int rotation() const { return m_rotation; }
    void setView3D(int elevation, int rotation);

    // The chart as it is shown.
    QImage picture();

    // The value label of every drawn point, where it is placed in the chart.
    struct ValueLabel
    {
        QPointF point;
        QString text;
        int anchor;
    };
    QList<ValueLabel> valueLabels() const;
    // The boxes the value labels are drawn in, in the order of valueLabels(): each at its
    // point, moved away from it as far as needed to overlap neither a bar nor an earlier box.
    QList<QRectF> valueLabelBoxes() const;

    // Where the bar of the series at the point is drawn (bar charts).
    QRectF barRect(int series, int point) const;

    // The colour of the index-th slice or series without a colour of its own: no two of the
    // first 256 are alike.
    static QColor distinctColor(int index);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    void rebuild();
    void layoutPies();
    QColor seriesColor(int index) const;
    QPointF extrusion() const;
    void paintExtrusion(QPainter &painter) const;

    QChart *m_chart;
    ChartData m_data;
    ChartType m_type = ChartType::Bar;
    int m_depth = 0;
    int m_elevation = 10;
    int m_rotation = 20;
};

} // namespace charts
