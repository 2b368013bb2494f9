#pragma once

// The rows an information window's tab shows, as its benches compare them with a baseline.

#include "platform/grid/OutlineGrid.h"

#include <QStringList>

namespace bench {

// Columns 1 to the last of the data rows, joined by "|", sorted: rows with equal sort keys
// may come in either order.
inline QStringList infoGridRows(const platform::OutlineGrid &grid)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

} // namespace bench
