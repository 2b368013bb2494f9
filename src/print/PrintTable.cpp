/*
 * Sizes and reads the print table, whose cells lie column after column in one vector; resizing
 * empties them all.
 */
#include "print/PrintTable.h"

void PrintData::resize(int lastCol, int lastRow)
{
    m_cols = lastCol + 1;
    m_rows = lastRow + 1;
    m_cells.assign(std::size_t(lastCol + 1) * std::size_t(m_rows), QVariant());
}

QVariant PrintData::value(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows)
        return {};
    return m_cells[index(col, row)];
}
