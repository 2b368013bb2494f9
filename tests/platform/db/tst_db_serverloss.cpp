#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::db;
using namespace ravstat::test;

namespace {

// Starts the server again however the test ends, so that later tests find it.
struct RestartServer
{
    ~RestartServer() { runPgServerControl(QStringLiteral("start")); }
};

} // namespace

class TestServerLoss : public QObject
{
    Q_OBJECT

private slots:
    void stoppedServer()
    {
        if (pgServerControl().isEmpty())
            QSKIP("needs RAVSTAT_TEST_PG and RAVSTAT_TEST_PG_CTL");
        const QString dsn = createFreshDatabase(Engine::Postgres);
        auto db = openDatabase(dsn);
        QVERIFY(db);
        QVERIFY(db->executeSql(QStringLiteral("create table t (k text)")));
        QVERIFY(db->executeSql(QStringLiteral("insert into t values ('kept')")));
        QVERIFY(db->beginTrans());
        QVERIFY(db->executeSql(QStringLiteral("insert into t values ('lost')")));

        RestartServer restart;
        QVERIFY(runPgServerControl(QStringLiteral("stop")));

        // The call that finds the server gone: the session was ended (the server says so as
        // it shuts down) or the channel closed; every call after it: not connected.
        QVERIFY(!db->executeSql(QStringLiteral("insert into t values ('after')")));
        const QString first = db->lastServerErrText();
        QVERIFY2(first == QStringLiteral("ORA-00028: your session has been killed")
                     || first == QStringLiteral("ORA-03113: end-of-file on communication channel"),
                 qPrintable(first));
        QVERIFY(!db->createDynaset(QStringLiteral("SELECT 1 from dual")));
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-03114: not connected to ORACLE"));
        QVERIFY(!db->commitTrans());
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-03114: not connected to ORACLE"));

        QString error;
        QVERIFY(!Database::open(dsn, QString(), QString(), QString(), &error));
        QCOMPARE(error, QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));

        // A new session after the restart sees what was committed, and nothing else.
        QVERIFY(runPgServerControl(QStringLiteral("start")));
        auto again = openDatabase(dsn);
        QVERIFY(again);
        auto rows = again->createDynaset(QStringLiteral("select k from t"));
        QVERIFY(rows);
        QCOMPARE(rows->recordCount(), 1);
        QCOMPARE(rows->at(0, 0).toString(), QStringLiteral("kept"));
    }
};

RAVSTAT_TEST(TestServerLoss);
#include "tst_db_serverloss.moc"
