#include "reports/common/ReportGrid.h"

#include "platform/grid/SheetGrid.h"

#include <algorithm>

namespace reports {

void fitColumns(platform::SheetGrid &grid, const QList<int> &columns, double maxUnits)
{
    for (int col : columns)
        grid.setColWidth(col, std::clamp(grid.widestTextWidth(col) + 1, grid.colWidth(col), std::max(maxUnits, grid.colWidth(col))));
}

} // namespace reports
