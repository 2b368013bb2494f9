#pragma once
// The preview's table built from the print hand-over. Row 0 shows the headings, hidden row 1
// keeps each column's source (a report heading, a MARC spec starting with "$", or empty for
// a typed column), data from row 2; column 0 holds the row numbers.
#include <QString>

namespace platform {
class OutlineGrid;
struct GridRange;
}

// Column data of a column that must stay hidden.
inline const QString kHiddenColumn = QStringLiteral("Hide");

// Normal fill: one grid row per table row, each with its row key as row data.
void initRawGrid(platform::OutlineGrid &grid, int addOrder);
// Transposed fill: one grid row per table column; no row keys.
void initRawGridTransPos(platform::OutlineGrid &grid, int addOrder);
// Fits the columns to their contents, widens them in proportion to fill the grid's width
// where they are narrower than it, then fits the row heights; the sizing mode stays at row
// heights.
void ProperSize(platform::OutlineGrid &grid);
// Hides row 1 and every column from 1 on marked hidden again.
void hideMarkedParts(platform::OutlineGrid &grid);
// Shows the numbers 1, 2, ... in column 0 of the data rows.
void numberRows(platform::OutlineGrid &grid);
// Row numbers on: numbered and column 0 shown; off: column 0 emptied, hidden and marked.
void showRowNumbers(platform::OutlineGrid &grid, bool shown);

// The print-table column that a preview column shows (1 to g_lPrintCols; 0 for a MARC or a
// typed column), kept in the cell data of its hidden row 1 so that it moves with the column.
// Headings may repeat, so the column's heading alone cannot tell.
int sourceIndex(const platform::OutlineGrid &grid, int col);
void setSourceIndex(platform::OutlineGrid &grid, int col, int index);
// The print-table row that a data row shows, kept in the cell data of its column-0 cell so
// that it moves with the row when the grid sorts; 0 for none.
int printRowOf(const platform::OutlineGrid &grid, int row);
void setPrintRow(platform::OutlineGrid &grid, int row, int printRow);
// How many grid columns from 0 name the rows, to stand in front of every page of a table wider
// than the page: the fixed ones, then those that show the print table's columns 1 to
// nameColumns while they lead; of a transposed table, the column of the headings.
int rowNameColumns(const platform::OutlineGrid &grid, int nameColumns, bool transposed);
// Grey heading row from column 0 to the last.
void paintHeadingRow(platform::OutlineGrid &grid);
// The user's selection from the current cell to (RowSel, ColSel), whichever way it runs.
platform::GridRange selectedRange(const platform::OutlineGrid &grid);
