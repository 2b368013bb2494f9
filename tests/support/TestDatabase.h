#pragma once

// The database fixture of the tests: the engines to run on, and fresh, empty databases.
// A test function that takes the data column "engine" (addEngineRows) runs once on SQLite
// and, when the environment variable RAVSTAT_TEST_PG holds a connection URI, once more on
// PostgreSQL.

#include "platform/db/Database.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

Q_DECLARE_METATYPE(platform::db::Engine)

namespace ravstat::test {

using platform::db::Database;
using platform::db::Engine;

// SQLite always; PostgreSQL too when RAVSTAT_TEST_PG is set.
QList<Engine> testEngines();

// "sqlite" or "postgres": the data row names.
const char *engineName(Engine engine);

// Adds the data column "engine" and one row per test engine.
void addEngineRows();

// Creates an empty database and returns its DSN for Database::open. SQLite: a new file in
// a temporary folder; PostgreSQL: a new database (UTF8, C collation) on the server of
// RAVSTAT_TEST_PG. The fixture owns both: the files are removed and the databases dropped
// when the test program ends. Empty on failure (with a warning saying why).
QString createFreshDatabase(Engine engine);

// A connection to dsn, or nullptr (with a warning saying why).
std::unique_ptr<Database> openDatabase(const QString &dsn);

// createFreshDatabase + openDatabase.
std::unique_ptr<Database> openFreshDatabase(Engine engine);

// The script of RAVSTAT_TEST_PG_CTL ("start", "stop", "report-grants DATABASE") on the server of
// RAVSTAT_TEST_PG, or empty without PostgreSQL. Unless RAVSTAT_PG_PORT names one, the script is
// told the port of RAVSTAT_TEST_PG, so that it never acts on another server of the machine.
QString pgServerControl();
bool runPgServerControl(const QString &command, const QStringList &arguments = {});

// The DSN of another database of the server of RAVSTAT_TEST_PG, as user.
QString serverDatabaseDsn(const QString &database, const QString &user);

} // namespace ravstat::test
