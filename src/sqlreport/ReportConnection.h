#pragma once

// The connection on which typed report queries run: the session's database opened a second
// time for reading only, under the read-only account of "ravlen.ini" where one is set up.

#include "platform/db/Database.h"

#include <memory>

// A PostgreSQL query of the report builder is cancelled by the server after this long.
inline constexpr int ReportStatementTimeoutMs = 10 * 60 * 1000;

// nullptr on failure, with the reason in *errorText ("ORA-nnnnn: ..." when the server said
// it). On PostgreSQL an account that reaches beyond reading is refused: a superuser, the
// program's own account or one with its rights, and one that may end or cancel other
// sessions, reload the server's settings or read its files.
std::unique_ptr<platform::db::Database> OpenReportConnection(QString *errorText);

// After each run: what a query left in the session beyond its transaction (advisory locks
// taken by a select) is let go.
void ResetReportSession(platform::db::Database &database);
