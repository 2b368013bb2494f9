#include "print/GridTable.h"

#include <QPainter>

GridTable::GridTable(const platform::OutlineGrid &grid) : m_grid(grid), m_layout(grid.printLayout())
{
}

void GridTable::paintRows(QPainter &painter, const QRectF &target, int first, int last) const
{
    // The grid paints in device pixels; the page layout hands over a painter in twips.
    const QRectF onDevice = painter.worldTransform().mapRect(target);
    painter.save();
    painter.resetTransform();
    m_grid.renderRows(painter, onDevice, m_layout.rows[std::size_t(first)].index,
                      m_layout.rows[std::size_t(last)].index, false);
    painter.restore();
}
