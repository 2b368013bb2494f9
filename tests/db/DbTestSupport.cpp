/*
 * Gives the database tests their common steps over a fresh database: install the schema, run a
 * statement, read one value. A failure is logged as a warning and handed back as nullptr, false or
 * a null value.
 */
#include "DbTestSupport.h"

#include "db/schema/SchemaInstaller.h"

namespace ravstat::test {

std::unique_ptr<Database> openSchemaDatabase(Engine engine)
{
    auto db = openFreshDatabase(engine);
    if (!db)
        return nullptr;
    QString error;
    if (!db::installSchema(*db, &error)) {
        qWarning("cannot install the schema: %s", qPrintable(error));
        return nullptr;
    }
    return db;
}

bool execute(Database &db, const QString &sql)
{
    if (db.executeSql(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(db.lastServerErrText()));
    return false;
}

QVariant scalar(Database &db, const QString &sql)
{
    const auto rows = db.createDynaset(sql);
    if (!rows) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(db.lastServerErrText()));
        return QVariant();
    }
    rows->moveFirst();
    return rows->value(0);
}

int countOf(Database &db, const QString &sql)
{
    // A NULL in the first column gives -1 just as a failed query does, so tests ask for count(*),
    // where 0 and -1 stay distinct.
    const QVariant value = scalar(db, sql);
    return value.isNull() ? -1 : value.toInt();
}

} // namespace ravstat::test
