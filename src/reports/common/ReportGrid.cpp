/*
 * Prepares a result grid in two independent steps: one writes a row per template class, the other
 * widens columns to suit what they hold.
 */
#include "reports/common/ReportGrid.h"

#include "platform/grid/HeadingWidth.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/ReportConditions.h"

#include <algorithm>

namespace reports {

void fitColumns(platform::SheetGrid &grid, const QList<int> &columns, double maxUnits)
{
    for (int col : columns) {
        const double design = grid.colWidth(col);
        const double heading = platform::headingWidth(grid, col) + 1;
        // With a design width of 10, a heading of 8 and a text of 60, the limit 40 gives max(10,
        // 9, 40) = 40. A heading of 50 would give 51, as the limit applies to the text alone.
        const double text = std::min(grid.widestTextWidth(col) + 1, maxUnits);
        grid.setColWidth(col, std::max({design, heading, text}));
    }
}

void showClassRows(platform::SheetGrid &grid, const TemplateSets &sets)
{
    grid.setRedraw(false);
    // Passing through zero rows discards the rows of the earlier template before the new ones are
    // made.
    grid.setMaxRows(0);
    grid.setMaxRows(sets.classCount());
    for (int k = 1; k <= sets.classCount(); ++k) {
        grid.setText(1, k, sets.className(k));
        grid.setText(2, k, sets.classCode(k));
    }
    grid.setRedraw(true);
}

} // namespace reports
