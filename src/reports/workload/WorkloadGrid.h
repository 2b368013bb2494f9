#pragma once

// Writes the job-type groups of a workload sheet into its grid: the job name on the first
// unit row of each group, the unit labels in column 2, number cells from column 3 (two
// decimals in "价" rows) and each row's total in the last column.

#include "reports/workload/WorkloadCounting.h"

namespace platform {
class SheetGrid;
}

namespace reports::workload {

// The groups start at grid row firstRow; the grid gets exactly the rows they need below it.
void writeUnitRows(platform::SheetGrid &grid, const std::vector<JobGroup> &groups,
                   const std::vector<std::vector<double>> &cells, int firstRow);

} // namespace reports::workload
