#pragma once

// Field type numbers for SQLite results. SQLite types values, not columns: a column of a
// table has the type it was declared with; an expression column is typed by its first
// non-NULL value, and when every value is NULL by what its select item computes.

#include "platform/db/ResultColumn.h"

#include <QStringList>

namespace platform::db {

struct DeclaredType
{
    int type;
    int definedSize; // n of a declared CHAR/VARCHAR(n), else 0
};

// declType: the declared type of a table column, e.g. "VARCHAR(2000)", "NUMERIC(12,2)".
DeclaredType sqliteDeclaredType(QStringView declType);

// The type of an expression column from its values, or from the text of its select item
// when all of them are NULL.
int sqliteExpressionType(const ResultColumn &values, QStringView selectItem);

// The items of the select list of the statement's outermost SELECT, as written.
QStringList selectItems(QStringView sql);

} // namespace platform::db
