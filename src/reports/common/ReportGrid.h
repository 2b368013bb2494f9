#pragma once

// Column widths of a result grid: each listed column as wide as its heading and its widest
// text, never narrower than at design; a long text widens it up to maxUnits at most (the cell
// then shows the text cut with a mark and the whole of it as its tooltip), a heading always.

#include <QList>

namespace platform {
class SheetGrid;
}

namespace reports {

struct TemplateSets;

void fitColumns(platform::SheetGrid &grid, const QList<int> &columns, double maxUnits = 40);

// The rows of a template's classes: one per class, its name in column 1 and its code in
// column 2, as a window shows them when its template was chosen.
void showClassRows(platform::SheetGrid &grid, const TemplateSets &sets);

} // namespace reports
