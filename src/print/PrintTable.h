#pragma once
// The print hand-over: the table that a report copies into before it shows the print
// preview. Indexed (column, row): row 0 the headings, column 0 a row key that is never
// printed (a MARC record number where MARC columns may be added).
#include <QVariant>
#include <vector>

class PrintData final
{
public:
    // Columns 0 to lastCol and rows 0 to lastRow, every element empty.
    void resize(int lastCol, int lastRow);
    QVariant &operator()(int col, int row) { return m_cells[index(col, row)]; }
    const QVariant &operator()(int col, int row) const { return m_cells[index(col, row)]; }
    // An element outside the array reads as empty, so that a report that set an index
    // beyond its array shows empty cells instead of reading foreign memory.
    QVariant value(int col, int row) const;

private:
    std::size_t index(int col, int row) const { return std::size_t(col) * std::size_t(m_rows) + std::size_t(row); }
    std::vector<QVariant> m_cells;
    int m_cols = 0;
    int m_rows = 0;
};

inline PrintData g_vPrintData;
// Indexes of the last column and the last row in use; never below 0, never beyond the array.
inline qint32 g_lPrintCols = 0;
inline qint32 g_lPrintRows = 0;
