/*
 * Checks when the changes of one session can be seen by another, for each engine that
 * addEngineRows() supplies. Each test builds a TwoSessions, confirms ok() before using either
 * connection, writes through a, and reads back with keys() or count(), through b where visibility
 * to others matters. The cases cover statements outside a transaction, commit and rollback,
 * failures inside a transaction, and the work tables whose rows end with it.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::db;
using namespace ravstat::test;

namespace {

// Two connections to one fresh database with the table t(k) keyed by k.
struct TwoSessions
{
    std::unique_ptr<Database> a;
    std::unique_ptr<Database> b;

    // The table is created before b is opened. If that fails, a is dropped so that ok() reports
    // it. The primary key is there to give a duplicate insert something to fail on.
    explicit TwoSessions(Engine engine)
    {
        const QString dsn = createFreshDatabase(engine);
        a = openDatabase(dsn);
        if (!a || !a->executeSql(QStringLiteral("create table t (k text, constraint pk_t primary key (k))")))
            a.reset();
        b = openDatabase(dsn);
    }
    bool ok() const { return a && b; }
};

// Returns the keys in sorted order, so that lists can be compared directly. A failed query yields
// its error text as the only element: an empty list would pass for an empty table, which several
// tests expect.
QStringList keys(Database &db, const QString &table = QStringLiteral("t"))
{
    QStringList values;
    auto rows = db.createDynaset(QStringLiteral("select k from ") + table + QStringLiteral(" order by k"));
    if (!rows)
        return {db.lastServerErrText()};
    for (int r = 0; r < rows->recordCount(); ++r)
        values.append(rows->at(0, r).toString());
    return values;
}

// Gives -1 when the query fails, which keeps a missing table apart from an empty one.
qint64 count(Database &db, const QString &table)
{
    auto rows = db.createDynaset(QStringLiteral("select count(*) from ") + table);
    return rows ? rows->at(0, 0).toLongLong() : -1;
}

} // namespace

class TestTransactions : public QObject
{
    Q_OBJECT

private slots:
    void autoCommit_data() { addEngineRows(); }
    void autoCommit()
    {
        QFETCH(Engine, engine);
        TwoSessions s(engine);
        QVERIFY(s.ok());
        QVERIFY(s.a->executeSql(QStringLiteral("insert into t values ('a')")));
        // No commit was called, yet the other session already sees the row.
        QCOMPARE(keys(*s.b), QStringList{QStringLiteral("a")});
    }

    void commitAndRollback_data() { addEngineRows(); }
    void commitAndRollback()
    {
        QFETCH(Engine, engine);
        TwoSessions s(engine);
        QVERIFY(s.ok());
        QVERIFY(s.a->beginTrans());
        QVERIFY(s.a->inTransaction());
        QVERIFY(s.a->executeSql(QStringLiteral("insert into t values ('a')")));
        QCOMPARE(keys(*s.a), QStringList{QStringLiteral("a")});
        // The row is hidden from b until the commit. As keys() returns error text on failure, this
        // also shows that b can read while a has its transaction open.
        QCOMPARE(keys(*s.b), QStringList());
        QVERIFY(s.a->rollback());
        QVERIFY(!s.a->inTransaction());
        QCOMPARE(keys(*s.a), QStringList());

        QVERIFY(s.a->beginTrans());
        QVERIFY(s.a->executeSql(QStringLiteral("insert into t values ('b')")));
        QVERIFY(s.a->commitTrans());
        QCOMPARE(keys(*s.b), QStringList{QStringLiteral("b")});

        // After the transaction, statements commit at once again.
        QVERIFY(s.a->executeSql(QStringLiteral("insert into t values ('c')")));
        QCOMPARE(keys(*s.b), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    }

    void withoutTransaction_data() { addEngineRows(); }
    void withoutTransaction()
    {
        QFETCH(Engine, engine);
        TwoSessions s(engine);
        QVERIFY(s.ok());
        QVERIFY(s.a->executeSql(QStringLiteral("insert into t values ('a')")));
        // With no transaction open, commit and rollback both succeed and leave no error text, and
        // the rollback does not take back the row already committed.
        QVERIFY(s.a->commitTrans());
        QCOMPARE(s.a->lastServerErrText(), QString());
        QVERIFY(s.a->rollback());
        QCOMPARE(s.a->lastServerErrText(), QString());
        QCOMPARE(keys(*s.b), QStringList{QStringLiteral("a")});

        // There is one transaction per session.
        QVERIFY(s.a->beginTrans());
        // A second begin is refused without an ORA- text and without disturbing the first
        // transaction, which is still open and has to be ended below.
        QVERIFY(!s.a->beginTrans());
        QVERIFY(!s.a->lastServerErrText().contains(QStringLiteral("ORA-")));
        QVERIFY(s.a->inTransaction());
        QVERIFY(s.a->rollback());
    }

    // A failed statement inside a transaction undoes only itself; the transaction goes on.
    void failedStatementInTransaction_data() { addEngineRows(); }
    // The duplicate key, the unknown table and the misspelled select each fail between two good
    // inserts, and the commit must still deliver both a and b. PostgreSQL by itself refuses
    // further statements after an error until a rollback, to a savepoint or of the whole
    // transaction, so the insert of b is the line that would fail there.
    void failedStatementInTransaction()
    {
        QFETCH(Engine, engine);
        TwoSessions s(engine);
        QVERIFY(s.ok());
        QVERIFY(s.a->beginTrans());
        QVERIFY(s.a->executeSql(QStringLiteral("insert into t values ('a')")));
        QVERIFY(!s.a->executeSql(QStringLiteral("insert into t values ('a')")));
        QVERIFY(!s.a->executeSql(QStringLiteral("insert into no_table values ('x')")));
        QVERIFY(!s.a->createDynaset(QStringLiteral("selec k from t")));
        QVERIFY(s.a->executeSql(QStringLiteral("insert into t values ('b')")));
        // A successful statement clears the error text left by the failed one before it.
        QCOMPARE(s.a->lastServerErrText(), QString());
        QVERIFY(s.a->commitTrans());
        QCOMPARE(keys(*s.b), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }

    // The work tables keep the rows of the session's own transaction only.
    void workTables_data() { addEngineRows(); }
    void workTables()
    {
        QFETCH(Engine, engine);
        TwoSessions s(engine);
        QVERIFY(s.ok());
        // Nothing here creates these tables: a fresh database must already have them, or count()
        // would give -1.
        for (const char *table : {"tj_tmp_rate", "tj_tmp_table", "lt_tmp_table", "cont_tmp"})
            QCOMPARE(count(*s.a, QLatin1StringView(table)), 0);

        // Outside a transaction the insert is committed at once, and that commit already empties
        // the table: the statement succeeds but leaves 0 rows.
        QVERIFY(s.a->executeSql(QStringLiteral("insert into cont_tmp(text) values ('x')")));
        QCOMPARE(count(*s.a, QStringLiteral("cont_tmp")), 0);

        QVERIFY(s.a->beginTrans());
        QVERIFY(s.a->executeSql(QStringLiteral("insert into cont_tmp(text) values ('x')")));
        QVERIFY(s.a->executeSql(QStringLiteral(
            "insert into tj_tmp_rate(marc_rec_no, itemcount, row_num) values ('0000000001', 2.5, 1)")));
        // Inside the transaction the row is there for its own session, and b counts 0 in the same
        // table.
        QCOMPARE(count(*s.a, QStringLiteral("cont_tmp")), 1);
        QCOMPARE(count(*s.b, QStringLiteral("cont_tmp")), 0);
        // Unlike the rows of t, those of both work tables are gone after a commit.
        QVERIFY(s.a->commitTrans());
        QCOMPARE(count(*s.a, QStringLiteral("cont_tmp")), 0);
        QCOMPARE(count(*s.a, QStringLiteral("tj_tmp_rate")), 0);

        QVERIFY(s.a->beginTrans());
        QVERIFY(s.a->executeSql(QStringLiteral("insert into lt_tmp_table(text) values ('R1')")));
        QVERIFY(s.a->rollback());
        QCOMPARE(count(*s.a, QStringLiteral("lt_tmp_table")), 0);
    }
};

RAVSTAT_TEST(TestTransactions);
#include "tst_db_transactions.moc"
