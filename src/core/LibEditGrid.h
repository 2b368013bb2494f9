#pragma once

// The grid helpers the windows share: one-cell editor grids for search terms and the fitting
// of a result grid's column widths to their texts.

namespace platform {
class OutlineGrid;
class SheetGrid;
} // namespace platform

// Makes the grid a one-cell text editor in the user's font: only the cell at row 1, column 1
// shows, as tall as the grid, editable by keyboard and mouse, no highlight, focus rectangle or
// scroll bars, at most g_iIdxContMaxLen characters.
void LIB_InitEditGrid(platform::OutlineGrid &grid);
// The same in the user's font name at 12 points, the grid's bold flag left as it is.
void LIB_InitEditGridLarge(platform::OutlineGrid &grid);

// Fits the widths of the columns first to last (0: to the last column) to their widest text,
// the heading included, as far as the widest cell area (platform::fittedWidth).
void LIB_SpreadAutoFitCols(platform::SheetGrid &grid, int firstCol, int lastCol = 0);
