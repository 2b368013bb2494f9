#pragma once

// The connection on which typed report queries run: the session's database opened a second
// time for reading only, under the read-only account of "ravlen.ini" where one is set up.

#include "platform/db/Database.h"

#include <memory>

// A PostgreSQL query of the report builder is cancelled by the server after this long.
inline constexpr int ReportStatementTimeoutMs = 10 * 60 * 1000;

// nullptr on failure, with the reason ("ORA-nnnnn: ...") in *errorText.
std::unique_ptr<platform::db::Database> OpenReportConnection(QString *errorText);
