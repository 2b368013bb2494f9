#pragma once

// The widths that keep a result whole: every column at least as wide as its heading and its
// widest cell, none narrowed, none wider than the window can show; and the window that grows
// to show them and the rows. Where the room ends, the grid scrolls.

class QWidget;

namespace platform {

class GridWidget;
class OutlineGrid;
class SheetGrid;

// The widest, in pixels, that the grid's cell area gets: as it is, and wider by the room its
// window has to grow into in the client area (or on the screen) it stands in; for a grid not
// shown yet, that room's width. No fitted column is wider, so that a column of long texts never
// takes more than the window can show, and its cells end in the mark.
int widestCellArea(const GridWidget &grid);

// The width, in column units, that shows the column's heading and its widest text on the
// addressed sheet.
double contentsWidth(const SheetGrid &grid, int col);
// The width, in column units, that a fit gives the column: its contents' width, as far as the
// widest cell area.
double fittedWidth(const SheetGrid &grid, int col);
// Every sheet, each column as far as the widest cell area, the room left shared where it does
// not hold what every column lacks; the row-number column too, hidden
// columns left as they are.
void widenColumnsToContents(SheetGrid &grid);
// Has every later fit of the grid keep its columns from `first` on, the figures that stand
// last, within the widest cell area: the shown columns before them give up width, widest
// first and none below its heading, and a text so cut ends in the mark, its tooltip whole.
void keepLastColumnsInView(SheetGrid &grid, int first);
// Every row, the fixed ones included.
void widenColumnsToContents(OutlineGrid &grid);
// Every sheet grid of the window that shows with it, as a report window's run ends.
void widenResultColumns(QWidget &window);
// Grows the window (its frame in the main window's client area, or the window itself) by what
// its grids lack to show every row and column whole, as far as the client area or the screen
// has room, and keeps it inside. It narrows or lowers the window only to give back what an
// earlier call grew it by, as far as its grids leave that unused, and never once the window
// has been resized since. A maximised window stays as it is; a window of its own that is not
// on screen yet grows as it first paints, framed by then.
void growToShowResult(QWidget &window);

} // namespace platform
