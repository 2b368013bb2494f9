#include "db/schema/SchemaInstaller.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace db {

namespace {

// In the order of their foreign keys.
const QStringList &schemaFiles()
{
    static const QStringList files = {
        u"system.sql"_s, u"codes.sql"_s, u"templates.sql"_s, u"marc.sql"_s, u"holdings.sql"_s,
        u"readers.sql"_s, u"acquisitions.sql"_s, u"periodicals.sql"_s, u"views.sql"_s,
    };
    return files;
}

// The one place where the engines' DDL differs: the declared type of the one real
// date-time column, which the result layout must report as a date on both.
QString forEngine(QString sql, platform::db::Engine engine)
{
    const bool sqlite = engine == platform::db::Engine::Sqlite;
    return sql.replace(u"{{datetime}}"_s, sqlite ? u"DATE"_s : u"TIMESTAMP(0)"_s);
}

// The files keep to a simple form: a statement ends with ";" at the end of a line, and a
// comment takes a whole line starting with "--".
QStringList splitStatements(const QString &sql)
{
    QStringList statements;
    QString current;
    for (const QString &line : sql.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u"--"_s))
            continue;
        if (trimmed.endsWith(u';')) {
            current += trimmed.chopped(1);
            statements << current;
            current.clear();
        } else {
            current += trimmed + u'\n';
        }
    }
    if (!current.isEmpty())
        statements << current.trimmed();
    return statements;
}

bool readResource(const QString &name, QString *text)
{
    QFile file(u":/db/schema/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace

bool installSchema(platform::db::Database &db, QString *error)
{
    const auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (db.inTransaction())
        return failed(u"the schema must be installed outside a transaction"_s);

    for (const QString &file : schemaFiles()) {
        QString sql;
        if (!readResource(file, &sql))
            return failed(u"%1: missing from the resources"_s.arg(file));
        for (const QString &statement : splitStatements(forEngine(sql, db.engine()))) {
            if (!db.executeSql(statement)) {
                return failed(u"%1: %2\n%3"_s.arg(file, statement.section(u'\n', 0, 0),
                                                   db.lastServerErrText()));
            }
        }
    }
    return true;
}

} // namespace db
