#pragma once

// The widths that keep a result whole: every column at least as wide as its heading and its
// widest cell, none narrowed; and the window that grows to show them and the rows. Where the
// room ends, the grid scrolls.

class QWidget;

namespace platform {

class OutlineGrid;
class SheetGrid;

// The width, in column units, that shows the column's heading and its widest text on the
// addressed sheet.
double contentsWidth(const SheetGrid &grid, int col);
// Every sheet; the row-number column too, hidden columns left as they are.
void widenColumnsToContents(SheetGrid &grid);
// Every row, the fixed ones included.
void widenColumnsToContents(OutlineGrid &grid);
// Every sheet grid of the window that shows with it, as a report window's run ends.
void widenResultColumns(QWidget &window);
// Grows the window (its frame in the main window's client area, or the window itself) by what
// its grids lack to show every row and column whole, as far as the client area or the screen
// has room, and keeps it inside; never narrows or lowers it. A maximised window stays as it is;
// a window of its own that is not on screen yet grows as it first paints, framed by then.
void growToShowResult(QWidget &window);

} // namespace platform
