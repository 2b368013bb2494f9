#pragma once

// Table and field names for the Access exports. Headings of the reports such as "价格(元)",
// "出版 社" or "册/件" become field names that the engine takes, unique within the table, so
// that every heading exports; the same headings always give the same names, so that rows go
// into a table that an earlier export created.

#include <QString>
#include <QStringList>

// The table name typed in a table dialog: trimmed of blanks, in upper case.
QString ExportTableName(const QString &typed);

// The field name of the grid export: every "/" becomes "_" and every blank is removed.
QString DerivedFieldName(const QString &header);

// The names in order, each made one that the engine takes (characters it refuses become "_",
// leading blanks go, at most 64 characters, an empty one becomes "字段" and its position) and
// unique ignoring case (a repeated name gets "_2", "_3", ...).
QStringList AccessFieldNames(const QStringList &names);
