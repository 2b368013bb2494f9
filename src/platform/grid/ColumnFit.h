#pragma once

// The widths that keep a result whole: every column at least as wide as its heading and its
// widest cell, none narrowed. Where the columns are then wider than the grid, it scrolls.

class QWidget;

namespace platform {

class OutlineGrid;
class SheetGrid;

// Every sheet; the row-number column too, hidden columns left as they are.
void widenColumnsToContents(SheetGrid &grid);
// Every row, the fixed ones included.
void widenColumnsToContents(OutlineGrid &grid);
// Every sheet grid of the window that shows with it, as a report window's run ends.
void widenResultColumns(QWidget &window);
// Widens the window (its frame in the main window's client area, or the window itself) by
// what its sheet grids lack to show every column, as far as the client area or the screen
// has room, and keeps it inside; never narrows it. A maximised window stays as it is.
void growToShowColumns(QWidget &window);

} // namespace platform
