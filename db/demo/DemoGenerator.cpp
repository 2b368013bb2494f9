/*
 * Fills a database with the demo library: schema first, then the rows of every area in one
 * transaction, then indexes and planner statistics. All areas share one DemoContext, which carries
 * the database and options in and the reason for a failure out. Each step runs only if the one
 * before it succeeded.
 */
#include "db/demo/DemoGenerator.h"

#include "db/demo/DemoContext.h"
#include "db/schema/SchemaInstaller.h"
#include "platform/db/Database.h"

#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace db::demo {

// The match is exact, case included, and *size is left as it was when no name fits.
bool parseDemoSize(const QString &text, DemoSize *size)
{
    static const QList<QPair<QString, DemoSize>> names = {
        {u"tiny"_s, DemoSize::Tiny}, {u"small"_s, DemoSize::Small}, {u"large"_s, DemoSize::Large}};
    for (const auto &name : names) {
        if (name.first == text) {
            *size = name.second;
            return true;
        }
    }
    return false;
}

namespace {

// Session settings for the load: nothing is written twice, nor waited for on the disk. The
// SQLite file keeps its journal mode, which goes back to WAL after the load.
QStringList bulkLoadSettings(platform::db::Engine engine)
{
    // SQLite reads a negative cache_size as KiB, so this is 256 MiB. These settings have to be
    // made before the transaction begins, as SQLite does not change synchronous inside one.
    if (engine == platform::db::Engine::Sqlite)
        return {u"PRAGMA synchronous=OFF"_s, u"PRAGMA journal_mode=OFF"_s, u"PRAGMA cache_size=-262144"_s};
    return {u"SET synchronous_commit = off"_s, u"SET maintenance_work_mem = '512MB'"_s};
}

QStringList afterLoadSettings(platform::db::Engine engine)
{
    if (engine == platform::db::Engine::Sqlite)
        return {u"PRAGMA journal_mode=WAL"_s, u"PRAGMA synchronous=FULL"_s};
    return {u"SET synchronous_commit = on"_s};
}

bool runAll(platform::db::Database &db, const QStringList &statements, QString *error)
{
    // Stops at the first failure; the statements before it stay in effect.
    for (const QString &sql : statements) {
        if (!db.executeSql(sql)) {
            if (error)
                *error = sql + u": "_s + db.lastServerErrText();
            return false;
        }
    }
    return true;
}

} // namespace

bool generateDemoLibrary(platform::db::Database &db, const DemoOptions &options, QString *error)
{
    // Returns false so that a caller can report and leave in one statement; error may be null
    // here.
    const auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!options.anchor.isValid())
        return failed(u"the anchor date is not valid"_s);
    // The rows go in before the secondary indexes are built, in one transaction.
    if (!installSchema(db, error, SchemaIndexes::Later) || !runAll(db, bulkLoadSettings(db.engine()), error))
        return false;

    const QString station = options.workstation.isEmpty() ? QSysInfo::machineHostName() : options.workstation;
    DemoContext context{db, options, station.toUpper(), {}};
    if (!db.beginTrans())
        return failed(db.lastServerErrText());
    // The order matters where an area builds on rows written earlier: credit totals follow the
    // showcase reader's credits, the circulation workload follows the operation log it is drawn
    // from, and the settlement sums up batch lines at the end. The first false skips the rest.
    const bool written = writeSystem(context) && writeCodes(context) && writeMarcConfig(context)
        && writeTemplates(context) && writeHoldings(context) && writeMarcText(context)
        && writeBatches(context) && writeWorkload(context) && writeOrders(context)
        && writePeriodicals(context)
        && writeHoldingsStats(context)
        && writeRankings(context)
        && writeFines(context)
        && writeAccounts(context)
        && writeFunds(context)
        && writeHoldingsListDetails(context)
        && writeArrivalSources(context)
        && writeSuggestions(context)
        && writeIntakeBatches(context)
        && writeBookShowcase(context)
        && writeBookShowcaseTabs(context)
        && writeReaderShowcase(context)
        && writeReaderShowcaseCirculation(context)
        && writeReaderShowcaseAccount(context)
        && writeReaderShowcaseUnionCard(context)
        && writeCreditTotals(context)
        && writeOldListNumbers(context)
        && writeNewBookHandovers(context)
        && writeOperationLog(context)
        && writeCirculationWorkload(context)
        && writeSettlement(context);
    if (!written) {
        db.rollback();
        return failed(context.error);
    }
    if (!db.commitTrans())
        return failed(db.lastServerErrText());
    // The rows are committed by now, so a failure from here on no longer takes them back. The
    // indexes are built while the load settings still hold, which gives PostgreSQL its larger
    // maintenance_work_mem for the work.
    if (!installIndexes(db, error) || !runAll(db, afterLoadSettings(db.engine()), error))
        return false;
    // Comes last so that the statistics cover the full tables and the new indexes.
    if (!db.executeSql(u"ANALYZE"_s))
        return failed(u"ANALYZE: "_s + db.lastServerErrText());
    return true;
}

} // namespace db::demo
