/*
 * Checks how executeSql handles a block of the form "begin name(arguments); end;" by routing it to
 * a C++ handler registered under that name. The handlers are registered once before the first
 * test; Echo reports what it received through two global variables, while the others change tables
 * through the calling database. The tests follow arguments in, answers and error texts back out,
 * and the fate of inserted rows with and without an open transaction. Each one runs on a newly
 * opened database for every engine that addEngineRows supplies.
 */
#include "platform/db/Procedures.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::db;
using namespace ravstat::test;

namespace {

// What the last call of the test procedure saw.
QString g_lastName;
// Overwritten by every Echo call and untouched when a block fails before reaching it, so a test
// that clears the list first can tell whether the handler ran.
QVariantList g_lastValues;

// Test procedures: one that records its arguments and answers through its first bound
// output; one that inserts its arguments into t and then fails when the last one is 'fail';
// one that fills the work table tj_tmp_table.
void registerTestProcedures()
{
    // The tests call this handler in other spellings, so names are matched without regard to case,
    // while call.name() gives the name as the caller wrote it.
    registerProcedure(QStringLiteral("TEST_PKG.Echo"), [](ProcedureCall &call) {
        g_lastName = call.name();
        g_lastValues.clear();
        for (int i = 0; i < call.argumentCount(); ++i)
            g_lastValues.append(call.value(i));
        for (int i = 0; i < call.argumentCount(); ++i) {
            Parameter *p = call.parameter(i);
            // The pointer is tested first because an argument need not have a parameter behind it;
            // a literal is only a value.
            if (p && p->ioType() == ParamOutput) {
                p->setValue(QStringLiteral("answer"));
                break;
            }
        }
        return true;
    });
    registerProcedure(QStringLiteral("test_insert"), [](ProcedureCall &call) {
        Database &db = call.database();
        for (int i = 0; i < call.argumentCount(); ++i) {
            const QString value = call.value(i).toString();
            // The word is noticed only when its turn comes, so the values before it have already
            // been inserted and give the caller's rollback something to undo.
            if (value == u"fail")
                return call.fail(20001, QStringLiteral("asked to fail"));
            db.addParameter(QStringLiteral("v"), value, ParamInput);
            const bool ok = db.executeSql(QStringLiteral("insert into t values (:v)"));
            // Removed before the result is looked at, so the parameter does not stay behind on the
            // caller's database after a failure, and the next round can add it anew.
            db.removeParameter(QStringLiteral("v"));
            // Returning false without call.fail leaves the statement's own error in place, which
            // implicitTransaction() expects to see.
            if (!ok)
                return false;
        }
        return true;
    });
    registerProcedure(QStringLiteral("test_fill"), [](ProcedureCall &call) {
        return call.database().executeSql(QStringLiteral("insert into tj_tmp_table(text) values ('row')"));
    });
}

// Returns null both when no database opens and when the table cannot be made, so one QVERIFY in
// the caller covers both. The constraint's name matters: it reappears in upper case in the
// expected error text.
std::unique_ptr<Database> tableDatabase(Engine engine)
{
    auto db = openFreshDatabase(engine);
    if (db && !db->executeSql(QStringLiteral("create table t (k text, constraint pk_t primary key (k))")))
        return nullptr;
    return db;
}

// A failed query gives -1, which cannot be mistaken for an empty table.
qint64 count(Database &db, const QString &table)
{
    auto rows = db.createDynaset(QStringLiteral("select count(*) from ") + table);
    return rows ? rows->at(0, 0).toLongLong() : -1;
}

} // namespace

class TestBlocks : public QObject
{
    Q_OBJECT

private slots:
    // Registration has to come before any block is executed, and QTest runs this slot ahead of all
    // the tests.
    void initTestCase() { registerTestProcedures(); }

    void literalArguments_data() { addEngineRows(); }
    void literalArguments()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        // The odd blanks and mixed case are part of the test: the block has to be recognised
        // regardless of both.
        QVERIFY2(db->executeSql(QStringLiteral(" begin test_pkg.ECHO('a','O''Brien','', 7, -2.5); END; ")),
                 qPrintable(db->lastServerErrText()));
        QCOMPARE(g_lastName, QStringLiteral("test_pkg.ECHO"));
        // The doubled quote becomes one, the empty literal arrives as a null value, 7 as a 64-bit
        // integer and -2.5 as a floating-point number.
        QCOMPARE(g_lastValues, (QVariantList{QStringLiteral("a"), QStringLiteral("O'Brien"), QVariant(),
                                             qint64(7), -2.5}));
        QCOMPARE(db->lastServerErrText(), QString());
    }

    void bindArguments_data() { addEngineRows(); }
    void bindArguments()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        db->addParameter(QStringLiteral("STRSQL"), QStringLiteral("select 1"), ParamInput);
        Parameter *out = db->addParameter(QStringLiteral("SVRDATE"), QString(), ParamOutput);
        out->setServerType(ServerVarchar2);
        // The names in the block differ in case from the parameters added above, so binding must
        // ignore case. The output is read through the pointer obtained before the call.
        QVERIFY(db->executeSql(QStringLiteral("Begin TEST_PKG.Echo( :strsql, :SvrDate); End;")));
        QCOMPARE(g_lastValues.first(), QVariant(QStringLiteral("select 1")));
        QCOMPARE(out->value(), QVariant(QStringLiteral("answer")));

        // A bound name without a parameter never reaches the procedure.
        g_lastValues.clear();
        QVERIFY(!db->executeSql(QStringLiteral("Begin TEST_PKG.Echo(:missing); end;")));
        QVERIFY(g_lastValues.isEmpty());
        QVERIFY(db->lastServerErrText().contains(QStringLiteral("missing")));
        // The error comes from binding and not from the database language, so it must not carry an
        // ORA code.
        QVERIFY(!db->lastServerErrText().contains(QStringLiteral("ORA-")));
    }

    void unknownProcedure_data() { addEngineRows(); }
    void unknownProcedure()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(!db->executeSql(QStringLiteral("Begin no_such.proc('x'); end;")));
        // The name is given in upper case, however the block spelled it.
        QCOMPARE(db->lastServerErrText(),
                 QStringLiteral("ORA-06550: line 1, column 7: PLS-00201: identifier 'NO_SUCH.PROC' must be declared"));
        // An argument has to be a literal or a bound name; an expression such as 1+1 makes the
        // whole block invalid, even though the procedure exists.
        QVERIFY(!db->executeSql(QStringLiteral("Begin test_insert(1+1); end;")));
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-00900: invalid SQL statement"));
        // A block yields no rows, so asking for a result set must fail even for a registered
        // procedure.
        QVERIFY(!db->createDynaset(QStringLiteral("begin test_pkg.echo; end;")));
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-00900: invalid SQL statement"));
    }

    // Without an open transaction a call is one transaction of its own; inside one, it
    // joins the caller's and a failing call undoes only itself.
    void implicitTransaction_data() { addEngineRows(); }
    void implicitTransaction()
    {
        QFETCH(Engine, engine);
        auto db = tableDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->executeSql(QStringLiteral("begin test_insert('a','b'); end;")));
        QCOMPARE(count(*db, QStringLiteral("t")), 2);
        QVERIFY(!db->inTransaction());

        // 'c' and 'd' go in before the failure, so the count stays at 2 only if both are taken
        // back.
        QVERIFY(!db->executeSql(QStringLiteral("begin test_insert('c','d','fail'); end;")));
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-20001: asked to fail"));
        QCOMPARE(count(*db, QStringLiteral("t")), 2);

        // A statement of the procedure fails: its own error is the call's.
        QVERIFY(!db->executeSql(QStringLiteral("begin test_insert('e','a'); end;")));
        // 'e' was inserted before 'a' hit the existing key, and it must vanish with the call.
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-00001: unique constraint (LIB.PK_T) violated"));
        QCOMPARE(count(*db, QStringLiteral("t")), 2);

        QVERIFY(db->beginTrans());
        QVERIFY(db->executeSql(QStringLiteral("begin test_insert('f'); end;")));
        QVERIFY(!db->executeSql(QStringLiteral("begin test_insert('g','fail'); end;")));
        QVERIFY(db->inTransaction());
        // The two committed rows and 'f' make 3. 'g' is undone with its failing call, while 'f'
        // and the open transaction remain; the rollback below then removes 'f' as well.
        QCOMPARE(count(*db, QStringLiteral("t")), 3);
        QVERIFY(db->rollback());
        QCOMPARE(count(*db, QStringLiteral("t")), 2);
    }

    // Rows a call leaves in a work table are gone after its implicit transaction; inside the
    // caller's transaction they stay until it ends.
    void workTableRows_data() { addEngineRows(); }
    void workTableRows()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->executeSql(QStringLiteral("begin test_fill; end;")));
        // The handler did insert a row, but the call's own transaction has ended by now and the
        // row went with it.
        QCOMPARE(count(*db, QStringLiteral("tj_tmp_table")), 0);

        QVERIFY(db->beginTrans());
        QVERIFY(db->executeSql(QStringLiteral("begin test_fill; end;")));
        QVERIFY(db->executeSql(QStringLiteral("begin test_fill; end;")));
        // Two calls in one transaction add up, so the end of a single call must not clear the
        // table.
        QCOMPARE(count(*db, QStringLiteral("tj_tmp_table")), 2);
        QVERIFY(db->commitTrans());
        // A commit empties the work table too; its rows last for the transaction and are not kept
        // by it.
        QCOMPARE(count(*db, QStringLiteral("tj_tmp_table")), 0);
    }
};

RAVSTAT_TEST(TestBlocks);
#include "tst_db_blocks.moc"
