#pragma once

// The texts of an information grid's data rows, as the tests of the information windows
// compare them.

#include "platform/grid/OutlineGrid.h"

#include <QStringList>

namespace ravstat::test {

// Columns first to last of the data rows, joined by "|".
inline QStringList rowTexts(const platform::OutlineGrid &grid, int first, int last)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << grid.textMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace ravstat::test
