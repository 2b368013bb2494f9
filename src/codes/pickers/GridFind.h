#pragma once

// The walk of the find window over one grid: cell by cell from a start cell, forward to the
// last cell or backward to the first, over the sheet grid's cells (the heading row only on a
// fresh forward start) or the outline grid's (fixed rows and columns included).

#include "platform/grid/GridSearchTarget.h"

#include <QString>

namespace pickers {

struct FindOptions
{
    bool wholeCell = false;
    bool matchCase = false;
    bool backward = false;
};

struct GridCell
{
    int row = 0;
    int col = 0;
};

// Upper-cased unless matchCase; the whole cell or anywhere in it.
bool cellMatches(const QString &cell, const QString &text, const FindOptions &options);

// Where a fresh search starts: the first cell going forward, the last going backward.
GridCell freshStart(const platform::GridSearchTarget &grid, bool backward);

// The first matching cell from start in the direction, or nothing.
bool findInGrid(const platform::GridSearchTarget &grid, GridCell start, const QString &text,
                const FindOptions &options, GridCell *hit);

} // namespace pickers
