#pragma once

// Excel 97-2003 workbooks (BIFF8 in a compound file) written from export tables: one
// worksheet per table, texts in the shared string table as UTF-16, numeric cells as numbers,
// empty cells left out, hidden rows and columns marked hidden. A worksheet holds at most
// 65,536 rows; a longer table goes on over further worksheets "<name> (2)", "<name> (3)", ...,
// each beginning with the table's heading rows again. At most 256 columns.

#include "platform/grid/GridExport.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform::excel {

inline constexpr int kMaxSheetRows = 65536;
inline constexpr int kMaxSheetColumns = 256;

// The workbook stream (the records of the globals and of every worksheet); empty, with the
// reason in error, when a table cannot be written.
QByteArray workbookStream(const QList<const GridExportTable *> &tables, QString *error = nullptr);

// Writes the workbook through QSaveFile: a failure leaves no file behind and an existing file
// as it was. False with the reason in error.
bool writeWorkbook(const QString &file, const QList<const GridExportTable *> &tables, QString *error = nullptr);

} // namespace platform::excel
