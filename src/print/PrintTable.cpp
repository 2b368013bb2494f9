#include "print/PrintTable.h"

void PrintData::resize(int lastCol, int lastRow)
{
    m_rows = lastRow + 1;
    m_cells.assign(std::size_t(lastCol + 1) * std::size_t(m_rows), QVariant());
}
