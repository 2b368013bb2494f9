/*
 * Walks the groups and their units in step with a flat list of cell lines, one line per unit, and
 * closes every unit row with the sum of its line.
 */
#include "reports/workload/WorkloadGrid.h"

#include "platform/grid/SheetGrid.h"

using namespace Qt::StringLiterals;

namespace reports::workload {

void writeUnitRows(platform::SheetGrid &grid, const std::vector<JobGroup> &groups,
                   const std::vector<std::vector<double>> &cells, int firstRow)
{
    const int last = grid.maxCols();
    grid.setMaxRows(firstRow - 1 + int(cells.size()));
    int row = firstRow - 1;
    for (const JobGroup &group : groups) {
        // row still names the last row written, so the name lands on the row that the group's
        // first unit takes next.
        grid.setText(1, row + 1, group.name);
        for (const UnitRow &unit : group.units) {
            ++row;
            grid.setText(2, row, unit.label);
            const int decimals = unit.label == u"价"_s ? 2 : 0;
            grid.setNumberFormat(platform::SheetRange::block(3, row, last, row), decimals, -1e12, 1e12);
            double total = 0;
            // With firstRow 1, the unit on row 4 reads cells[3]; at() throws if a unit has no
            // line.
            const std::vector<double> &line = cells.at(size_t(row - firstRow));
            for (size_t p = 0; p < line.size(); ++p) {
                grid.setValue(int(p) + 3, row, line[p]);
                total += line[p];
            }
            grid.setValue(last, row, total);
        }
    }
}

} // namespace reports::workload
