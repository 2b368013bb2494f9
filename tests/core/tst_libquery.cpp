/*
 * Exercises the database layer on the engines available to the run: connecting, selects,
 * statements, procedures, quoting, transactions, bound parameters and kept dynasets. connectFresh
 * builds a new database with the tables that a connection reads as it opens, then opens the
 * session held in g_oraDatabase. The tests go through the LIB_ functions, which here return 0 or
 * -1 and describe a failure in global error variables, so these are cleared before each test.
 * Selected data lands in a QueryResult, addressed by field and then row, with the first record in
 * row 2.
 */
#include "core/LibError.h"
#include "core/LibOraParams.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibConfig.h"
#include "core/frmtest.h"
#include "platform/db/Procedures.h"
#include "platform/ui/MessageBox.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QMessageBox>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

// Clears what the last failure left in the globals, so that a number checked later can only come
// from the call under test.
void clearErrorState()
{
    g_lErrClass = 0;
    g_lErrNumber = 0;
    g_strErrDescription.clear();
    g_strErrProc.clear();
}

// Connects the session to a fresh database of the engine that answers the version query.
bool connectFresh(Engine engine, const QString &version = u"11.2.0.4.0"_s, bool marcStorage = true)
{
    const QString dsn = createFreshDatabase(engine);
    if (dsn.isEmpty())
        return false;
    {
        // The tables are made over a separate connection because LIB_DB_Connect fails without
        // them. The inner block closes that connection before the session opens.
        std::unique_ptr<Database> db = openDatabase(dsn);
        if (!db
            || !db->executeSql(u"CREATE TABLE nls_database_parameters (parameter TEXT, value TEXT)"_s)
            || !db->executeSql(u"INSERT INTO nls_database_parameters VALUES ('NLS_RDBMS_VERSION', '"_s
                               + version + u"')"_s))
            return false;
        // the storage probe of every connection reads the MARC text column
        if (marcStorage
            && !db->executeSql(u"CREATE TABLE marc_data (marc_rec_no TEXT, data_serial INTEGER, "
                               "marc01 VARCHAR(2000), marc02 VARCHAR(2000), marc03 VARCHAR(2000))"_s))
            return false;
    }
    // The name alone identifies the new database, so a user or password left in the globals is
    // cleared and cannot take part in the connection.
    g_strDbName = dsn;
    g_strDbUser.clear();
    g_strDbPassword.clear();
    clearErrorState();
    // Returns false when the session does not open, with the error variables still set;
    // connectProbes relies on this after leaving out marc_data.
    return LIB_DB_Connect() == 0;
}

bool run(const QString &sql)
{
    return LIB_DB_Execute(sql) == 0;
}

} // namespace

class TestLibQuery : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearErrorState(); }
    // Drops the session after each data row, so no test goes on working in the database of the one
    // before.
    void cleanup() { g_oraDatabase.reset(); }

    void resultLayout_data() { addEngineRows(); }
    void resultLayout()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        QVERIFY(run(u"CREATE TABLE t (code TEXT, qty INTEGER, price NUMERIC(12,2), locked DATE)"_s));
        QVERIFY(run(u"INSERT INTO t VALUES ('01', 3, 12.5, '2024-03-05')"_s));
        QVERIFY(run(u"INSERT INTO t VALUES ('abc  ', NULL, NULL, NULL)"_s));

        QueryResult r;
        QCOMPARE(LIB_DB_Select(u"select code, qty, price, locked from t order by code"_s, r), 0);
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.fieldCount(), 4);
        // The result has three rows more than records: two in front of the first record and a
        // spare one at the end. Two records give 5, and an empty result gives 3.
        QCOMPARE(r.rowCount(), 5);
        QCOMPARE(r.fieldName(0), u"CODE"_s);
        QCOMPARE(r.fieldName(3), u"LOCKED"_s);
        // Text columns report type 10 and the date column 8; the type is known even though date
        // values themselves are not copied.
        QCOMPARE(r.fieldType(0), 10);
        QCOMPARE(r.fieldType(3), 8);
        // record 1 in row 2
        QCOMPARE(r.cell(0, 2), QVariant(u"01"_s));
        QCOMPARE(r.cell(1, 2), QVariant(3.0));
        QCOMPARE(r.cell(2, 2), QVariant(12.5));
        QVERIFY(!r.cell(3, 2).isValid()); // a date column is not copied
        // trailing blanks cut, NULL number 0
        QCOMPARE(r.cell(0, 3), QVariant(u"abc"_s));
        // After the copy a NULL number can no longer be told from a stored 0.
        QCOMPARE(r.cell(1, 3), QVariant(0.0));
        QCOMPARE(r.cell(2, 3), QVariant(0.0));
        // the spare field and the spare row stay empty
        for (int row = 0; row < r.rowCount(); ++row)
            QVERIFY(!r.cell(4, row).isValid());
        // Row 4 is the last one, recordCount plus 2, and field 4 lies one beyond the four selected
        // columns.
        for (int field = 0; field <= 4; ++field)
            QVERIFY(!r.cell(field, 4).isValid());
    }

    // A selected result can be written cell by cell; the other cells keep their values.
    void writeSelectedCells_data() { addEngineRows(); }
    void writeSelectedCells()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        QVERIFY(run(u"CREATE TABLE t (code TEXT, qty INTEGER)"_s));
        QVERIFY(run(u"INSERT INTO t VALUES ('a  ', 1)"_s));
        QVERIFY(run(u"INSERT INTO t VALUES (NULL, 2)"_s));
        QVERIFY(run(u"INSERT INTO t VALUES ('c', NULL)"_s));
        QueryResult r;
        // NULL sorts last on each engine tested, as it does in Oracle, so rows 2 to 4 hold a, c
        // and NULL, with the quantities 1, NULL and 2.
        QCOMPARE(LIB_DB_Select(u"select code, qty from t order by code"_s, r), 0);
        QVERIFY(r.setCell(0, 3, u"b"_s));
        // Of the six cells three are overwritten: c becomes b, 1 becomes 10, and the NULL quantity
        // of the second record becomes a text.
        QVERIFY(r.setCell(1, 2, 10.0));
        QVERIFY(r.setCell(1, 3, u"x"_s)); // a text among numbers
        // The NULL code in row 4 reads as an empty text, not as an invalid value, and its quantity
        // 2 is untouched by the text written above it.
        const QList<QVariant> expected = {u"a"_s, u"b"_s, u""_s, 10.0, u"x"_s, 2.0};
        const QList<QVariant> actual = {r.cell(0, 2), r.cell(0, 3), r.cell(0, 4), r.cell(1, 2), r.cell(1, 3), r.cell(1, 4)};
        QCOMPARE(actual, expected);
    }

    void emptyResult_data() { addEngineRows(); }
    void emptyResult()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        QVERIFY(run(u"CREATE TABLE t (code TEXT, name TEXT)"_s));
        QueryResult r;
        QCOMPARE(LIB_DB_Select(u"select code, name from t"_s, r), 0);
        QCOMPARE(r.recordCount(), 0);
        QCOMPARE(r.fieldCount(), 2);
        QCOMPARE(r.rowCount(), 3);
        // Field names come from the statement and not from a record, so they are there although
        // nothing was found.
        QCOMPARE(r.fieldName(1), u"NAME"_s);
        QVERIFY(!r.cell(0, 2).isValid());
    }

    void selectFailureKeepsResult_data() { addEngineRows(); }
    void selectFailureKeepsResult()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        QueryResult r;
        QCOMPARE(LIB_DB_Select(u"select 7 as n from dual_missing_table"_s, r), -1);
        // Class 1003 marks a failed select; failed statements and procedure calls below report
        // 1005.
        QCOMPARE(g_lErrClass, 1003);
        // The number is Oracle's whichever engine runs the test, so callers can test for 942
        // without knowing the engine.
        QCOMPARE(g_lErrNumber, 942);
        QCOMPARE(g_strErrProc, u"LIB_DB_Select"_s);
        QVERIFY(g_strErrDescription.contains(u"ORA-00942"_s));

        QVERIFY(run(u"CREATE TABLE t (code TEXT)"_s));
        QCOMPARE(LIB_DB_Select(u"select code from t"_s, r), 0);
        // Without this the class left by the first failure would satisfy the check after the
        // second.
        clearErrorState();
        // A syntax error gives 900 where the missing table gave 942. The result passed in was
        // filled by the successful select before, so it can show whether a failure overwrites it.
        QCOMPARE(LIB_DB_Select(u"selec code frm t"_s, r), -1);
        QCOMPARE(g_lErrClass, 1003);
        QCOMPARE(g_lErrNumber, 900);
        QCOMPARE(r.fieldName(0), u"CODE"_s); // the caller's result is unchanged
    }

    void executeAndCallProc_data() { addEngineRows(); }
    void executeAndCallProc()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        QVERIFY(run(u"  CREATE TABLE t (code TEXT)  "_s)); // trimmed before it runs
        QVERIFY(run(u" INSERT INTO t VALUES ('x') "_s));

        QCOMPARE(LIB_DB_Execute(u"INSERT INTO missing VALUES ('x')"_s), -1);
        QCOMPARE(g_lErrClass, 1005);
        QCOMPARE(g_lErrNumber, 942);
        QCOMPARE(g_strErrProc, u"LIB_DB_Execute"_s);

        QStringList seen;
        // The procedure runs in this process and notes the arguments it receives, so the test can
        // see how the call text was taken apart.
        platform::db::registerProcedure(u"ravstat_echo"_s, [&seen](platform::db::ProcedureCall &call) {
            for (int i = 0; i < call.argumentCount(); ++i)
                seen << call.value(i).toString();
            return true;
        });
        clearErrorState();
        // The first blank after the name begins the argument list. Each argument is a text
        // literal, so the doubled apostrophe in 'O''Brien' arrives as a single one.
        QCOMPARE(LIB_DB_CallProc(u" ravstat_echo 'a','O''Brien' "_s), 0);
        QCOMPARE(seen, (QStringList{u"a"_s, u"O'Brien"_s}));

        QCOMPARE(LIB_DB_CallProc(u"ravstat_echo"_s), -1); // no blank, no argument list
        QCOMPARE(g_lErrClass, 1005);
        // Refused for its form, before any procedure is looked up, hence -1. A well-formed call of
        // an unknown name gives 6550 below.
        QCOMPARE(g_lErrNumber, -1);
        QCOMPARE(g_strErrProc, u"LIB_DB_CallProc"_s);

        clearErrorState();
        QCOMPARE(LIB_DB_CallProc(u"no_such_proc 'a'"_s), -1);
        QCOMPARE(g_lErrNumber, 6550);
    }

    // Each value becomes a quoted text literal, numbers and dates included, and null becomes the
    // empty literal instead of the word NULL. Apostrophes are doubled, as in it's to 'it''s'.
    void quote_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("literal");
        QTest::newRow("null") << QVariant() << u"''"_s;
        QTest::newRow("empty text") << QVariant(QString()) << u"''"_s;
        QTest::newRow("apostrophe") << QVariant(u"it's"_s) << u"'it''s'"_s;
        QTest::newRow("chinese") << QVariant(u"中文图书借阅室"_s) << u"'中文图书借阅室'"_s;
        QTest::newRow("integer") << QVariant(42) << u"'42'"_s;
        QTest::newRow("double") << QVariant(12.5) << u"'12.5'"_s;
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << u"'2024-03-05'"_s;
    }
    void quote()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, literal);
        QCOMPARE(LIB_Quote(value), literal);
    }

    // A database whose server keeps backslash escapes in text literals: quoting by doubling
    // apostrophes still holds, on the first connection and after a reconnection.
    void quoteOnLaxServer()
    {
        if (!testEngines().contains(Engine::Postgres))
            QSKIP("needs RAVSTAT_TEST_PG");
        QVERIFY(connectFresh(Engine::Postgres));
        QVERIFY(run(u"CREATE TABLE user_auth_lst (wkr_no TEXT, modu_code TEXT)"_s));
        QVERIFY(run(u"INSERT INTO user_auth_lst VALUES ('01', 'A'), ('02', 'B')"_s));
        QueryResult r;
        QCOMPARE(LIB_DB_Select(u"select current_database()"_s, r), 0);
        const QString name = r.text(0, 2);
        // PostgreSQL applies a database setting to sessions that start later, so the present one
        // is unaffected and the loop below has to connect anew.
        QVERIFY(run(u"ALTER DATABASE \""_s + name + u"\" SET standard_conforming_strings = off"_s));
        // Confirms that the setting was stored; without it the rest would pass on an ordinary
        // server and prove nothing.
        QCOMPARE(LIB_DB_Select(u"select count(*) from pg_db_role_setting s, pg_database d "
                               "where s.setdatabase = d.oid and d.datname = current_database() "
                               "and 'standard_conforming_strings=off' = any (s.setconfig)"_s, r), 0);
        QCOMPARE(r.number(0, 2), 1.0);

        // The first round opens a new session over the old one and the second repeats it, so the
        // handling of literals must be set up at each connection.
        for (int connection = 0; connection < 2; ++connection) {
            QCOMPARE(LIB_DB_Connect(), 0);
            // Quoted, the value is 'x\'' or 1=1 --'. If the backslash escaped the apostrophe after
            // it, the literal would end at the next one, the condition would hold for both rows,
            // and two records would come back instead of none.
            QCOMPARE(LIB_DB_Select(u"select modu_code from user_auth_lst where wkr_no = "_s
                                       + LIB_Quote(u"x\\' or 1=1 --"_s), r), 0);
            QCOMPARE(r.recordCount(), 0);
            QCOMPARE(LIB_DB_Select(u"select "_s + LIB_Quote(u"a\\'b"_s) + u" from user_auth_lst where wkr_no = '01'"_s, r), 0);
            // The backslash itself must survive too; read as an escape it would vanish from the
            // text.
            QCOMPARE(r.text(0, 2), u"a\\'b"_s);
        }
    }

    // The major number is what stands before the first dot, so 9.2.0.1.0 gives 9 and a fixed width
    // of two characters would not do.
    void version_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("major");
        QTest::newRow("10g") << u"10.2.0.1.0"_s << 10;
        QTest::newRow("11g") << u"11.2.0.4.0"_s << 11;
        QTest::newRow("12c") << u"12.1.0.2.0"_s << 12;
        QTest::newRow("19c") << u"19.0.0.0.0"_s << 19;
        QTest::newRow("9i") << u"9.2.0.1.0"_s << 9;
    }
    void version()
    {
        QFETCH(QString, text);
        QFETCH(int, major);
        QVERIFY(connectFresh(Engine::Sqlite, text));
        QCOMPARE(int(g_nOraVersion), major);
        // The connection also probes the MARC storage, but the version query is the one that must
        // be found in g_strSQL afterwards.
        QCOMPARE(g_strSQL, u"select value from NLS_DATABASE_PARAMETERS where PARAMETER='NLS_RDBMS_VERSION'"_s);
    }

    void connectFailures_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::newRow("missing file") << u"sqlite:/nonexistent/folder/library.db"_s;
        QTest::newRow("unreachable server") << u"postgresql://nobody@127.0.0.1:1/none?connect_timeout=2"_s;
        QTest::newRow("empty name") << QString();
    }
    void connectFailures()
    {
        QFETCH(QString, dsn);
        g_strDbName = dsn;
        QCOMPARE(LIB_DB_Connect(), -1);
        QCOMPARE(g_lErrClass, 1001);
        QCOMPARE(g_strErrProc, u"LIB_DB_Connect"_s);
        QVERIFY(!g_strErrDescription.isEmpty());
        // A failed connection leaves no session object behind, and the select below has to cope
        // with that by reporting 3114, not connected.
        QVERIFY(!g_oraDatabase);
        QueryResult r;
        QCOMPARE(LIB_DB_Select(u"select 1 from t"_s, r), -1); // nothing runs without a session
        QCOMPARE(g_lErrNumber, 3114);
    }

    // A refused account: the number the reporter knows, the account by name, never its password.
    void refusedAccount()
    {
        if (!testEngines().contains(Engine::Postgres))
            QSKIP("needs RAVSTAT_TEST_PG");
        g_strDbName = qEnvironmentVariable("RAVSTAT_TEST_PG");
        g_strDbUser = u"ravstat_nobody"_s;
        g_strDbPassword = u"Secret-77"_s;
        // The outcome is saved and the account cleared before anything is compared: a failing
        // QCOMPARE returns from the function at once and would leave the refused account in the
        // globals for later tests.
        const int result = LIB_DB_Connect();
        const QString description = g_strErrDescription;
        g_strDbUser.clear();
        g_strDbPassword.clear();
        QCOMPARE(result, -1);
        QCOMPARE(g_lErrNumber, 1017);
        // The server's own message follows the Oracle text and names the account, which helps
        // whoever reads the log, but the password must not appear in it.
        QVERIFY2(description.startsWith(u"ORA-01017: invalid username/password; logon denied; "_s)
                     && description.contains(u"\"ravstat_nobody\""_s) && !description.contains(u"Secret-77"_s),
                 qPrintable(description));
    }

    void connectProbes_data() { addEngineRows(); }
    void connectProbes()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        // Both values are derived from the declared width of the marc_data text columns, which
        // connectFresh creates with 2000 characters.
        QCOMPARE(g_bWideMarc, false); // narrow storage: VARCHAR(2000)
        QCOMPARE(g_iIdxContMaxLen, qint16(60));

        // Without marc_data the version query still works, so only the probe can fail. The whole
        // connection then counts as failed: class 1001 from connecting, number 942 from the probe,
        // and the session is dropped again.
        QVERIFY(!connectFresh(engine, u"11.2.0.4.0"_s, false)); // the probe's query fails
        QCOMPARE(g_lErrClass, 1001);
        QCOMPARE(g_lErrNumber, 942);
        QCOMPARE(g_strErrProc, u"LIB_DB_Connect"_s);
        QVERIFY(!g_oraDatabase);
    }

    void transactions_data() { addEngineRows(); }
    void transactions()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        QVERIFY(run(u"CREATE TABLE t (code TEXT)"_s));
        QCOMPARE(LIB_DB_CommitTrans(), 0); // without a transaction: accepted, nothing happens
        QCOMPARE(LIB_DB_Rollback(), 0);

        QCOMPARE(LIB_DB_BeginTrans(), 0);
        QVERIFY(run(u"INSERT INTO t VALUES ('a')"_s));
        QCOMPARE(LIB_DB_Rollback(), 0);
        QueryResult r;
        QCOMPARE(LIB_DB_Select(u"select count(*) from t"_s, r), 0);
        // The count shows that the insert was undone, and the select itself returned one record
        // holding that 0.
        QCOMPARE(r.number(0, 2), 0.0);

        // a reconnection in the middle of a transaction loses its statements
        QCOMPARE(LIB_DB_BeginTrans(), 0);
        QVERIFY(run(u"INSERT INTO t VALUES ('b')"_s));
        // The new session starts outside any transaction. The insert of b was never committed and
        // is gone with the old session, while c needs no commit, so one record remains.
        QCOMPARE(LIB_DB_Connect(), 0);
        QVERIFY(run(u"INSERT INTO t VALUES ('c')"_s)); // takes effect at once
        QCOMPARE(LIB_DB_Select(u"select code from t"_s, r), 0);
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.text(0, 2), u"c"_s);

        // the close routine closes nothing
        QCOMPARE(LIB_DB_Close(), 0);
        QCOMPARE(LIB_DB_Select(u"select code from t"_s, r), 0);
    }

    void stepwiseSelect_data() { addEngineRows(); }
    void stepwiseSelect()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        QVERIFY(run(u"CREATE TABLE reader (cert_id TEXT, name TEXT)"_s));
        QVERIFY(run(u"INSERT INTO reader VALUES ('1', '张三')"_s));
        QVERIFY(run(u"INSERT INTO reader VALUES ('2', '李四')"_s));

        // Bound under CERT and used as :cert, so parameter names are matched without regard to
        // case. No reader has the number 9, which makes the first step return an empty result with
        // its field names.
        QCOMPARE(LIB_ORA_BindParam(u"CERT"_s, u"9"_s, platform::db::ParamInput), 0);
        OraDynaset dynaset;
        QCOMPARE(LIB_ORA_BeginSelect(u"select name from reader where cert_id = :cert"_s, dynaset), 0);
        QueryResult r;
        QCOMPARE(LIB_ORA_StepSelect(dynaset.get(), r), 0);
        QCOMPARE(r.recordCount(), 0);
        QCOMPARE(r.fieldName(0), u"NAME"_s);

        QCOMPARE(LIB_ORA_AlterParamValue(u"cert"_s, u"2"_s), 0);
        // A new parameter value does not change a dynaset already opened; the refresh runs its
        // query again with the value now bound.
        QCOMPARE(LIB_ORA_DynasetRefresh(dynaset.get()), 0);
        QCOMPARE(LIB_ORA_StepSelect(dynaset.get(), r), 0);
        QCOMPARE(r.text(0, 2), u"李四"_s);
        QueryResult again;
        // StepSelect copies the records from the start each time, so a second call does not find
        // the dynaset used up.
        QCOMPARE(LIB_ORA_StepSelect(dynaset.get(), again), 0); // from the first record again
        QCOMPARE(again.recordCount(), 1);
        QCOMPARE(again.text(0, 2), u"李四"_s);

        // a bound parameter serves the plain select too
        QCOMPARE(LIB_DB_Select(u"select name from reader where cert_id = :CERT"_s, r), 0);
        QCOMPARE(r.text(0, 2), u"李四"_s);

        platform::db::Parameter *reference = nullptr;
        QCOMPARE(LIB_ORA_ParamRemove(u"cert"_s, reference), 0);
        QVERIFY(!reference);
        QCOMPARE(LIB_ORA_EndSelect(dynaset), 0);
        // Ending the select also empties the caller's handle, so the dynaset cannot be used by
        // mistake afterwards.
        QVERIFY(!dynaset);

        // The parameter has been removed, so changing or removing it again fails, and the error
        // names the function that was called.
        QCOMPARE(LIB_ORA_AlterParamValue(u"cert"_s, u"1"_s), -1);
        QCOMPARE(g_lErrClass, 1005);
        QCOMPARE(g_strErrProc, u"LIB_ORA_AlterParamValue"_s);
        QCOMPARE(LIB_ORA_ParamRemove(u"cert"_s), -1);
        QCOMPARE(g_strErrProc, u"LIB_ORA_ParamRemove"_s);
    }

    // Kept dynasets and statements outlive the connection they were made on: after a
    // reconnection they run on the new one with the parameters bound before; while there is
    // none they fail with "not connected".
    void keptObjectsOverReconnection_data() { addEngineRows(); }
    void keptObjectsOverReconnection()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        QVERIFY(run(u"CREATE TABLE reader (cert_id TEXT, name TEXT)"_s));
        QVERIFY(run(u"CREATE TABLE seen (cert_id TEXT)"_s));
        QVERIFY(run(u"INSERT INTO reader VALUES ('1', '张三')"_s));
        QVERIFY(run(u"INSERT INTO reader VALUES ('2', '李四')"_s));

        QCOMPARE(LIB_ORA_BindParam(u"CERT"_s, u"1"_s, platform::db::ParamInput), 0);
        OraDynaset dynaset;
        QCOMPARE(LIB_ORA_BeginSelect(u"select name from reader where cert_id = :cert"_s, dynaset), 0);
        OraSqlStmt statement;
        int options = 0;
        // Creating the statement also runs it once, with the parameter at 1; that is the first row
        // of seen, and each later refresh adds another.
        QCOMPARE(LIB_ORA_CreateSql(u"insert into seen values (:cert)"_s, options, 1, statement), 0);

        // the connection is lost and opened again
        g_oraDatabase->breakConnectionForTest();
        QCOMPARE(LIB_ORA_DynasetRefresh(dynaset.get()), -1);
        QCOMPARE(LIB_DB_Connect(), 0);
        // The parameter was bound before the connection broke and is changed here without being
        // bound again, so parameters belong to more than one connection.
        QCOMPARE(LIB_ORA_AlterParamValue(u"cert"_s, u"2"_s), 0);
        QCOMPARE(LIB_ORA_DynasetRefresh(dynaset.get()), 0);
        QueryResult r;
        QCOMPARE(LIB_ORA_StepSelect(dynaset.get(), r), 0);
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.text(0, 2), u"李四"_s);
        // Adds the second row to seen, with the value 2 set above.
        QCOMPARE(LIB_ORA_SqlStmtRefresh(statement.get()), 0);

        // a reconnection that fails: no connection to run on, until one opens
        const QString dsn = g_strDbName;
        // A name that no engine accepts makes the connection fail and leaves the session without a
        // database; the real name is kept to restore it.
        g_strDbName = u"nowhere:"_s;
        QCOMPARE(LIB_DB_Connect(), -1);
        // The failed connection has filled the error variables, which are cleared so that 3114
        // must come from the refresh.
        clearErrorState();
        QCOMPARE(LIB_ORA_DynasetRefresh(dynaset.get()), -1);
        QCOMPARE(g_lErrNumber, 3114);
        QCOMPARE(g_strErrProc, u"LIB_ORA_DynasetRefresh"_s);
        QCOMPARE(LIB_ORA_SqlStmtRefresh(statement.get()), -1);
        QCOMPARE(g_lErrNumber, 3114);
        g_strDbName = dsn;
        QCOMPARE(LIB_DB_Connect(), 0);
        // The parameter outlives the failed connection as well, and the refresh that follows
        // inserts 1 as the third row.
        QCOMPARE(LIB_ORA_AlterParamValue(u"cert"_s, u"1"_s), 0);
        QCOMPARE(LIB_ORA_SqlStmtRefresh(statement.get()), 0);
        QCOMPARE(LIB_DB_Select(u"select cert_id from seen order by cert_id"_s, r), 0);
        // One row from creating the statement and two from the successful refreshes: 1, 2 and 1,
        // read back in order as 1, 1, 2. The refresh that failed added nothing.
        QCOMPARE(r.recordCount(), 3);
        QCOMPARE(r.text(0, 2), u"1"_s);
        QCOMPARE(r.text(0, 3), u"1"_s);
        QCOMPARE(r.text(0, 4), u"2"_s);

        // the session's database is gone without a reconnection
        g_oraDatabase.reset();
        clearErrorState();
        // The kept dynaset must notice that its database object no longer exists and report 3114
        // instead of reaching into it.
        QCOMPARE(LIB_ORA_DynasetRefresh(dynaset.get()), -1);
        QCOMPARE(g_lErrNumber, 3114);
        QCOMPARE(LIB_ORA_SqlStmtRefresh(statement.get()), -1);
        // Releasing a dynaset needs no connection, so it succeeds even now.
        QCOMPARE(LIB_ORA_EndSelect(dynaset), 0);
    }

    void testWindow_data() { addEngineRows(); }
    void testWindow()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFresh(engine));
        QVERIFY(run(u"CREATE TABLE reader (cert_id TEXT, name TEXT)"_s));
        // The window supplies the certificate numbers it will look up, so the readers are created
        // to match them in the same order.
        const QStringList certs = frmtest::certificateNumbers();
        QStringList names;
        for (qsizetype i = 0; i < certs.size(); ++i) {
            names << u"读者%1"_s.arg(i + 1);
            QVERIFY(run(u"INSERT INTO reader VALUES ("_s + LIB_Quote(certs.at(i)) + u", "_s
                        + LIB_Quote(names.last()) + u")"_s));
        }

        QStringList shown;
        // Each box is accepted in code, since a modal box would otherwise wait for a user; its
        // text is kept first.
        platform::ui::setMessageBoxResponder([&shown](QMessageBox &box) {
            shown << box.text();
            box.accept();
        });
        frmtest window;
        QVERIFY(window.exerciseSelects());
        QCOMPARE(shown, names + names); // once through the select, once through the dynaset

        QVERIFY(window.createPartNos());
        QVERIFY(window.fillPartNos());
        QueryResult r;
        QCOMPARE(LIB_DB_Select(u"select partno, description from part_nos order by partno"_s, r), 0);
        // Ten updated parts and two added ones. The first record is in row 2, so the tenth, with
        // description 9, is in row 11 and the added ones are in rows 12 and 13.
        QCOMPARE(r.recordCount(), 12);
        QCOMPARE(r.number(0, 2), 1000.0);
        QCOMPARE(r.text(1, 2), u"Updated description 0"_s);
        QCOMPARE(r.text(1, 11), u"Updated description 9"_s);
        QCOMPARE(r.number(0, 12), 2001.0);
        QCOMPARE(r.text(1, 12), u"test1"_s);
        QCOMPARE(r.text(1, 13), u"test2"_s);
        QVERIFY(window.dropPartNos());
        // Dropping the table also removes the bound parameter int1, so a later statement cannot
        // pick it up.
        QVERIFY(!g_oraDatabase->parameter(u"int1"_s));
        // The responder writes to the local list shown, so it is removed before that list goes out
        // of scope.
        platform::ui::setMessageBoxResponder({});
        // The class was cleared when the database was connected, so 0 here means that no step of
        // the window left an error behind.
        QCOMPARE(g_lErrClass, 0);
    }
};

RAVSTAT_TEST(TestLibQuery);
#include "tst_libquery.moc"
