#include "platform/print/TableSource.h"

namespace platform::print {

double tableWidth(const TableSource &table)
{
    double width = 0;
    for (int c = 0; c < table.columnCount(); ++c)
        width += table.columnWidth(c);
    return width;
}

} // namespace platform::print
