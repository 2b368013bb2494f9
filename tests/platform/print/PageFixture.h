#pragma once

// Tables and pages of known sizes for the tests of the page layout and the page view.

#include "platform/print/PageSettings.h"
#include "platform/print/TableSource.h"

#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

namespace platform::print::test {

// A table of given row heights that records which bands it was asked to paint.
class FixedTable final : public TableSource
{
public:
    struct Band
    {
        int first;
        int last;
        QRectF target;
        int firstColumn = 0;
        int lastColumn = 1;
        // The painter's scale and its device's resolution, which a grid measures by.
        double pixelsPerTwip = 0;
        int deviceDpi = 0;
    };

    FixedTable(double headingHeight, QList<double> bodyHeights, QList<double> widths = {3000, 3000},
               int headingColumns = 0)
        : m_widths(std::move(widths)), m_headingColumns(headingColumns)
    {
        m_heights.append(headingHeight);
        m_heights.append(bodyHeights);
    }

    int columnCount() const override { return int(m_widths.size()); }
    double columnWidth(int column) const override { return m_widths[column]; }
    int headingRowCount() const override { return 1; }
    int headingColumnCount() const override { return m_headingColumns; }
    int rowCount() const override { return int(m_heights.size()); }
    double rowHeight(int row) const override { return m_heights[row]; }
    void paintRows(QPainter &painter, const QRectF &target, int first, int last, int firstColumn,
                   int lastColumn) const override
    {
        bands.append({first, last, target, firstColumn, lastColumn, painter.worldTransform().m11(),
                      painter.device()->logicalDpiX()});
    }
    int groupRow(int row, int column) const override { return groups.value({row, column}, row); }
    void paintCellInto(QPainter &, const QRectF &target, int row, int column) const override
    {
        cells.append({row, column, target});
    }

    // By (row, column), the first row of the group the cell continues.
    QHash<std::pair<int, int>, int> groups;
    struct Cell
    {
        int row;
        int column;
        QRectF target;
    };
    mutable QList<Band> bands;
    mutable QList<Cell> cells;

private:
    QList<double> m_heights;
    QList<double> m_widths;
    int m_headingColumns;
};

// 600 x 800 points: 12000 x 16000 twips.
inline PageSettings testPage(QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    PageSettings page;
    page.paper = QPageSize(QSizeF(600, 800), QPageSize::Point);
    page.orientation = orientation;
    page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = 1000;
    return page;
}

inline QList<double> rows(int count, double height)
{
    return QList<double>(count, height);
}

} // namespace platform::print::test
