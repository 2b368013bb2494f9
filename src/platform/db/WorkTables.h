#pragma once

// The work tables whose rows belong to one transaction (the original's global temporary
// tables). Every connection creates them as its own temporary tables; their rows are gone
// at the end of each transaction and after each auto-committed statement.

#include "platform/db/Database.h"

#include <QStringList>

namespace platform::db {

// "tj_tmp_rate", "tj_tmp_item", "tj_tmp_use", "tj_tmp_group", "tj_tmp_arrival",
// "tj_tmp_table", "lt_tmp_table", "cont_tmp".
const QStringList &workTableNames();

// The statements that create the work tables on a new connection of the engine.
QStringList workTableDefinitions(Engine engine);

} // namespace platform::db

namespace platform::db {

// "pg_temp." or "temp.": the schema of the session's own temporary tables, so that a DROP
// reaches only the session's table, never one of the library's schema.
QString sessionSchema(Engine engine);

// A query of one row and one value: 1 when the session has made its own temporary table of
// that name (an identifier of letters, digits and "_"), else 0.
QString sessionTableQuery(Engine engine, const QString &table);

} // namespace platform::db
