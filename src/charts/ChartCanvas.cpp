/*
 * Draws bar, line, area and pie charts with Qt Charts and adds a painted 3D look, value labels and
 * a legend caption. New data or a new type goes through rebuild, which discards the series and
 * axes and creates them afresh; depth and view angles just repaint. When painting, drawBackground
 * puts the extrusion under the chart's own items, and drawForeground puts the caption, pie names
 * and labels over them. Both work out their places from the chart's current plot area and series,
 * so the order of the chart's series has to match that of m_data.series.
 */
#include "charts/ChartCanvas.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QtMath>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace charts {
namespace {

// &HFFF8F0 and &HE1E4FF in the chart's blue-green-red order
const QColor BackColor(240, 248, 255);
const QColor LabelBackColor(255, 228, 225);
// barRect computes with the same width that rebuild gives to the bar series; if the two differed,
// extrusion and labels would stand beside the bars.
constexpr qreal BarWidth = 0.5; // of a category, Qt's grouped-bar default
// Largest diameter of a pie as a share of the plot's shorter side; layoutPies goes below it when
// several pies stand side by side.
constexpr qreal PieShare = 0.85;
constexpr int LabelPadding = 2;

// Serves for measuring as well as for drawing, so a size changed in one place has to change in the
// other.
QFont chartFont(int pointSize, bool bold)
{
    QFont font;
    // The system's font first; Linux desktops fall back to a CJK font of their own.
    font.setFamilies({u"宋体"_s, u"SimSun"_s, u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s,
                      u"WenQuanYi Zen Hei"_s, u"WenQuanYi Micro Hei"_s});
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

const QString LegendText = u" 图例 "_s;

} // namespace

ChartCanvas::ChartCanvas(QWidget *parent)
    : QChartView(parent)
    , m_chart(new QChart)
{
    // The view takes ownership of the chart, so m_chart needs no delete.
    setChart(m_chart);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(BackColor);
    // Backgrounds are painted by the view, under the extrusion of the 3D look.
    m_chart->setBackgroundVisible(false);
    m_chart->setPlotAreaBackgroundVisible(false);
    m_chart->setTitleFont(chartFont(12, true));
    QLegend *legend = m_chart->legend();
    legend->setAlignment(Qt::AlignRight);
    legend->setFont(chartFont(10, false));
    legend->setBackgroundVisible(true);
    legend->setBrush(BackColor);
    legend->setPen(QPen(Qt::black, 1));
    // Keeps a strip free above the legend's entries, one text line plus 4 pixels high, into which
    // drawForeground writes the caption.
    const int captionHeight = QFontMetrics(chartFont(10, false)).height() + 4;
    legend->setContentsMargins(4, captionHeight, 4, 4);
    // Pie sizes and the painted extras depend on the plot area, which changes with the window, the
    // title and the legend.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        layoutPies();
        viewport()->update();
    });
    rebuild();
}

void ChartCanvas::setChartData(const ChartData &data)
{
    // Each series must hold at least as many values as there are point labels, since rebuild and
    // paintExtrusion index the values by label.
    m_data = data;
    rebuild();
}

void ChartCanvas::setChartType(ChartType type)
{
    m_type = type;
    rebuild();
}

void ChartCanvas::setDepth(int depth)
{
    // The depth affects nothing but the painted extrusion, so the series can stay. At 0 or less
    // drawBackground leaves the extrusion out.
    m_depth = depth;
    viewport()->update();
}

void ChartCanvas::setView3D(int elevation, int rotation)
{
    // Both are degrees, and extrusion uses just their sum: 10 and 20 look the same as 20 and 10.
    m_elevation = elevation;
    m_rotation = rotation;
    viewport()->update();
}

QImage ChartCanvas::picture()
{
    // the chart lays out its changes on a later turn of the event loop: take them first
    QCoreApplication::sendPostedEvents();
    return grab().toImage();
}

QColor ChartCanvas::seriesColor(int index) const
{
    // A colour of the series' own wins; otherwise its position picks one from the fixed list.
    if (index < m_data.series.size() && m_data.series.at(index).color)
        return *m_data.series.at(index).color;
    return distinctColor(index);
}

QColor ChartCanvas::distinctColor(int index)
{
    // the first eight as the chart windows have always drawn them; the further ones walk
    // round the hue circle by the golden angle in three strengths, each kept only when it
    // stands clearly apart from every colour before it
    static const QList<QColor> colors = [] {
        QList<QColor> list = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53), QColor(0xf6, 0xa6, 0x25),
                              QColor(0x6d, 0x5f, 0xd5), QColor(0xbf, 0x59, 0x3e), QColor(0x2f, 0xb5, 0xa5),
                              QColor(0xe0, 0x5c, 0x8a), QColor(0x8c, 0x8c, 0x8c)};
        static const int saturation[] = {200, 140, 230};
        static const int value[] = {225, 190, 150};
        // Distance is the sum of the differences in red, green and blue. The first two colours,
        // (32, 159, 223) and (153, 202, 83), are 121 + 43 + 140 = 304 apart, well over the 90
        // asked for at the start.
        const auto apart = [&list](const QColor &candidate, int least) {
            for (const QColor &c : std::as_const(list)) {
                const int distance = std::abs(c.red() - candidate.red()) + std::abs(c.green() - candidate.green())
                    + std::abs(c.blue() - candidate.blue());
                if (distance < least)
                    return false;
            }
            return true;
        };
        for (int k = 0, least = 90; list.size() < 256; ++k) {
            // The hues run 15, 153, 290, 68 and so on. The brightness changes with each try and
            // the saturation after every third, so their nine combinations repeat after nine
            // tries.
            const int hue = int(std::lround(15 + k * 137.508)) % 360;
            const QColor candidate = QColor::fromHsv(hue, saturation[(k / 3) % 3], value[k % 3]);
            if (apart(candidate, least))
                list.append(candidate);
            // past a thousand tries the colours may stand closer
            if (k % 1000 == 999 && least > 10)
                least -= 10;
        }
        return list;
    }();
    // The list holds 256 colours and is built once; index 256 gives the first colour again.
    return colors.at(index % colors.size());
}

void ChartCanvas::rebuild()
{
    m_chart->removeAllSeries();
    const QList<QAbstractAxis *> axes = m_chart->axes();
    for (QAbstractAxis *axis : axes) {
        // removeAxis hands the axis back to the caller instead of deleting it, unlike
        // removeAllSeries, which deletes the series.
        m_chart->removeAxis(axis);
        delete axis;
    }
    m_chart->setTitle(m_data.title);
    const int points = m_data.pointLabels.size();

    if (m_type == ChartType::Pie) {
        for (int s = 0; s < m_data.series.size(); ++s) {
            auto *pie = new QPieSeries;
            pie->setName(m_data.series.at(s).name);
            for (int p = 0; p < points; ++p) {
                // A pie has no negative share, so a value below 0 becomes an empty slice. It is
                // still added, because valueLabels takes slice p for point p.
                QPieSlice *slice = pie->append(m_data.pointLabels.at(p),
                                               qMax(0.0, m_data.series.at(s).values.at(p)));
                // Coloured by point, not by series, so that the same point looks alike in every
                // pie and one set of legend entries serves them all.
                slice->setColor(distinctColor(p));
                slice->setBorderColor(Qt::white);
            }
            m_chart->addSeries(pie);
            // every pie has the same slices: the legend names them once
            if (s > 0) {
                // The legend has markers for a pie only after addSeries, so hiding them has to
                // come later.
                const QList<QLegendMarker *> markers = m_chart->legend()->markers(pie);
                for (QLegendMarker *marker : markers)
                    marker->setVisible(false);
            }
        }
        // Called directly, because a rebuild need not change the plot area and so may not trigger
        // the signal.
        layoutPies();
        viewport()->update();
        return;
    }

    // Starting both at 0 keeps the zero line in the range, on which bars and areas stand. Values
    // from 20 to 40 give 0 to 46 before rounding; with no values, or zeros alone, the range is 0
    // to 1.
    double low = 0;
    double high = 0;
    for (const ChartSeries &series : std::as_const(m_data.series)) {
        for (double value : series.values) {
            low = qMin(low, value);
            high = qMax(high, value);
        }
    }
    auto *axisX = new QBarCategoryAxis;
    axisX->append(m_data.pointLabels);
    axisX->setLabelsAngle(270);
    axisX->setLabelsFont(chartFont(9, false));
    auto *axisY = new QValueAxis;
    // room above the highest point for its value label
    axisY->setRange(low < 0 ? low * 1.15 : 0, high > 0 ? high * 1.15 : 1);
    // Rounds the range just set to even steps, so it has to follow setRange.
    axisY->applyNiceNumbers();
    axisY->setLabelFormat(u"%g"_s);
    // The axes must belong to the chart before a series can be attached to them below.
    m_chart->addAxis(axisX, Qt::AlignBottom);
    m_chart->addAxis(axisY, Qt::AlignLeft);

    if (m_type == ChartType::Bar) {
        // One bar series holds the sets of all data series, which is why barRect maps through the
        // chart's first series.
        auto *bars = new QBarSeries;
        bars->setBarWidth(BarWidth);
        for (int s = 0; s < m_data.series.size(); ++s) {
            auto *set = new QBarSet(m_data.series.at(s).name);
            for (double value : m_data.series.at(s).values)
                set->append(value);
            set->setColor(seriesColor(s));
            set->setBorderColor(seriesColor(s).darker(130));
            bars->append(set);
        }
        m_chart->addSeries(bars);
        bars->attachAxis(axisX);
        bars->attachAxis(axisY);
    } else {
        for (int s = 0; s < m_data.series.size(); ++s) {
            auto *line = new QLineSeries;
            line->setName(m_data.series.at(s).name);
            // The x value is the point's index, as the category axis centres category p at p.
            for (int p = 0; p < points; ++p)
                line->append(p, m_data.series.at(s).values.at(p));
            QAbstractSeries *shown = line;
            if (m_type == ChartType::Area) {
                auto *area = new QAreaSeries(line);
                area->setName(m_data.series.at(s).name);
                QColor fill = seriesColor(s);
                // Partly transparent, so that areas lying behind stay visible.
                fill.setAlpha(170);
                area->setBrush(fill);
                area->setPen(QPen(seriesColor(s).darker(130), 1));
                // The area goes into the chart in place of its line, so the chart still has one
                // series for each data series, in the same order.
                shown = area;
            } else {
                line->setPen(QPen(seriesColor(s), 2));
                line->setPointsVisible(true);
            }
            m_chart->addSeries(shown);
            shown->attachAxis(axisX);
            shown->attachAxis(axisY);
        }
    }
    viewport()->update();
}

void ChartCanvas::layoutPies()
{
    // The plot area's signal arrives for every chart type, but the cast below holds for pies
    // alone.
    if (m_type != ChartType::Pie)
        return;
    const QList<QAbstractSeries *> all = m_chart->series();
    const int count = int(all.size());
    const QRectF plot = m_chart->plotArea();
    // Also keeps the divisions below from dividing by zero.
    if (count == 0 || plot.isEmpty())
        return;
    // one pie beside the other, each as large as its share of the width allows
    const qreal shortSide = qMin(plot.width(), plot.height());
    // Pie size counts against the shorter side. On a plot of 600 by 300 a single pie gets 0.85;
    // three have 200 of width each and get 0.85 * 200 / 300 = 0.567, a diameter of 170.
    const qreal size = qMin(PieShare, PieShare * (plot.width() / count) / shortSide);
    for (int s = 0; s < count; ++s) {
        auto *pie = static_cast<QPieSeries *>(all.at(s));
        // Centres each pie in its column: three pies stand at 1/6, 1/2 and 5/6 of the width.
        pie->setHorizontalPosition((s + 0.5) / count);
        // A little above the middle, which leaves more room below for the rim and the pie's name.
        pie->setVerticalPosition(0.45);
        pie->setPieSize(size);
    }
}

QPointF ChartCanvas::extrusion() const
{
    // The depth axis recedes up and to the right at the elevation plus the rotation; depth
    // 10 is a fiftieth of the plot width.
    const qreal length = m_chart->plotArea().width() * m_depth / 500.0;
    const qreal angle = qDegreesToRadians(qreal(m_elevation + m_rotation));
    // The vertical part is negative because y grows downwards when painting. A length of 10 at 30
    // degrees gives about (8.7, -5).
    return {length * qCos(angle), -length * qSin(angle)};
}

QRectF ChartCanvas::barRect(int series, int point) const
{
    const QList<QAbstractSeries *> all = m_chart->series();
    if (all.isEmpty())
        return {};
    const int sets = int(m_data.series.size());
    // The bars of a point share BarWidth around its index. With two series, the second bar of
    // point 1 starts at 1 - 0.25 + 0.25 = 1.0 and ends at 1.25.
    const qreal left = point - BarWidth / 2 + series * BarWidth / sets;
    const qreal value = m_data.series.at(series).values.at(point);
    const QPointF top = m_chart->mapToPosition({left, value}, all.first());
    const QPointF bottom = m_chart->mapToPosition({left + BarWidth / sets, 0}, all.first());
    // A negative value puts the first corner below the second; normalized turns the rectangle
    // upright again.
    return QRectF(top, bottom).normalized();
}

QList<ChartCanvas::ValueLabel> ChartCanvas::valueLabels() const
{
    // Spots are listed series by series and point by point. valueLabelBoxes keeps this order, and
    // drawForeground pairs text and box by index.
    QList<ValueLabel> spots;
    const QList<QAbstractSeries *> all = m_chart->series();
    for (int s = 0; s < m_data.series.size(); ++s) {
        const ChartSeries &series = m_data.series.at(s);
        for (int p = 0; p < series.values.size(); ++p) {
            ValueLabel spot{{}, valueLabelText(series.values.at(p)), series.anchor};
            if (m_type == ChartType::Pie) {
                const auto *pie = static_cast<const QPieSeries *>(all.value(s));
                if (!pie || p >= pie->count())
                    continue;
                const QPieSlice *slice = pie->slices().at(p);
                const QRectF plot = m_chart->plotArea();
                const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(),
                                     plot.top() + plot.height() * pie->verticalPosition());
                // The pie size is a diameter, hence the half; 0.65 of the radius places the label
                // well inside its slice.
                const qreal radius =
                    qMin(plot.width(), plot.height()) / 2 * pie->pieSize() * 0.65;
                // The middle of the slice, in degrees clockwise from twelve o'clock, which is why
                // x takes the sine and y the negative cosine. A slice from 0 to 90 has its label
                // at 45, up and to the right.
                const qreal angle =
                    qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
                spot.point = centre + QPointF(radius * qSin(angle), -radius * qCos(angle));
                spot.anchor = 0;
            } else if (m_type == ChartType::Bar) {
                const QRectF bar = barRect(s, p);
                // The label belongs at the end of the bar away from zero, which is the lower edge
                // for a negative value.
                spot.point = QPointF(bar.center().x(), series.values.at(p) < 0 ? bar.bottom()
                                                                               : bar.top());
            } else if (!all.isEmpty()) {
                spot.point = m_chart->mapToPosition({qreal(p), series.values.at(p)}, all.first());
            }
            spots.append(spot);
        }
    }
    return spots;
}

QList<QRectF> ChartCanvas::valueLabelBoxes() const
{
    // Must be the font in which drawForeground writes the labels, or the texts would not fit their
    // boxes.
    const QFontMetricsF metrics(chartFont(9, false));
    // Filled for bar charts alone; in the other types labels give way just to one another.
    QList<QRectF> bars;
    if (m_type == ChartType::Bar && !m_chart->series().isEmpty()) {
        for (int s = 0; s < m_data.series.size(); ++s)
            for (int p = 0; p < m_data.series.at(s).values.size(); ++p)
                bars.append(barRect(s, p));
    }
    QList<QRectF> placed;
    // Moves the box off the bars and the labels placed before it, downwards or upwards.
    const auto giveWay = [&bars, &placed](QRectF &box, bool down) {
        // Moving off one obstacle can run into the next, so the search repeats, but at most once
        // more than there are obstacles: nine rounds for six bars and two labels. After that the
        // box stays where it is.
        for (int guard = 0; guard <= bars.size() + placed.size(); ++guard) {
            const QRectF *blocking = nullptr;
            for (const QList<QRectF> *others : {&bars, &placed}) {
                for (const QRectF &other : *others) {
                    if (other.intersects(box)) {
                        blocking = &other;
                        break;
                    }
                }
                if (blocking)
                    break;
            }
            if (!blocking)
                break;
            if (down)
                box.moveTop(blocking->bottom() + 1);
            else
                box.moveBottom(blocking->top() - 1);
        }
    };
    // The axis texts under the plot area (the point names) are never covered.
    const QRectF plot = m_chart->plotArea();
    // A pie has no axis texts, so its limit lies out of reach and the second placement below does
    // not happen.
    const qreal below = m_type == ChartType::Pie ? std::numeric_limits<qreal>::max() : plot.bottom();
    const QList<ValueLabel> spots = valueLabels();
    for (const ValueLabel &spot : spots) {
        const QSizeF size(metrics.horizontalAdvance(spot.text) + 2 * LabelPadding,
                          metrics.height() + LabelPadding);
        QRectF box(QPointF(spot.point.x() - size.width() / 2, 0), size);
        if (spot.anchor == AnchorAbove)
            box.moveBottom(spot.point.y() - 3);
        else if (spot.anchor == AnchorBelow)
            box.moveTop(spot.point.y() + 3);
        else
            box.moveTop(spot.point.y() - size.height() / 2);
        // a label below its point gives way downwards, any other upwards; one that would
        // reach the axis texts so stands above its point instead
        const bool down = spot.anchor == AnchorBelow;
        giveWay(box, down);
        if (box.bottom() > below) {
            // Starts again 3 pixels above the point, or above the plot's lower edge if the point
            // lies deeper, and from there moves upwards only.
            box.moveBottom(qMin(spot.point.y(), below) - 3);
            giveWay(box, false);
        }
        // Later labels avoid this one, so the first series gets the places nearest to its points.
        placed.append(box);
    }
    return placed;
}

void ChartCanvas::paintExtrusion(QPainter &painter) const
{
    const QPointF off = extrusion();
    const QList<QAbstractSeries *> all = m_chart->series();
    painter.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
    if (m_type == ChartType::Bar) {
        for (int s = 0; s < m_data.series.size(); ++s) {
            for (int p = 0; p < m_data.pointLabels.size(); ++p) {
                const QRectF bar = barRect(s, p);
                // Two faces make the depth: the right side darker, then the top lighter. The bar
                // itself is drawn by the chart afterwards, over their front edges.
                painter.setBrush(seriesColor(s).darker(150));
                painter.drawPolygon(QPolygonF({bar.topRight(), bar.topRight() + off,
                                               bar.bottomRight() + off, bar.bottomRight()}));
                painter.setBrush(seriesColor(s).lighter(115));
                painter.drawPolygon(QPolygonF({bar.topLeft(), bar.topLeft() + off,
                                               bar.topRight() + off, bar.topRight()}));
            }
        }
    } else if (m_type == ChartType::Pie) {
        // the rim under each pie: the slices repeated downwards, darker
        const QRectF plot = m_chart->plotArea();
        // An offset of (8.7, -5) gives a rim of 5 * 2 + 8.7 = 18.7 pixels.
        const qreal thickness = qAbs(off.y()) * 2 + qAbs(off.x());
        for (int s = 0; s < all.size(); ++s) {
            const auto *pie = static_cast<const QPieSeries *>(all.at(s));
            const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(),
                                 plot.top() + plot.height() * pie->verticalPosition());
            const qreal radius = qMin(plot.width(), plot.height()) / 2 * pie->pieSize();
            // Goes from the lowest copy up in steps of one pixel, so that higher copies cover
            // lower ones and the pie drawn later covers the topmost.
            for (qreal down = thickness; down > 0; down -= 1) {
                const QRectF box(centre.x() - radius, centre.y() - radius + down, 2 * radius,
                                 2 * radius);
                const QList<QPieSlice *> slices = pie->slices();
                for (QPieSlice *slice : slices) {
                    // Outlines would show as stripes across the stacked copies. drawPie counts
                    // sixteenths of a degree anticlockwise from three o'clock, so a slice from 0
                    // to 90 becomes start 1440 and span -1440.
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(slice->color().darker(150));
                    // Qt's pies start at twelve o'clock and run clockwise
                    painter.drawPie(box, int((90 - slice->startAngle()) * 16),
                                    int(-slice->angleSpan() * 16));
                }
            }
        }
    } else {
        for (int s = 0; s < m_data.series.size() && s < all.size(); ++s) {
            QList<QPointF> line;
            for (int p = 0; p < m_data.pointLabels.size(); ++p)
                line.append(m_chart->mapToPosition({qreal(p), m_data.series.at(s).values.at(p)},
                                                   all.at(s)));
            painter.setBrush(seriesColor(s).lighter(125));
            // One ribbon joins two neighbouring points; a single point has none.
            for (int p = 0; p + 1 < line.size(); ++p)
                painter.drawPolygon(QPolygonF(
                    {line.at(p), line.at(p + 1), line.at(p + 1) + off, line.at(p) + off}));
            // Closes the area at its right end with a side face from the last point down to the
            // zero line.
            if (m_type == ChartType::Area && !line.isEmpty()) {
                const QPointF base =
                    m_chart->mapToPosition({qreal(line.size() - 1), 0}, all.at(s));
                painter.setBrush(seriesColor(s).darker(150));
                painter.drawPolygon(
                    QPolygonF({line.last(), line.last() + off, base + off, base}));
            }
        }
    }
}

void ChartCanvas::drawBackground(QPainter *painter, const QRectF &rect)
{
    // Paints the background colour first; the extrusion would vanish under it otherwise.
    QChartView::drawBackground(painter, rect);
    if (m_depth <= 0 || m_data.pointLabels.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Plot area and mapped points are in the chart's coordinates, the painter in the scene's. The
    // shift is combined with the transform already set instead of replacing it.
    painter->setTransform(QTransform::fromTranslate(m_chart->pos().x(), m_chart->pos().y()),
                          true);
    paintExtrusion(*painter);
    painter->restore();
}

void ChartCanvas::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    painter->save();
    painter->setTransform(QTransform::fromTranslate(m_chart->pos().x(), m_chart->pos().y()),
                          true);
    const QRectF legend = m_chart->legend()->geometry();
    painter->setFont(chartFont(10, false));
    painter->setPen(Qt::black);
    painter->drawText(QRectF(legend.left(), legend.top() + 2, legend.width(),
                             QFontMetricsF(painter->font()).height()),
                      Qt::AlignHCenter | Qt::AlignTop, LegendText);

    if (m_type == ChartType::Pie) {
        // each pie is named for its series underneath it
        const QList<QAbstractSeries *> all = m_chart->series();
        const QRectF plot = m_chart->plotArea();
        for (const QAbstractSeries *series : all) {
            const auto *pie = static_cast<const QPieSeries *>(series);
            const qreal radius = qMin(plot.width(), plot.height()) / 2 * pie->pieSize();
            const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(),
                                 plot.top() + plot.height() * pie->verticalPosition());
            // Clears the rim below the pie: a radius of 85 and a vertical offset of -5 put the
            // name 85 + 15 + 6 = 106 pixels under the centre.
            const qreal below = radius + qAbs(extrusion().y()) * 3 + 6;
            painter->drawText(QRectF(centre.x() - radius, centre.y() + below, 2 * radius, 24),
                              Qt::AlignHCenter | Qt::AlignTop, pie->name());
        }
    }

    painter->setFont(chartFont(9, false));
    const QList<ValueLabel> spots = valueLabels();
    // Computed anew at each painting, so the boxes follow the current size of the plot.
    const QList<QRectF> boxes = valueLabelBoxes();
    for (qsizetype i = 0; i < spots.size() && i < boxes.size(); ++i) {
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(LabelBackColor);
        painter->drawRect(boxes.at(i));
        painter->drawText(boxes.at(i), Qt::AlignCenter, spots.at(i).text);
    }
    painter->restore();
}

} // namespace charts
