#pragma once

// The Access kind of SaveResultToFile: the result set of the spread goes into a table of the
// Access file chosen in the save dialog, through the table dialog, with the column list of
// basExport.h. Reports its own outcome.

#include <QString>

namespace platform {
class SheetGrid;
}

void SaveResultToAccess(platform::SheetGrid &grid, const QString &file);
