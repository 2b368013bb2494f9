#pragma once

// The Access exports: a flex grid (the print preview's table, a report's detail grid) into a
// table of an Access file through frmExp2Table, and a result spread into one through
// frmExpTable. The operations on the file that the table dialogs share live here too.

#include "print/basExport.h"
#include "platform/access/AccessDatabase.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace platform {
class OutlineGrid;
class SheetGrid;
} // namespace platform

// The procedure name under which the exports write to the log file.
inline const QString ExportLogProc = QStringLiteral("basExport");

// Writes the grid's visible columns, rows firstDataRow to the last, into a new or an existing
// table of an Access file that the user chooses; frmExp2Table does the rows.
void ExportGridToAccess(platform::OutlineGrid &grid, int firstDataRow, QWidget *owner);

// Kind 3 of SaveResultToFile, once the column list is built and the file chosen: the table
// comes from frmExpTable, then rows 1 to MaxRows of the spread go into it under the progress
// window. Shows its own messages.
void SaveResultToAccess(platform::SheetGrid &spread, const QString &file, QWidget *owner);

// The save dialog of the Access exports and the result set's text file; it does not ask before
// an existing file is chosen. "" when the user cancels.
QString AskExportFile(QWidget *owner, const QString &title, const QString &folder, const QString &filter,
                      const QString &defaultExt);

// An empty database file in the Jet 4 format; false with the engine's text.
bool CreateExportDatabase(const QString &file, QString *error);

// The ordinary tables of an existing file, in the engine's order; nothing, with the engine's
// text, when the file cannot be read or is not one the exports may write to.
std::optional<QStringList> ListExportTables(const QString &file, QString *error);

// A new table with one text field per name, under the hourglass pointer.
bool CreateExportTable(const QString &file, const QString &table, const QStringList &fields, QString *error);

// The new table of a result-set export in g_strExpFile: one field per export column, named by
// its header; a failure is shown as an error.
bool CreateResultTable(const QString &table);

// One row: each cell that is not "" goes into its field; a row without any gives no insert.
bool InsertExportRow(platform::access::AccessDatabase &db, const QString &table, const QStringList &fields,
                     const QStringList &cells);

// Rows first to last into the table of g_strExpFile, one insert a row (InsertExportRow), cell
// giving the text of export column i in a row. Between rows the window events get their turn
// now and then; progress is told the rows written so far each time and stops the export by
// returning false. The rows before a failure or a stop stay in the table. False, with the
// engine's text, when the file cannot be opened, a row is refused or the file not written.
bool WriteExportRows(const QStringList &fields, int first, int last, const std::function<QString(int row, int i)> &cell,
                     const std::function<bool(int written)> &progress, QString *error);

// A failure of the engine shown as an error box with its text, and written to the log file.
void ShowExportError(const QString &text);
