#pragma once
// The preview's table as the page layout prints it: its visible rows and columns as shown,
// the visible fixed rows as headings repeated on every page, and the grid's first columns as
// headings repeated in front of every band of columns. A row's leading cells left empty under
// texts continue them, as a report shows a group's names in its first row only; a page that
// starts in such a row shows them again.
#include "platform/grid/OutlineGrid.h"
#include "platform/print/TableSource.h"

#include <vector>

class GridTable final : public platform::print::TableSource
{
public:
    // The grid must outlive the table and keep its sizes and texts while the table is printed.
    // Grid columns 0 to headingCols - 1 are the heading columns.
    GridTable(const platform::OutlineGrid &grid, int headingCols);

    int columnCount() const override { return int(m_layout.cols.size()); }
    double columnWidth(int column) const override { return m_layout.cols[std::size_t(column)].twips; }
    int headingRowCount() const override { return m_layout.fixedRows; }
    int headingColumnCount() const override { return m_headingCols; }
    int rowCount() const override { return int(m_layout.rows.size()); }
    double rowHeight(int row) const override { return m_layout.rows[std::size_t(row)].twips; }
    void paintRows(QPainter &painter, const QRectF &target, int first, int last, int firstColumn,
                   int lastColumn) const override;
    int groupRow(int row, int column) const override;
    void paintCellInto(QPainter &painter, const QRectF &target, int row, int column) const override;

private:
    QString text(int row, int column) const;
    // The first column after the fixed ones (the row numbers).
    int firstDataColumn() const;
    void countLeadingCells() const;

    const platform::OutlineGrid &m_grid;
    platform::GridPrintLayout m_layout;
    int m_headingCols = 0; // of the visible columns
    // By body row, how many cells from the first data column on continue the texts above;
    // counted when first asked.
    mutable std::vector<int> m_leading;
};
