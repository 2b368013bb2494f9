#pragma once

// PostgreSQL failures as the server error texts of OraErrors.h.

#include <QString>

struct pg_result;

namespace platform::db {

// The text for the failed result of the statement `sql` (by its SQLSTATE).
QString pgErrorText(const pg_result *result, const QString &sql);

// The text for a connection attempt that failed with libpq's message.
QString pgConnectErrorText(const QString &message);

} // namespace platform::db
