#pragma once

// A table as the page layout sees it: columns and rows of known size in twips, and a painter
// for a band of rows and columns. The layout places bands of rows on pages; it never splits a
// row, and it repeats the heading rows at the top of every page the table continues on. A
// table wider than the page continues its columns on further pages, each with the heading
// columns in front.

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
};

// Sum of the widths of columns first to end - 1; of all columns by default.
double tableWidth(const TableSource &table, int first = 0, int end = -1);

} // namespace platform::print
