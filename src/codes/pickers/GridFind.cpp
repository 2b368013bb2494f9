/*
 * Walks one grid cell by cell and stops at the first visible cell whose text matches. The start
 * row is entered at the start column, and the rows after it at their outer edge. Nothing is
 * remembered between calls, so a caller goes on from a hit by passing a start one column past it.
 */
#include "codes/pickers/GridFind.h"

#include <algorithm>

using platform::GridSearchTarget;

namespace pickers {

bool cellMatches(const QString &cell, const QString &text, const FindOptions &options)
{
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (options.wholeCell)
        return cell.compare(text, cs) == 0;
    // as a search for the position of the text: an empty cell holds nothing, not even ""
    return !cell.isEmpty() && cell.contains(text, cs);
}

GridCell freshStart(const GridSearchTarget &grid, bool backward)
{
    if (!backward)
        return {};
    return {grid.searchLastRow(), grid.searchLastCol()};
}

bool findInGrid(const GridSearchTarget &grid, GridCell start, const QString &text,
                const FindOptions &options, GridCell *hit)
{
    const bool sheet = grid.searchKind() == GridSearchTarget::Kind::Sheet;
    const int lastRow = grid.searchLastRow();
    const int lastCol = grid.searchLastCol();
    // the sheet's data start at row and column 1; the outline grid's cells at 0
    const int firstCol = sheet ? 1 : 0;
    const int firstRow = sheet ? 1 : 0;
    if (!sheet && start.row > lastRow + 1 - grid.searchFixedRows())
        return false;

    // Out-of-range cells count as no match, so a start may lie outside the grid. Hidden columns
    // are passed over in both kinds of grid, hidden rows only in the outline grid and there not in
    // the start row.
    const auto test = [&](int row, int col) {
        if (row < 0 || row > lastRow || col < 0 || col > lastCol || grid.searchColHidden(col))
            return false;
        if (!sheet && row != start.row && grid.searchRowHidden(row))
            return false;
        if (!cellMatches(grid.searchText(row, col), text, options))
            return false;
        *hit = {row, col};
        return true;
    };

    if (!options.backward) {
        for (int col = start.col; col <= lastCol; ++col) {
            if (test(start.row, col))
                return true;
        }
        // A sheet start at row 0 has read the heading row above; from here the walk stays on rows
        // 1 and up.
        for (int row = std::max(start.row + 1, firstRow); row <= lastRow; ++row) {
            for (int col = firstCol; col <= lastCol; ++col) {
                if (test(row, col))
                    return true;
            }
        }
        return false;
    }
    // A start column before firstCol, such as -1 after an outline hit in column 0, skips this loop
    // and the walk goes on in the row above.
    for (int col = std::min(start.col, lastCol); col >= firstCol; --col) {
        if (test(start.row, col))
            return true;
    }
    for (int row = std::min(start.row - 1, lastRow); row >= firstRow; --row) {
        for (int col = lastCol; col >= firstCol; --col) {
            if (test(row, col))
                return true;
        }
    }
    return false;
}

} // namespace pickers
