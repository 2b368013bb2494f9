#pragma once

// The embedded engine: one SQLite file through the C API.

#include "platform/db/Database.h"

namespace platform::db {

// Opens an existing database file (a missing file is not created). nullptr on failure with
// ORA-12154 in *errorText and, in *cause, the file and what is wrong with it.
std::unique_ptr<Database> openSqlite(const QString &path, QString *errorText, QString *cause);

} // namespace platform::db
