#pragma once
// The preview's table built from the print hand-over. Row 0 shows the headings, hidden row 1
// keeps each column's source (a report heading, a MARC spec starting with "$", or empty for
// a typed column), data from row 2; column 0 holds the row numbers.
#include <QString>

namespace platform {
class OutlineGrid;
}

// Column data of a column that must stay hidden.
inline const QString kHiddenColumn = QStringLiteral("Hide");

// Normal fill: one grid row per table row, each with its row key as row data.
void initRawGrid(platform::OutlineGrid &grid, int addOrder);
// Transposed fill: one grid row per table column; no row keys.
void initRawGridTransPos(platform::OutlineGrid &grid, int addOrder);
// Fits the columns to their contents, scales them to fill the grid's width, then fits the
// row heights; the sizing mode stays at row heights.
void ProperSize(platform::OutlineGrid &grid);
// Hides row 1 and every column from 1 on marked hidden again.
void hideMarkedParts(platform::OutlineGrid &grid);
// Shows the numbers 1, 2, ... in column 0 of the data rows.
void numberRows(platform::OutlineGrid &grid);
