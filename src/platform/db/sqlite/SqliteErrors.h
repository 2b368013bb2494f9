#pragma once

// SQLite failures as the server error texts of OraErrors.h.

#include <QString>

struct sqlite3;

namespace platform::db {

class SqliteConstraints;

// The text for the failure `code` (an extended result code) that the statement `sql` met on
// the connection; the connection's own message tells the details.
QString sqliteErrorText(sqlite3 *db, int code, const QString &sql, SqliteConstraints &constraints);

} // namespace platform::db
