/*
 * Turns a grid's visible columns into the shared export list: each BuildExportColumns passes its
 * column range, hidden test and heading lookup to buildColumns, and ExportHeaders reads the
 * headings back.
 */
#include "accessexport/ExportColumns.h"

#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"

#include <functional>

namespace {

template <typename Header>
bool buildColumns(int first, int last, const std::function<bool(int)> &hidden, Header header)
{
    int count = 0;
    for (int c = first; c <= last; ++c) {
        if (hidden(c))
            continue;
        // Hidden columns are skipped before this test and use no entry: 60 columns with 10 hidden
        // fit as 50.
        if (count == ExportColumnLimit)
            return false;
        // Replaces the whole entry, so marcItem and both MARC texts from an earlier choice are
        // cleared.
        g_arrExpCols[std::size_t(count++)] = ExportColumn{header(c), qint16(c), 0, {}, {}};
    }
    g_lExpColCount = count;
    return true;
}

} // namespace

bool BuildExportColumns(const platform::OutlineGrid &grid)
{
    return buildColumns(
        0, grid.cols() - 1, [&grid](int c) { return grid.colHidden(c); },
        [&grid](int c) { return grid.textMatrix(0, c); });
}

bool BuildExportColumns(const platform::SheetGrid &spread)
{
    return buildColumns(
        1, spread.maxCols(), [&spread](int c) { return spread.colHidden(c); },
        [&spread](int c) { return spread.getText(c, 0); });
}

QStringList ExportHeaders()
{
    QStringList headers;
    for (int i = 0; i < g_lExpColCount && i < ExportColumnLimit; ++i)
        headers << g_arrExpCols[std::size_t(i)].header;
    return headers;
}
