#include "db/schema/SchemaInstaller.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace db {

namespace {

// In the order of their foreign keys; the compatibility objects of PostgreSQL first.
QStringList schemaFiles(platform::db::Engine engine)
{
    QStringList files = {
        u"system.sql"_s, u"codes.sql"_s, u"templates.sql"_s, u"marc.sql"_s, u"holdings.sql"_s,
        u"readers.sql"_s, u"acquisitions.sql"_s, u"periodicals.sql"_s, u"views.sql"_s,
    };
    if (engine == platform::db::Engine::Postgres)
        files.prepend(u"compat_postgres.sql"_s);
    return files;
}

// PostgreSQL: decode(expr, search1, result1, ..., [default]) for up to kDecodePairs pairs,
// with expr and the search values as texts or as numbers and the results of any one type.
// NULL matches NULL.
constexpr int kDecodePairs = 12;

QStringList postgresDecodeFunctions()
{
    QStringList statements;
    for (const QString &kind : {u"text"_s, u"numeric"_s}) {
        for (int pairs = 1; pairs <= kDecodePairs; ++pairs) {
            for (const bool withDefault : {false, true}) {
                QStringList types{kind};
                QString body = u"select case"_s;
                for (int p = 0; p < pairs; ++p) {
                    types << kind << u"anycompatible"_s;
                    body += u" when $1 is not distinct from $%1 then $%2"_s.arg(2 * p + 2).arg(2 * p + 3);
                }
                if (withDefault) {
                    types << u"anycompatible"_s;
                    body += u" else $%1"_s.arg(2 * pairs + 2);
                }
                statements << u"create function ora.decode(%1) returns anycompatible language sql "
                              "immutable parallel safe as '%2 end'"_s.arg(types.join(u", "_s), body);
            }
        }
    }
    return statements;
}

// A database in a locale collation would order '-', ':' and '~' by the locale's rules and
// break the system's ranges of codes and dates.
bool binaryCollation(platform::db::Database &db, QString *error)
{
    const auto rows = db.createDynaset(
        u"select datcollate, datctype from pg_database where datname = current_database()"_s);
    if (!rows || rows->recordCount() != 1) {
        *error = db.lastServerErrText();
        return false;
    }
    for (int field = 0; field < 2; ++field) {
        const QString value = rows->at(field, 0).toString();
        if (value != u"C" && value != u"POSIX") {
            *error = u"the database must be created with LC_COLLATE 'C' and LC_CTYPE 'C' "
                     "(ENCODING 'UTF8' TEMPLATE template0), not '%1'"_s.arg(value);
            return false;
        }
    }
    return true;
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

bool isSecondaryIndex(const QString &statement)
{
    return statement.startsWith(u"create index"_s, Qt::CaseInsensitive)
           || statement.startsWith(u"create unique index"_s, Qt::CaseInsensitive);
}

// Runs the schema's statements that `wanted` accepts, file by file.
template <typename Wanted>
bool runStatements(platform::db::Database &db, QString *error, Wanted wanted)
{
    const auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (db.inTransaction())
        return failed(u"the schema must be installed outside a transaction"_s);
    for (const QString &file : schemaFiles(db.engine())) {
        QString sql;
        if (!readResource(file, &sql))
            return failed(u"%1: missing from the resources"_s.arg(file));
        QStringList statements = splitStatements(forEngine(sql, db.engine()));
        if (file == u"compat_postgres.sql")
            statements += postgresDecodeFunctions();
        for (const QString &statement : std::as_const(statements)) {
            if (wanted(statement) && !db.executeSql(statement)) {
                return failed(u"%1: %2\n%3"_s.arg(file, statement.section(u'\n', 0, 0),
                                                   db.lastServerErrText()));
            }
        }
    }
    return true;
}

} // namespace

bool installSchema(platform::db::Database &db, QString *error, SchemaIndexes indexes)
{
    QString reason;
    if (db.engine() == platform::db::Engine::Postgres && !binaryCollation(db, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    const bool withIndexes = indexes == SchemaIndexes::WithTables;
    return runStatements(db, error, [withIndexes](const QString &statement) {
        return withIndexes || !isSecondaryIndex(statement);
    });
}

bool installIndexes(platform::db::Database &db, QString *error)
{
    return runStatements(db, error, isSecondaryIndex);
}

} // namespace db
