/*
 * Provokes failures on the database layer and pins the Oracle-style text that callers then see,
 * either whole or by its leading error number. Statement errors are read back through
 * lastServerErrText() on the session that failed, while a failed Database::open() has no session
 * yet and reports through its output strings. Tests of bad statements start from a fresh database
 * filled by installSchema(), so the row counts and constraint names they expect come from the
 * schema array. Tests of locks and lost connections keep the dsn, because a second session on the
 * same database has to block the first, end it or look at what it left behind. The text must be
 * read before the next call on that session, since a call that succeeds clears it.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace platform::db;
using namespace ravstat::test;

namespace {

// Keys named as the library's schema names them.
const char *const schema[] = {
    "CREATE TABLE marc (marc_rec_no TEXT, CONSTRAINT pk_marc PRIMARY KEY (marc_rec_no))",
    "CREATE TABLE call_no_lst (marc_rec_no TEXT NOT NULL, call_no TEXT NOT NULL, "
    "CONSTRAINT pk_call_no_lst PRIMARY KEY (marc_rec_no, call_no), "
    "CONSTRAINT fk_call_no_lst_re_marc FOREIGN KEY (marc_rec_no) REFERENCES marc (marc_rec_no))",
    "CREATE TABLE indi_acct (prop_no TEXT CONSTRAINT pk_indi_acct PRIMARY KEY, bar_code TEXT, "
    "marc_rec_no TEXT CONSTRAINT fk_indi_acct_re_marc REFERENCES marc (marc_rec_no))",
    "CREATE UNIQUE INDEX indi_barcode_idx ON indi_acct (bar_code)",
    "INSERT INTO marc VALUES ('0000000001')",
    "INSERT INTO marc VALUES ('0000000002')",
    "INSERT INTO call_no_lst VALUES ('0000000001', 'TP3')",
    "INSERT INTO indi_acct VALUES ('P1', 'B1', '0000000002')",
};

// Runs the array in order and stops at the first failure. The order counts: marc comes before the
// tables that reference it, and its rows before the call_no_lst and indi_acct rows that point at
// them. Callers see just the bool, so the warning carries the statement and its reason.
bool installSchema(Database &db)
{
    for (const char *statement : schema) {
        if (!db.executeSql(QString::fromLatin1(statement))) {
            qWarning("%s: %s", statement, qPrintable(db.lastServerErrText()));
            return false;
        }
    }
    return true;
}

// Gives -1 when the query fails, a value no real count can have, so a broken session fails the
// comparison instead of passing for an empty table. The table name is pasted into the SQL as it
// stands, so pass literals.
qint64 count(Database &db, const QString &table)
{
    auto rows = db.createDynaset(QStringLiteral("select count(*) from ") + table);
    return rows ? rows->at(0, 0).toLongLong() : -1;
}

// Nine characters cover "ORA-", which is four, and the five digits: "ORA-12154: TNS:could not..."
// gives "ORA-12154". Used where the wording after the number is left open.
QString errorNumber(const QString &text)
{
    return text.left(9);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The tests share no members, so each can run alone or in a different order.
class TestErrors : public QObject
{
    Q_OBJECT

private slots:
    void badInput_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        struct Case
        {
            const char *row;
            const char *sql;
            const char *error;
        };
        // Each statement is built to break one rule, so that one name can be expected. ('P1',
        // 'B9') repeats the primary key with a new bar code, while ('P2', 'B1') does the reverse
        // and hits the unique index. The marc row '0000000001' has a child in call_no_lst alone;
        // '0000000002' is held by indi_acct and would bring up another constraint. In the last
        // case '0000000003' is new and could be written before '0000000001' collides, which is
        // what the row count in badInput() would show. A new case has to leave the counts checked
        // there as they are.
        const Case cases[] = {
            {"syntax error", "selec * from marc", "ORA-00900: invalid SQL statement"},
            {"incomplete statement", "select * from", "ORA-00900: invalid SQL statement"},
            {"two statements in one text", "select 1; delete from marc", "ORA-00900: invalid SQL statement"},
            {"unknown table", "select * from no_table", "ORA-00942: table or view does not exist"},
            {"unknown column", "select no_col from marc", "ORA-00904: \"NO_COL\": invalid identifier"},
            {"existing table", "create table marc (x text)",
             "ORA-00955: name is already used by an existing object"},
            {"duplicate primary key", "insert into marc values ('0000000001')",
             "ORA-00001: unique constraint (LIB.PK_MARC) violated"},
            {"duplicate key of two columns", "insert into call_no_lst values ('0000000001', 'TP3')",
             "ORA-00001: unique constraint (LIB.PK_CALL_NO_LST) violated"},
            {"duplicate key of a column constraint", "insert into indi_acct values ('P1', 'B9', NULL)",
             "ORA-00001: unique constraint (LIB.PK_INDI_ACCT) violated"},
            {"duplicate unique index", "insert into indi_acct values ('P2', 'B1', NULL)",
             "ORA-00001: unique constraint (LIB.INDI_BARCODE_IDX) violated"},
            {"child without parent", "insert into call_no_lst values ('0000000009', 'A1')",
             "ORA-02291: integrity constraint (LIB.FK_CALL_NO_LST_RE_MARC) violated - parent key not found"},
            {"delete of a referenced row", "delete from marc where marc_rec_no = '0000000001'",
             "ORA-02292: integrity constraint (LIB.FK_CALL_NO_LST_RE_MARC) violated - child record found"},
            {"key change of a referenced row", "update marc set marc_rec_no = 'x' where marc_rec_no = '0000000001'",
             "ORA-02292: integrity constraint (LIB.FK_CALL_NO_LST_RE_MARC) violated - child record found"},
            {"NULL into a NOT NULL column", "insert into call_no_lst (marc_rec_no) values ('0000000001')",
             "ORA-01400: cannot insert NULL into (\"LIB\".\"CALL_NO_LST\".\"CALL_NO\")"},
            {"half a statement is never written",
             "insert into marc select '0000000003' union all select '0000000001'",
             "ORA-00001: unique constraint (LIB.PK_MARC) violated"},
        };
        // Crosses engines with cases, so both engines must give the same text for the same
        // mistake. The engine name leads the row name, which keeps the names distinct and lets one
        // engine's case be picked on the command line.
        for (Engine engine : testEngines()) {
            for (const Case &c : cases) {
                QTest::addRow("%s/%s", engineName(engine), c.row)
                    << engine << QString::fromLatin1(c.sql) << QString::fromLatin1(c.error);
            }
        }
    }
    void badInput()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sql);
        QFETCH(QString, error);
        // A new database for each row keeps a statement that wrongly succeeds, such as the delete,
        // from changing what later cases find.
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(installSchema(*db));
        QVERIFY(!db->executeSql(sql));
        QCOMPARE(db->lastServerErrText(), error);
        // Nothing of the failed statement stays, and the session goes on.
        QCOMPARE(count(*db, QStringLiteral("marc")), 2);
        QCOMPARE(count(*db, QStringLiteral("call_no_lst")), 1);
        QCOMPARE(count(*db, QStringLiteral("indi_acct")), 1);
        // The counts above succeeded, and the last of them has cleared the text of the failed
        // statement.
        QCOMPARE(db->lastServerErrText(), QString());
    }

    // The names come from the schema as it is at the time of the failure.
    void namesOfLaterTables_data() { addEngineRows(); }
    void namesOfLaterTables()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(installSchema(*db));
        // Makes the layer name a constraint before reader exists. A list of names gathered at this
        // first failure and kept would not contain PK_READER below.
        QVERIFY(!db->executeSql(QStringLiteral("insert into marc values ('0000000001')")));
        QVERIFY(db->executeSql(QStringLiteral(
            "create table reader (cert_id text, name text not null, constraint pk_reader primary key (cert_id))")));
        QVERIFY(db->executeSql(QStringLiteral("insert into reader values ('R1', 'a')")));
        QVERIFY(!db->executeSql(QStringLiteral("insert into reader values ('R1', 'b')")));
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-00001: unique constraint (LIB.PK_READER) violated"));
        // The same table name comes back with a differently named key, so a name remembered per
        // table would still say PK_READER instead of PK_READER2.
        QVERIFY(db->executeSql(QStringLiteral("drop table reader")));
        QVERIFY(db->executeSql(QStringLiteral(
            "create table reader (cert_id text, constraint pk_reader2 primary key (cert_id))")));
        QVERIFY(db->executeSql(QStringLiteral("insert into reader values ('R1')")));
        QVERIFY(!db->executeSql(QStringLiteral("insert into reader values ('R1')")));
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-00001: unique constraint (LIB.PK_READER2) violated"));
    }

    // A row another session holds is refused after the lock wait, not waited for forever.
    void lockHeldByAnotherSession_data() { addEngineRows(); }
    void lockHeldByAnotherSession()
    {
        QFETCH(Engine, engine);
        const QString dsn = createFreshDatabase(engine);
        auto holder = openDatabase(dsn);
        QVERIFY(holder);
        QVERIFY(installSchema(*holder));
        auto waiter = openDatabase(dsn);
        QVERIFY(waiter);
        // The limit is set on the waiting session, before the holder takes the row, so the refused
        // update below comes back soon.
        QVERIFY(waiter->setLockTimeoutForTest(200));

        // Setting the key to itself takes the row lock without changing data. It also keeps the
        // foreign key of indi_acct satisfied, since row 'P1' refers to '0000000002', so the lock
        // is the one thing that can stop this statement.
        const QString update = QStringLiteral("update marc set marc_rec_no = marc_rec_no where marc_rec_no = '0000000002'");
        QVERIFY(holder->beginTrans());
        QVERIFY(holder->executeSql(update));
        QVERIFY(!waiter->executeSql(update));
        QCOMPARE(waiter->lastServerErrText(),
                 QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
        // The rollback frees the row. The same statement then has to work on the waiter, which
        // shows that the refusal cost it one statement and not its session.
        QVERIFY(holder->rollback());
        QVERIFY2(waiter->executeSql(update), qPrintable(waiter->lastServerErrText()));
    }

    void brokenConnection_data() { addEngineRows(); }
    void brokenConnection()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        // Shows that the session worked, so the failure after the break can be put down to the
        // break.
        QVERIFY(db->executeSql(QStringLiteral("select 1")));
        db->breakConnectionForTest();
        QVERIFY(!db->createDynaset(QStringLiteral("select 1")));
        // SQLite's handle is gone at once; a server connection is first found broken.
        QCOMPARE(db->lastServerErrText(), engine == Engine::Sqlite
                                              ? QStringLiteral("ORA-03114: not connected to ORACLE")
                                              : QStringLiteral("ORA-03113: end-of-file on communication channel"));
        // From the second call on the layer knows that the connection is gone, and the engines no
        // longer differ.
        QVERIFY(!db->executeSql(QStringLiteral("select 1")));
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-03114: not connected to ORACLE"));
        QVERIFY(!db->beginTrans());
        QCOMPARE(errorNumber(db->lastServerErrText()), QStringLiteral("ORA-03114"));
        // Even a failure that would not reach the server says the connection is gone.
        QVERIFY(!db->executeSql(QStringLiteral("select :unknown")));
        // On a live connection a marker without a parameter gives a text with no ORA- number, as
        // unknownParameter() in the parameter tests checks. Here the lost connection has to win
        // over that local error.
        QCOMPARE(errorNumber(db->lastServerErrText()), QStringLiteral("ORA-03114"));
    }

    void connectionLostInTransaction_data() { addEngineRows(); }
    void connectionLostInTransaction()
    {
        QFETCH(Engine, engine);
        const QString dsn = createFreshDatabase(engine);
        auto db = openDatabase(dsn);
        QVERIFY(db);
        QVERIFY(installSchema(*db));
        QVERIFY(db->beginTrans());
        QVERIFY(db->executeSql(QStringLiteral("insert into marc values ('0000000005')")));
        db->breakConnectionForTest();
        // The insert was never committed, so the commit must report failure, and the session must
        // not go on claiming an open transaction. The second session then counts the two rows of
        // the schema and not the third.
        QVERIFY(!db->commitTrans());
        QVERIFY(!db->inTransaction());
        auto again = openDatabase(dsn);
        QVERIFY(again);
        QCOMPARE(count(*again, QStringLiteral("marc")), 2);
    }

    // Has no data rows, as ending a session from outside needs a server; hence the engine check in
    // the body. The victim reports its own process id and the admin session ends it. The first
    // call afterwards tells why the session ended, the later one just that it is not connected.
    void terminatedSession()
    {
        if (!testEngines().contains(Engine::Postgres))
            QSKIP("needs RAVSTAT_TEST_PG");
        const QString dsn = createFreshDatabase(Engine::Postgres);
        auto victim = openDatabase(dsn);
        auto admin = openDatabase(dsn);
        QVERIFY(victim && admin);
        auto pid = victim->createDynaset(QStringLiteral("select pg_backend_pid()"));
        QVERIFY(pid);
        // Waits until the session is gone, as it is long before a user's next call.
        QVERIFY(admin->executeSql(
            QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid->at(0, 0).toLongLong())));
        QVERIFY(!victim->executeSql(QStringLiteral("select 1")));
        QCOMPARE(victim->lastServerErrText(), QStringLiteral("ORA-00028: your session has been killed"));
        QVERIFY(!victim->executeSql(QStringLiteral("select 1")));
        QCOMPARE(errorNumber(victim->lastServerErrText()), QStringLiteral("ORA-03114"));
    }

    // The error string holds the general ORA-12154 text, while the cause string tells what was
    // wrong with the file. A relative name is looked up in the directory passed as the fourth
    // argument.
    void missingSqliteFile()
    {
        QTemporaryDir dir;
        QString error;
        QString cause;
        QVERIFY(!Database::open(QStringLiteral("sqlite:library.db"), QString(), QString(), dir.path(), &error, &cause));
        QCOMPARE(error, QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
        QCOMPARE(cause, QStringLiteral("the database file \"%1\" does not exist").arg(dir.filePath(QStringLiteral("library.db"))));
        // SQLite by default creates a missing file on opening, which would turn a mistyped name
        // into an empty library.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("library.db"))));

        // a file that is no database
        QFile text(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // A full block of 'x' has no SQLite header. An empty file would not do here, because
        // SQLite accepts one as a new database.
        text.write(QByteArray(4096, 'x'));
        // Closing flushes QFile's buffer, so the bytes are on disk before the open reads them.
        text.close();
        QVERIFY(!Database::open(QStringLiteral("sqlite:notes.txt"), QString(), QString(), dir.path(), &error, &cause));
        QCOMPARE(errorNumber(error), QStringLiteral("ORA-12154"));
        QVERIFY2(cause.startsWith(QStringLiteral("the database file \"%1\" cannot be used: ").arg(text.fileName())),
                 qPrintable(cause));

        // A scheme that is not supported gives the same error number. The cause pointer is left
        // out here, so it is optional.
        QVERIFY(!Database::open(QStringLiteral("oracle:LIB"), QString(), QString(), dir.path(), &error));
        QCOMPARE(errorNumber(error), QStringLiteral("ORA-12154"));
    }

    void relativeSqlitePath()
    {
        const QString dsn = createFreshDatabase(Engine::Sqlite);
        // Cuts the seven characters of "sqlite:" off the dsn to get the file path. That path is
        // split into name and directory, and the open has to join them again.
        const QFileInfo file(dsn.mid(int(qstrlen("sqlite:"))));
        QString error;
        auto db = Database::open(QStringLiteral("sqlite:") + file.fileName(), QString(), QString(),
                                 file.absolutePath(), &error);
        QVERIFY2(db, qPrintable(error));
        QCOMPARE(error, QString());
        QCOMPARE(db->engine(), Engine::Sqlite);
    }

    void serverRefusals_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("error");
        if (!testEngines().contains(Engine::Postgres))
            return;
        // Each row spoils one part of the working address: the port, the database name or the
        // user. The first two share ORA-12154, and a refused login has its own number.
        QUrl server(qEnvironmentVariable("RAVSTAT_TEST_PG"));
        QUrl unreachable = server;
        unreachable.setPort(1);
        QUrl missing = server;
        missing.setPath(QStringLiteral("/ravstat_no_such_database"));
        QTest::newRow("unreachable server") << unreachable.toString() << QString() << QStringLiteral("ORA-12154");
        QTest::newRow("missing database") << missing.toString() << QString() << QStringLiteral("ORA-12154");
        QTest::newRow("unknown user") << server.toString() << QStringLiteral("ravstat_nobody")
                                      << QStringLiteral("ORA-01017");
    }
    void serverRefusals()
    {
        // With no rows in the table Qt Test still calls this slot once. The skip has to come
        // before QFETCH, which would find no data to read.
        if (!testEngines().contains(Engine::Postgres))
            QSKIP("needs RAVSTAT_TEST_PG");
        QFETCH(QString, uri);
        QFETCH(QString, user);
        QFETCH(QString, error);
        QString text;
        QVERIFY(!Database::open(uri, user, QString(), QString(), &text));
        QCOMPARE(errorNumber(text), error);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the output of moc has to be included
// below it, or its meta-object would be missing at link time.
RAVSTAT_TEST(TestErrors);
#include "tst_db_errors.moc"
