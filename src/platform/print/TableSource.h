#pragma once

// A table as the page layout sees it: columns and rows of known size in twips, and a painter
// for a band of rows. The layout places bands on pages; it never splits a row, and it repeats
// the heading rows at the top of every page the table continues on.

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
    virtual int rowCount() const = 0;
    virtual double rowHeight(int row) const = 0;

    // Paints rows first to last (inclusive) into target, whose height is the sum of their
    // heights. The painter is in twips (see TwipsText.h: fonts through twipsFont).
    virtual void paintRows(QPainter &painter, const QRectF &target, int first, int last) const = 0;
};

// Sum of the column widths.
double tableWidth(const TableSource &table);

} // namespace platform::print
