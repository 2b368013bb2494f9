#pragma once

// The library database's tables, keys, indexes and views, from the SQL files embedded as
// resources under ":/db/schema".

#include <QString>

namespace platform::db {
class Database;
}

namespace db {

// Creates the schema in an empty database, one statement at a time through
// Database::executeSql, outside any transaction (DDL there commits itself on the original
// server). False with the failing file, statement and server error in *error.
bool installSchema(platform::db::Database &db, QString *error);

} // namespace db
