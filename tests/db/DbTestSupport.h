#pragma once

// What the library database tests share: a fresh database with the schema installed, running
// a statement, and short reads of one value.

#include "support/TestDatabase.h"

namespace ravstat::test {

// A fresh database of the engine with the library schema; nullptr (with a warning) on failure.
std::unique_ptr<Database> openSchemaDatabase(Engine engine);

// Runs the statement; false (with a warning naming it and the server's error) on failure.
bool execute(Database &db, const QString &sql);

// The first column of the first row; null when the query fails (with a warning) or has no row.
QVariant scalar(Database &db, const QString &sql);

// scalar() as a whole number, -1 when the query fails.
int countOf(Database &db, const QString &sql);

} // namespace ravstat::test
