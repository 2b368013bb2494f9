// ravstat-demo: builds the demo library into a new SQLite file or an empty PostgreSQL
// database.

#include "db/demo/DemoGenerator.h"
#include "platform/db/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Returns the exit code, so that main can report and leave in one statement.
int fail(const QString &message)
{
    QTextStream(stderr) << "ravstat-demo: " << message << Qt::endl;
    return 1;
}

// The files of an SQLite database, its journal included.
void removeSqliteFiles(const QString &path)
{
    // Files that do not exist are no problem: the result of the removal is ignored.
    for (const QString &suffix : {QString(), u"-wal"_s, u"-shm"_s, u"-journal"_s})
        QFile::remove(path + suffix);
}

} // namespace

// The options are checked before anything is created, so a wrong one leaves no file behind. Once
// the SQLite file exists, each failing path below has to remove it again, or a second run would
// stop at the existing file.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ravstat-demo"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Generates the demo library database."_s);
    parser.addHelpOption();
    const QCommandLineOption dsnOption(u"dsn"_s, u"sqlite:<file> (created) or postgresql://... (an empty database)"_s, u"dsn"_s);
    const QCommandLineOption sizeOption(u"size"_s, u"tiny, small or large"_s, u"size"_s, u"small"_s);
    const QCommandLineOption seedOption(u"seed"_s, u"seed of the generator"_s, u"n"_s, u"1"_s);
    const QCommandLineOption anchorOption(u"anchor"_s, u"today of the data, yyyy-mm-dd"_s, u"date"_s);
    const QCommandLineOption passwordOption(u"password"_s, u"password of every demo worker"_s, u"password"_s, u"demo123"_s);
    const QCommandLineOption stationOption(u"workstation"_s, u"workstation bound to every worker (default: this host)"_s, u"name"_s);
    parser.addOptions({dsnOption, sizeOption, seedOption, anchorOption, passwordOption, stationOption});
    // Ends the program itself for --help and for unknown options.
    parser.process(app);

    const QString dsn = parser.value(dsnOption);
    if (dsn.isEmpty())
        return fail(u"--dsn is required"_s);

    db::demo::DemoOptions options;
    if (!db::demo::parseDemoSize(parser.value(sizeOption), &options.size))
        return fail(u"--size must be tiny, small or large"_s);
    bool seedOk = false;
    options.seed = parser.value(seedOption).toULongLong(&seedOk);
    if (!seedOk)
        return fail(u"--seed must be a non-negative whole number"_s);
    // Without --anchor the data depends on the day of the run; repeating a library takes the same
    // anchor as well as the same seed.
    options.anchor = parser.isSet(anchorOption)
        ? QDate::fromString(parser.value(anchorOption), u"yyyy-MM-dd"_s)
        : QDate::currentDate();
    if (!options.anchor.isValid())
        return fail(u"--anchor must be a date yyyy-mm-dd"_s);
    options.password = parser.value(passwordOption);
    options.workstation = parser.value(stationOption);

    // A new SQLite file only: an existing library is never overwritten. The empty file is
    // an empty database.
    const bool sqlite = dsn.startsWith(u"sqlite:"_s);
    // Skips the 7 characters of the prefix: sqlite:demo.db becomes demo.db in the current
    // directory, while an absolute path stays as it is.
    const QString sqlitePath = sqlite ? QDir::current().absoluteFilePath(dsn.mid(7)) : QString();
    if (sqlite) {
        // The file object lives only in this block, so its handle is closed before the database is
        // opened.
        QFile file(sqlitePath);
        // readable by the owner only; the files SQLite adds beside it take its permissions
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return fail(u"cannot create %1: %2"_s.arg(sqlitePath, file.errorString()));
    }

    QString error;
    QString cause;
    std::unique_ptr<platform::db::Database> db =
        platform::db::Database::open(dsn, QString(), QString(), QDir::currentPath(), &error, &cause);
    if (!db) {
        if (sqlite)
            removeSqliteFiles(sqlitePath);
        return fail(cause.isEmpty() ? error : error + u"; "_s + cause);
    }
    if (!db::demo::generateDemoLibrary(*db, options, &error)) {
        // The connection must be closed before its files are removed: an open file cannot be
        // deleted on some platforms. For PostgreSQL nothing is cleaned up here.
        db.reset();
        if (sqlite)
            removeSqliteFiles(sqlitePath);
        return fail(error);
    }
    return 0;
}
