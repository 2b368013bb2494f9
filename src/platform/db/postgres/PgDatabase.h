#pragma once

// The shared server: PostgreSQL through libpq.

#include "platform/db/Database.h"

#include <optional>

namespace platform::db {

// uri: "postgresql://..."; user and password override the URI's when not empty. nullptr on
// failure with ORA-01017 (refused) or ORA-12154 (unreachable, unknown) in *errorText and
// libpq's explanation in *cause. readOnlyTimeoutMs: when set, every transaction of the
// session is read-only and each statement is cancelled after that many milliseconds.
std::unique_ptr<Database> openPostgres(const QString &uri, const QString &user,
                                       const QString &password, QString *errorText, QString *cause,
                                       std::optional<int> readOnlyTimeoutMs = std::nullopt);

} // namespace platform::db
