#pragma once
// The preview grid and the setup grid of the output-column dialog, read into each other:
// one setup row per preview column (source, heading, output flag, sort and alignment codes,
// the source's print-table index as row data, the width as cell data of column 0).
#include <QString>

namespace platform {
class OutlineGrid;
}

// Columns of the setup grid.
enum SetupColumn { kSetupWidth = 0, kSetupSource = 1, kSetupHeading = 2, kSetupOutput = 3, kSetupSort = 4, kSetupAlign = 5 };
inline constexpr int kSetupColumns = 6;

inline const QString kSortList = QStringLiteral("#0;不排序|#1;升序|#2;降序");
inline const QString kAlignList = QStringLiteral("#0;左对齐|#1;居中对齐|#2;右对齐");

// Fills setup rows 1 to the preview's last column from the preview's columns, in the setup's
// own six columns (columns added after them go). A typed column's cells go with its row, by
// print-table row, so that a rebuild keeps them.
void readPreviewIntoSetup(const platform::OutlineGrid &grid, platform::OutlineGrid &setup);

// The rebuild of OK: every setup row becomes a column in setup order, those not output
// hidden; the rows in print-table order, not sorted; row numbers as given.
void rebuildForOk(const platform::OutlineGrid &setup, platform::OutlineGrid &grid, bool rowNumbers);
// The rebuild of a saved layout: only the output rows with a source become columns; the
// rows sorted by the columns' sort codes; row numbers by the header row's flag, returned.
bool rebuildFromLayout(const platform::OutlineGrid &setup, platform::OutlineGrid &grid);

// True when every output row that names a print-table column names one that stands in the
// present print table under the same heading, and the setup holds the heading-box column
// of a saved layout (rows 0 to 6, a column after the five of the setup).
bool layoutFitsPrintTable(const platform::OutlineGrid &setup);
