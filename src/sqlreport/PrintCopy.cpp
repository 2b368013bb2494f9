/*
 * Collects the headings and as many whole rows as the budget allows in one flat list, then moves
 * them into the shared print table. The table is sized after the row count is known, and the
 * globals are set together at the end. The headings are not counted against the budget.
 */
#include "sqlreport/PrintCopy.h"

#include "platform/grid/SheetGrid.h"
#include "print/PrintTable.h"

#include <vector>

int CopyGridToPrintTable(const platform::SheetGrid &grid, qint64 budget)
{
    const int cols = grid.maxCols();
    std::vector<QString> texts; // the headings, then row by row
    texts.reserve(size_t(cols));
    for (int c = 1; c <= cols; ++c)
        texts.push_back(grid.getText(c, 0));
    qint64 bytes = 0;
    int rows = 0;
    while (rows < grid.maxRows()) {
        qint64 rowBytes = PrintRowBytes;
        bool fits = true;
        for (int c = 1; c <= cols && fits; ++c) {
            // one character more than the room tells that the cell would pass
            const qint64 room = (budget - bytes - rowBytes - PrintCellBytes) / 2;
            // With a budget of 1000 the first cell has (1000 - 448 - 96) / 2 = 228 characters of
            // room. A longer text is fetched as 229, which makes 1002 bytes and fails the test
            // below.
            fits = room >= 0;
            if (fits) {
                texts.push_back(grid.getTextHead(c, rows + 1, room + 1));
                rowBytes += PrintCellBytes + 2 * texts.back().size();
                fits = bytes + rowBytes <= budget;
            }
        }
        if (!fits) {
            // Drops the cells of the row that did not fit; the one added to rows stands for the
            // headings.
            texts.resize(size_t(rows + 1) * size_t(cols));
            break;
        }
        bytes += rowBytes;
        ++rows;
    }
    g_lPrintRows = rows;
    g_lPrintCols = cols;
    g_vPrintData.resize(cols, rows);
    // Row 0 holds the headings. With 3 columns, row 2 column 1 is at index 2 * 3 + 1 - 1 = 6.
    for (int r = 0; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            g_vPrintData(c, r) = std::move(texts[size_t(r) * size_t(cols) + size_t(c) - 1]);
    return rows;
}
