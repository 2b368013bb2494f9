#pragma once

// The embedded engine: one SQLite file through the C API.

#include "platform/db/Database.h"

namespace platform::db {

// Opens an existing database file (a missing file is not created). nullptr on failure with
// ORA-12154 in *errorText and, in *cause, the file and what is wrong with it. readOnly: the
// file is opened read-only and the connection answers queries only (query_only).
std::unique_ptr<Database> openSqlite(const QString &path, QString *errorText, QString *cause,
                                     bool readOnly = false);

} // namespace platform::db
