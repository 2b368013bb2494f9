#pragma once

// Result grids filled as the analysis windows fill them, and a chart source over one.

#include "charts/ChartOpener.h"
#include "platform/grid/SheetGrid.h"

#include <QStringList>

using namespace Qt::StringLiterals;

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

// The reader composition by education after a run: three values, 未制定 and 小计.
inline void fillComposition(platform::SheetGrid &grid)
{
    fillGrid(grid, {u"文化特征"_s, u"有效读者"_s, u"过期读者"_s, u"无效读者"_s, u"所占比例"_s},
             {{u"本科"_s, u"50"_s, u"10"_s, u"2"_s, u"62.00%"_s},
              {u"硕士研究生"_s, u"20"_s, u"3"_s, u"0"_s, u"23.00%"_s},
              {u"博士"_s, u"8"_s, u"1"_s, u"1"_s, u"10.00%"_s},
              {u"未制定"_s, u"4"_s, u"0"_s, u"1"_s, u"5.00%"_s},
              {u"小计"_s, u"82"_s, u"14"_s, u"4"_s, u"100.00%"_s}},
             {2, 3, 4});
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
