#pragma once

// The width a column's heading needs, for the column fits of the result grids.

namespace platform {

class SheetGrid;

// Width of the column's heading (row 0 of the addressed sheet) as drawn, in column units,
// its widest line for a heading of several lines.
double headingWidth(const SheetGrid &grid, int col);

} // namespace platform
