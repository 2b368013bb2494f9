/*
 * Makes empty databases for tests and clears them away at the end. A SQLite database is a file in
 * a temporary folder; a PostgreSQL one is created through a short-lived administrative connection
 * to the server whose URI stands in the environment. Both are handed out as a DSN string, which
 * openDatabase turns into a connection. One shared record keeps the folders and database names
 * until cleanup, and whether the URI is set decides if PostgreSQL takes part at all.
 */
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <vector>

namespace ravstat::test {

namespace {

QString serverUri()
{
    return qEnvironmentVariable("RAVSTAT_TEST_PG");
}

// What the fresh databases leave behind. The folders go when the program ends; the server
// databases are dropped when the application object goes, while everything the SQL layer
// keeps in statics still lives.
struct Leftovers
{
    // A QTemporaryDir deletes its folder when it is destroyed, so the end of this static record is
    // what removes the SQLite files.
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    QStringList serverDatabases;
};

Leftovers &leftovers()
{
    static Leftovers instance;
    return instance;
}

void dropServerDatabases()
{
    QStringList &names = leftovers().serverDatabases;
    if (names.isEmpty())
        return;
    QString error;
    const auto admin = Database::open(serverUri(), QString(), QString(), QString(), &error);
    for (const QString &name : std::as_const(names)) {
        // FORCE ends sessions that are still connected; without it a connection left open by a
        // test would make the drop fail. The generated names hold only lower-case letters, digits
        // and underscores, so they need no quoting.
        if (admin)
            admin->executeSql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }
    // With the list empty again, a later freshServerDatabase registers this routine anew.
    names.clear();
}

QString freshSqliteFile()
{
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        qWarning("cannot create a temporary folder");
        return QString();
    }
    // An empty file is an empty SQLite database; the backend never creates one itself.
    const QString path = folder->filePath(QStringLiteral("test.db"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("cannot create %s", qPrintable(path));
        return QString();
    }
    file.close();
    // Ownership must move to the shared record before returning, or the local pointer would delete
    // the folder together with the file.
    leftovers().folders.push_back(std::move(folder));
    return QStringLiteral("sqlite:") + path;
}

QString freshServerDatabase()
{
    static int counter = 0;
    // The process id keeps test programs running at the same time apart, the counter the databases
    // of one program: process 4321 gets ravstat_t_4321_1, then ravstat_t_4321_2.
    const QString name = QStringLiteral("ravstat_t_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter);
    QString error;
    const auto admin = Database::open(serverUri(), QString(), QString(), QString(), &error);
    if (!admin) {
        qWarning("cannot connect to RAVSTAT_TEST_PG: %s", qPrintable(error));
        return QString();
    }
    // PostgreSQL accepts an encoding or locale that differs from the template's only with
    // template0.
    if (!admin->executeSql(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                          "LC_COLLATE 'C' LC_CTYPE 'C'")
                               .arg(name))) {
        qWarning("cannot create database %s: %s", qPrintable(name),
                 qPrintable(admin->lastServerErrText()));
        return QString();
    }
    // Tested before the name is appended, so the first database registers the routine and those
    // after it do not.
    if (leftovers().serverDatabases.isEmpty())
        qAddPostRoutine(dropServerDatabases);
    leftovers().serverDatabases.append(name);
    QUrl url(serverUri());
    // Only the path changes; user, password, host, port and options of the URI carry over.
    url.setPath(u'/' + name);
    return url.toString();
}

} // namespace

QList<Engine> testEngines()
{
    QList<Engine> engines{Engine::Sqlite};
    if (!serverUri().isEmpty())
        engines.append(Engine::Postgres);
    return engines;
}

const char *engineName(Engine engine)
{
    return engine == Engine::Sqlite ? "sqlite" : "postgres";
}

void addEngineRows()
{
    QTest::addColumn<Engine>("engine");
    for (Engine engine : testEngines())
        QTest::newRow(engineName(engine)) << engine;
}

QString createFreshDatabase(Engine engine)
{
    return engine == Engine::Sqlite ? freshSqliteFile() : freshServerDatabase();
}

std::unique_ptr<Database> openDatabase(const QString &dsn)
{
    QString error;
    auto db = Database::open(dsn, QString(), QString(), QString(), &error);
    if (!db)
        qWarning("cannot open %s: %s", qPrintable(dsn), qPrintable(error));
    return db;
}

std::unique_ptr<Database> openFreshDatabase(Engine engine)
{
    const QString dsn = createFreshDatabase(engine);
    // An empty DSN has already been warned about, so no connection is tried.
    return dsn.isEmpty() ? nullptr : openDatabase(dsn);
}

QString pgServerControl()
{
    return testEngines().contains(Engine::Postgres) ? qEnvironmentVariable("RAVSTAT_TEST_PG_CTL") : QString();
}

bool runPgServerControl(const QString &command, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // port() is -1 when the URI names none, and the variable then stays unset.
    const int port = QUrl(serverUri()).port();
    if (!environment.contains(QStringLiteral("RAVSTAT_PG_PORT")) && port > 0)
        environment.insert(QStringLiteral("RAVSTAT_PG_PORT"), QString::number(port));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(pgServerControl(), QStringList{command} + arguments);
    // False also when the script cannot be started, crashes or takes longer than two minutes.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

QString serverDatabaseDsn(const QString &database, const QString &user)
{
    QUrl url(serverUri());
    // A password in the URI stays, so it has to be valid for this user too.
    url.setUserName(user);
    url.setPath(u'/' + database);
    return url.toString();
}

} // namespace ravstat::test
