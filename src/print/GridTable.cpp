/*
 * Presents the visible part of a grid as the table that the page layout prints. Every row and
 * column number handed in counts visible positions, and m_layout, taken once in the constructor,
 * turns it into the grid's own index before the grid paints or gives a text. Continued cells are
 * counted on the first question about them and kept, so later changes to the grid's texts go
 * unnoticed.
 */
#include "print/GridTable.h"

#include <QPainter>

GridTable::GridTable(const platform::OutlineGrid &grid, int headingCols) : m_grid(grid), m_layout(grid.printLayout())
{
    // Counts visible columns only: with headingCols 3 and grid column 0 hidden, grid columns 1 and
    // 2 remain and the count is 2.
    while (m_headingCols < columnCount() && m_layout.cols[std::size_t(m_headingCols)].index < headingCols)
        ++m_headingCols;
}

void GridTable::paintRows(QPainter &painter, const QRectF &target, int first, int last, int firstColumn,
                          int lastColumn) const
{
    // The grid paints in device pixels; the page layout hands over a painter in twips.
    const QRectF onDevice = painter.worldTransform().mapRect(target);
    painter.save();
    // The target is already mapped to device pixels; with the transform left on, it would be
    // applied twice.
    painter.resetTransform();
    m_grid.renderRows(painter, onDevice, m_layout.rows[std::size_t(first)].index,
                      m_layout.rows[std::size_t(last)].index, false, m_layout.cols[std::size_t(firstColumn)].index,
                      m_layout.cols[std::size_t(lastColumn)].index);
    painter.restore();
}

void GridTable::paintCellInto(QPainter &painter, const QRectF &target, int row, int column) const
{
    const QRectF onDevice = painter.worldTransform().mapRect(target);
    painter.save();
    painter.resetTransform();
    m_grid.renderCell(painter, onDevice, m_layout.rows[std::size_t(row)].index,
                      m_layout.cols[std::size_t(column)].index);
    painter.restore();
}

QString GridTable::text(int row, int column) const
{
    return m_grid.textMatrix(m_layout.rows[std::size_t(row)].index, m_layout.cols[std::size_t(column)].index);
}

int GridTable::firstDataColumn() const
{
    int column = 0;
    while (column < columnCount() && m_layout.cols[std::size_t(column)].index < m_grid.fixedCols())
        ++column;
    return column;
}

int GridTable::groupRow(int row, int column) const
{
    const int first = firstDataColumn();
    const int body = m_layout.fixedRows;
    // The first body row has nothing above it to continue, and heading rows and the columns before
    // the first data column never join a group.
    if (row <= body || column < first)
        return row;
    countLeadingCells();
    // With a leading count of 2, the first two data columns continue the texts above and the third
    // is the row's own.
    if (column - first >= m_leading[std::size_t(row - body)])
        return row;
    // The nearest row above that has a cell of its own in the column.
    for (int above = row - 1; above >= body; --above) {
        if (m_leading[std::size_t(above - body)] <= column - first)
            return above;
    }
    // Reached when the blank cells go up to the first body row: no text starts the group, so the
    // row stands for itself.
    return row;
}

// A row without a text of its own continues nothing.
void GridTable::countLeadingCells() const
{
    if (!m_leading.empty())
        return;
    const int first = firstDataColumn();
    m_leading.reserve(std::size_t(rowCount() - m_layout.fixedRows));
    for (int row = m_layout.fixedRows; row < rowCount(); ++row) {
        int column = first;
        while (column < columnCount() && text(row, column).isEmpty())
            ++column;
        m_leading.push_back(column < columnCount() ? column - first : 0);
    }
}
