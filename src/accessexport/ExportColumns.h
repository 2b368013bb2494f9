#pragma once

// The export column list and the two target names that the exports and the Access table
// dialogs share.

#include <QString>
#include <QStringList>

#include <array>

namespace platform {
class OutlineGrid;
class SheetGrid;
} // namespace platform

struct ExportColumn
{
    QString header;       // the column's heading as the grid's heading row shows it
    qint16 gridColumn = 0;
    qint16 marcItem = 0;  // set only by the export field chooser
    QString cnMarc;       // four characters, set only by the export field chooser
    QString usMarc;
};

inline constexpr int ExportColumnLimit = 51;

// The columns to export, in the grid's column order; only visible columns are entered.
inline std::array<ExportColumn, ExportColumnLimit> g_arrExpCols;
inline qint32 g_lExpColCount = 0;
// The target Access file chosen in the save dialog, and the target table ("" = none chosen).
inline QString g_strExpFile;
inline QString g_strExpTable;

// The source columns that the export field chooser offers; nothing in the system fills them.
inline std::array<ExportColumn, ExportColumnLimit> g_arrExpSrcCols;
inline qint32 g_lExpSrcColCount = 0;

// Fills the list from the visible columns of a flex grid (0 to Cols - 1, headings from row 0)
// or of a spread (1 to MaxCols, headings from row 0). False at a 52nd visible column, with the
// list filled up to the limit and the count left as it was.
bool BuildExportColumns(const platform::OutlineGrid &grid);
bool BuildExportColumns(const platform::SheetGrid &spread);

// The header texts of entries 0 to g_lExpColCount - 1.
QStringList ExportHeaders();
