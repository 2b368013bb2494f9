#include "platform/print/TableSource.h"

namespace platform::print {

void TableSource::paintCellInto(QPainter &, const QRectF &, int, int) const
{
    // A table without groups has no cell to paint again.
}

double tableWidth(const TableSource &table, int first, int end)
{
    if (end < 0)
        end = table.columnCount();
    double width = 0;
    for (int c = first; c < end; ++c)
        width += table.columnWidth(c);
    return width;
}

} // namespace platform::print
