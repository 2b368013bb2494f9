#pragma once

// The library database's tables, keys, indexes and views, from the SQL files embedded as
// resources under ":/db/schema".

#include <QString>

namespace platform::db {
class Database;
}

namespace db {

enum class SchemaIndexes {
    WithTables, // every index with its table
    Later,      // the secondary indexes left for installIndexes, after a bulk load
};

// Creates the schema in an empty database, one statement at a time through
// Database::executeSql, outside any transaction (DDL there commits itself on the original
// server). False with the failing file, statement and server error in *error. A PostgreSQL
// database must have been created with the "C" collation.
bool installSchema(platform::db::Database &db, QString *error,
                   SchemaIndexes indexes = SchemaIndexes::WithTables);

// The secondary indexes that installSchema left for later.
bool installIndexes(platform::db::Database &db, QString *error);

} // namespace db
