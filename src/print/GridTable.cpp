#include "print/GridTable.h"

#include <QPainter>

GridTable::GridTable(const platform::OutlineGrid &grid, int headingCols) : m_grid(grid), m_layout(grid.printLayout())
{
    while (m_headingCols < columnCount() && m_layout.cols[std::size_t(m_headingCols)].index < headingCols)
        ++m_headingCols;
}

void GridTable::paintRows(QPainter &painter, const QRectF &target, int first, int last, int firstColumn,
                          int lastColumn) const
{
    // The grid paints in device pixels; the page layout hands over a painter in twips.
    const QRectF onDevice = painter.worldTransform().mapRect(target);
    painter.save();
    painter.resetTransform();
    m_grid.renderRows(painter, onDevice, m_layout.rows[std::size_t(first)].index,
                      m_layout.rows[std::size_t(last)].index, false, m_layout.cols[std::size_t(firstColumn)].index,
                      m_layout.cols[std::size_t(lastColumn)].index);
    painter.restore();
}
