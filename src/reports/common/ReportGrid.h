#pragma once

// Column widths of a result grid after a run: each listed column as wide as its widest text
// (never narrower than at design, never wider than maxUnits).

#include <QList>

namespace platform {
class SheetGrid;
}

namespace reports {

void fitColumns(platform::SheetGrid &grid, const QList<int> &columns, double maxUnits = 40);

} // namespace reports
