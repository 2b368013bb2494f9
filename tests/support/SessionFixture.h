#pragma once

// The session of the common module connected through LIB_DB_Connect to a fresh database
// with the library schema and the server procedures. The DSN stays in g_strDbName, so that a
// reconnection finds the same database.

#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/procedures/ServerProcedures.h"
#include "db/schema/SchemaInstaller.h"
#include "support/TestDatabase.h"


namespace ravstat::test {

inline bool connectFreshLibrary(Engine engine)
{
    db::registerServerProcedures();
    const QString dsn = createFreshDatabase(engine);
    if (dsn.isEmpty())
        return false;
    {
        const auto fresh = openDatabase(dsn);
        QString error;
        if (!fresh || !db::installSchema(*fresh, &error)) {
            qWarning("cannot install the schema: %s", qPrintable(error));
            return false;
        }
    }
    g_strDbName = dsn;
    g_strDbUser.clear();
    g_strDbPassword.clear();
    if (LIB_DB_Connect() != 0) {
        qWarning("LIB_DB_Connect: %s", qPrintable(g_strErrDescription));
        return false;
    }
    return true;
}

// Runs the statements through the session; false (with a warning) at the first failure.
inline bool executeAll(const QStringList &statements)
{
    for (const QString &sql : statements) {
        if (LIB_DB_Execute(sql) != 0) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(g_strErrDescription));
            return false;
        }
    }
    return true;
}

} // namespace ravstat::test
