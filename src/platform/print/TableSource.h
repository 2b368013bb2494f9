#pragma once

// A table as the page layout sees it: columns and rows of known size in twips, and a painter
// for a band of rows and columns. The layout places bands of rows on pages; it never splits a
// row, and it repeats the heading rows at the top of every page the table continues on. A
// table wider than the page continues its columns on further pages, each with the heading
// columns in front. Where a page starts inside a group of rows whose names stand in the
// group's first row only, its first row shows the group's names again.

class QPainter;
class QRectF;

namespace platform::print {

// Sizes must stay as they are while a document laid out with the table is shown or printed.
class TableSource
{
public:
    virtual ~TableSource() = default;

    virtual int columnCount() const = 0;
    virtual double columnWidth(int column) const = 0;
    // Rows 0 to headingRowCount() - 1 are the heading rows; the rest are body rows.
    virtual int headingRowCount() const = 0;
    // Columns 0 to headingColumnCount() - 1 stand in front of every band of columns.
    virtual int headingColumnCount() const { return 0; }
    virtual int rowCount() const = 0;
    virtual double rowHeight(int row) const = 0;

    // Paints rows first to last and columns firstColumn to lastColumn (all inclusive) into
    // target, whose height is the sum of the rows' heights and whose width that of the
    // columns. The painter is in twips (see TwipsText.h: fonts through twipsFont).
    virtual void paintRows(QPainter &painter, const QRectF &target, int first, int last, int firstColumn,
                           int lastColumn) const = 0;

    // Of a body cell left empty because it belongs to a group of rows whose text in the column
    // stands in the group's first row only (as a report shows a merged or spanned cell):
    // that first row. Otherwise, and by default, row itself.
    virtual int groupRow(int row, int /*column*/) const { return row; }
    // Paints the cell with its text and lines into target, whatever the height of its own row:
    // a group's cell over the first row of a page that continues the group. Only called for
    // the rows groupRow names.
    virtual void paintCellInto(QPainter &painter, const QRectF &target, int row, int column) const;
};

// Sum of the widths of columns first to end - 1; of all columns by default.
double tableWidth(const TableSource &table, int first = 0, int end = -1);

} // namespace platform::print
