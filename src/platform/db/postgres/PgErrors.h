#pragma once

// PostgreSQL failures as the server error texts of OraErrors.h.

#include <QString>
#include <QStringList>

struct pg_result;

namespace platform::db {

// The text for the failed result of the statement `sql` (by its SQLSTATE).
QString pgErrorText(const pg_result *result, const QString &sql);

// The text for a connection attempt that failed with libpq's message.
QString pgConnectErrorText(const QString &message);
// libpq's message on one line, for the log: it names the server's address, the database and
// the account. Any of the secrets that libpq repeats from the connection string is masked.
QString pgConnectCause(const QString &message, const QStringList &secrets);

} // namespace platform::db
