#pragma once

// Result grids filled as the analysis windows fill them, and a chart source over one.

#include "charts/ChartOpener.h"
#include "platform/grid/SheetGrid.h"

#include <QStringList>

namespace ravstat::test {

// Row 0 takes the headings, rows 1.. the cells; columns listed in numberCols become whole
// number cells as the analyses make their count columns.
inline void fillGrid(platform::SheetGrid &grid, const QStringList &headings,
                     const QList<QStringList> &rows, const QList<int> &numberCols = {})
{
    grid.setMaxCols(int(headings.size()));
    grid.setMaxRows(int(rows.size()));
    for (int c = 0; c < headings.size(); ++c)
        grid.setText(c + 1, 0, headings.at(c));
    for (int col : numberCols)
        grid.setNumberFormat(platform::SheetRange::column(col), 0, -1e9, 1e9);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid.setText(c + 1, r + 1, rows.at(r).at(c));
    }
}

class GridSource final : public charts::ChartSource
{
public:
    const platform::SheetGrid &chartGrid() const override { return grid; }
    QString chartPeriodText() const override { return period; }
    bool chartGridHasRun() const override { return hasRun; }

    platform::SheetGrid grid;
    QString period;
    bool hasRun = true;
};

} // namespace ravstat::test
