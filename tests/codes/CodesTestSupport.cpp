/*
 * Creates the databases for the code-table tests and puts the session on one of them. A test takes
 * a DSN from tinyLibrary or emptyLibrary and passes it to connectSession; after that execute,
 * insertLoans and MissingTable work through the session's connection. A library that cannot be
 * made gives an empty DSN, which connectSession turns into false, so a test can check that result
 * alone.
 */
#include "CodesTestSupport.h"

#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/demo/DemoGenerator.h"
#include "db/procedures/ServerProcedures.h"
#include "db/schema/SchemaInstaller.h"

#include <map>

using namespace Qt::StringLiterals;

namespace ravstat::test {

QString tinyLibrary(Engine engine)
{
    static std::map<Engine, QString> libraries;
    // The reference points into the map and is filled only after the generation succeeded, so a
    // failed attempt leaves it empty and the next call tries again.
    QString &dsn = libraries[engine];
    if (!dsn.isEmpty())
        return dsn;
    const QString fresh = createFreshDatabase(engine);
    auto db = fresh.isEmpty() ? nullptr : openDatabase(fresh);
    if (!db)
        return QString();
    db::demo::DemoOptions options;
    options.size = db::demo::DemoSize::Tiny;
    // A fixed seed and anchor date keep the generated data the same from run to run, which tests
    // with fixed figures need.
    options.seed = 7;
    options.anchor = QDate(2024, 6, 30);
    options.workstation = u"test-host"_s;
    QString error;
    if (!db::demo::generateDemoLibrary(*db, options, &error)) {
        qWarning("demo library: %s", qPrintable(error));
        return QString();
    }
    dsn = fresh;
    return dsn;
}

QString emptyLibrary(Engine engine)
{
    const QString dsn = createFreshDatabase(engine);
    auto db = dsn.isEmpty() ? nullptr : openDatabase(dsn);
    if (!db)
        return QString();
    QString error;
    if (!db::installSchema(*db, &error)) {
        qWarning("schema: %s", qPrintable(error));
        return QString();
    }
    return dsn;
}

bool connectSession(const QString &dsn)
{
    db::registerServerProcedures();
    g_strDbName = dsn;
    g_strDbUser.clear();
    g_strDbPassword.clear();
    if (dsn.isEmpty() || LIB_DB_Connect() < 0 || LIB_LoadBaseData() < 0) {
        qWarning("cannot connect to %s: %s", qPrintable(dsn), qPrintable(g_strErrDescription));
        return false;
    }
    return true;
}

bool execute(const QStringList &statements)
{
    for (const QString &sql : statements) {
        if (LIB_DB_Execute(sql) < 0) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(g_strErrDescription));
            return false;
        }
    }
    return true;
}

bool insertLoans(const QList<Loan> &loans)
{
    // The loan history becomes exactly these loans, whatever the demo library holds.
    QStringList statements{u"delete from lend_hist"_s};
    for (const Loan &loan : loans) {
        statements << u"insert into lend_hist (prop_no_f, marc_rec_no_f, cert_id_f, call_no, cls_id, lend_date) "
                      "values ('C0000001', '%1', '%2', '%3', '%4', '%5')"_s
                          .arg(loan.record, loan.reader, loan.callNo, loan.scheme, loan.lendDate);
    }
    return execute(statements);
}

MissingTable::MissingTable(const QString &table) : m_table(table)
{
    execute({u"ALTER TABLE %1 RENAME TO %1_gone"_s.arg(m_table)});
}

// The session must still be connected here, so an instance has to end before the test's cleanup
// resets the connection.
MissingTable::~MissingTable()
{
    execute({u"ALTER TABLE %1_gone RENAME TO %1"_s.arg(m_table)});
}

void clearErrorState()
{
    g_lErrClass = 0;
    g_lErrNumber = 0;
    g_strErrDescription.clear();
    g_strErrProc.clear();
}

} // namespace ravstat::test
