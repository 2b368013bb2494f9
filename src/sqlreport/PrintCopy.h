#pragma once

// The report builder's rows copied into the print hand-over for the preview, within a budget
// of memory beside the result: the preview keeps each text again, two bytes a character.

#include <QtGlobal>

namespace platform {
class SheetGrid;
}

// What the print table and the preview's grid keep for a cell and for a row beside the text.
inline constexpr qint64 PrintCellBytes = 96;
inline constexpr qint64 PrintRowBytes = 448;

// Fills g_vPrintData, g_lPrintRows and g_lPrintCols with the grid's headings and as many of
// its rows as take at most `budget` bytes, and returns how many rows that is. A cell is made
// only as far as the budget has room for it, so that a long text is never copied whole to
// find that it passes.
int CopyGridToPrintTable(const platform::SheetGrid &grid, qint64 budget);
