#pragma once

// Exports of grids and result sets into files that the user chooses in the calling window's
// save dialog: an outline grid as an Excel workbook under its title and sub-heading, and a
// spread's result set as GBK text, Unicode text, an Access table or an Excel workbook.
//
// Every file is written through QSaveFile once the dialog has confirmed the name (an existing
// file is replaced, never appended to), so a failed write leaves no half file; success is
// reported only after the write has succeeded, a failure always with a message.
//
// The Access kind of SaveResultToFile goes to the Access export (basExportAccess.h), which
// shares the export column list and the target names below.

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class OutlineGrid;
class SheetGrid;
namespace ui {
class CommonDialog;
}
} // namespace platform

// One exported column: its heading text and its column in the grid; the MARC item and the
// two subfield specs (four characters) are set only by the export field chooser.
struct ExportColumn
{
    QString strHeader;
    int lGridCol = 0;
    qint16 marcItem = 0;
    QString cnMarc;
    QString usMarc;
};

// The export column list of the last export, without a limit on its length, and its count.
inline QList<ExportColumn> g_arrExpCols;
inline qint32 g_lExpColCount = 0;
// The Access file and table of an Access export ("" = no table chosen).
inline QString g_strExpFile;
inline QString g_strExpTable;
// The source columns that the export field chooser offers; nothing in the system fills them.
inline QList<ExportColumn> g_arrExpSrcCols;
inline qint32 g_lExpSrcColCount = 0;

// The kinds of SaveResultToFile, by the filter index of its dialog.
enum class ResultFileKind { GbkText = 1, UnicodeText = 2, Access = 3, Excel = 4 };

// Replaces the column list by the visible columns of the spread (1 to MaxCols, headings from
// row 0) or of the outline grid (0 to Cols - 1, headings from row 0).
void BuildExportColumns(const platform::SheetGrid &grid);
void BuildExportColumns(const platform::OutlineGrid &grid);

// The heading texts of the listed columns, in their order.
QStringList ExportHeaders();

// Writes the outline grid as a workbook: a title row, a sub-heading row and the heading row,
// then its rows from the first non-fixed row on, every column (hidden ones marked hidden), all
// cells text. Sets every column's data type to text first, as the grid's Excel save expects.
// Reports "I导出到Excel完成！" or "导出到Excel错误！" with the reason.
void ExportGridToExcel(platform::OutlineGrid &grid, platform::ui::CommonDialog &dialog, const QString &subTitle,
                       const QString &title);

// Asks for a file and a kind and writes the spread's rows (the heading row first) into it.
// Text kinds: the listed columns joined by "|", one line per row ended by CR LF; GBK, or
// UTF-16 little-endian after a byte-order mark (with the progress window; Cancel writes no
// file). Excel: the sheet "ExpA", the headings in its first row, every column (hidden ones
// marked hidden), number cells as numbers. Reports "I数据已成功保存!" or "ECM206".
void SaveResultToFile(platform::SheetGrid &grid, platform::ui::CommonDialog &dialog);

