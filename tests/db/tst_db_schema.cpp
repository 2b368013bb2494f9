/*
 * Installs the library schema on each test engine and checks what callers rely on: server views,
 * column types, constraint names in error texts and the renewal views. Only the installation test
 * opens a fresh database; the others share one installed database per engine through
 * schemaDatabase(). Cases that write there open a transaction, insert their rows with runAll() and
 * roll back, so later cases find the tables as installed. The data functions supply the statements
 * and the expected names, and the test functions run them in a fixed sequence.
 */
#include "DbTestSupport.h"

#include "db/schema/SchemaInstaller.h"
#include "support/TestMain.h"

#include <QTest>

#include <map>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// These inserts build on one another through their keys: the copy names the record, the item names
// the copy, and the loan names item and reader. A setup list therefore has to put parents before
// children, as in kMarc, kCopy, kItem, kReader, kLoan.
const QString kMarc = u"insert into marc (marc_rec_no) values ('0000000001')"_s;
const QString kCopy = u"insert into indi_acct (prop_no, marc_rec_no, bar_code) values ('C0000001', '0000000001', 'T000000001')"_s;
const QString kItem = u"insert into item (prop_no, marc_rec_no) values ('C0000001', '0000000001')"_s;
const QString kReader = u"insert into reader (cert_id) values ('R0001')"_s;
const QString kCard = u"insert into reader_cert (redr_cert_id, cert_id) values ('K0001', 'R0001')"_s;
const QString kLoan = u"insert into lend_lst (prop_no, cert_id) values ('C0000001', 'R0001')"_s;
const QString kCallNo = u"insert into call_no_lst (marc_rec_no, call_no) values ('0000000001', 'I247.5/1')"_s;

} // namespace

class TestDbSchema : public QObject
{
    Q_OBJECT

    // One installed database per engine; the cases that write work inside a transaction
    // they roll back.
    std::map<Engine, std::unique_ptr<Database>> m_databases;

    // Opens the database on first use and hands out a pointer that the map keeps owning, so
    // callers must not delete it. If opening yields null, the entry stays empty and the next case
    // tries again.
    Database *schemaDatabase(Engine engine)
    {
        // operator[] creates an empty entry for a new engine, and assigning through this reference
        // stores the opened database in the map.
        auto &db = m_databases[engine];
        if (!db)
            db = openSchemaDatabase(engine);
        return db.get();
    }

    // Runs the statements in a transaction that the caller rolls back; false at the first failure.
    static bool runAll(Database &db, const QStringList &statements)
    {
        for (const QString &sql : statements) {
            if (!db.executeSql(sql)) {
                // The caller's QVERIFY would only report that runAll() returned false, so the
                // failing statement and the server's text are logged here.
                qWarning("%s: %s", qPrintable(sql), qPrintable(db.lastServerErrText()));
                return false;
            }
        }
        return true;
    }

private slots:
    void installs_data() { addEngineRows(); }
    void installs()
    {
        QFETCH(Engine, engine);
        // The shared databases already contain the schema, so the first installation can only
        // succeed on a fresh one.
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QString error;
        QVERIFY2(db::installSchema(*db, &error), qPrintable(error));

        // A second install finds its first object and stops there, naming it.
        QVERIFY(!db::installSchema(*db, &error));
        // PostgreSQL gets its compatibility script before the tables, so the object that already
        // exists differs by engine. The error starts with the script's name and the statement that
        // failed.
        const QString first = engine == Engine::Postgres ? u"compat_postgres.sql: create schema ora"_s
                                                         : u"system.sql: create table lib_worker"_s;
        QVERIFY2(error.startsWith(first), qPrintable(error));
        QVERIFY2(error.contains(u"ORA-00955"_s), qPrintable(error));

        // DDL never joins a transaction.
        QVERIFY(db->beginTrans());
        QVERIFY(!db::installSchema(*db, &error));
        QVERIFY(db->rollback());
    }

    // What the system asks of the server at connect, keep-alive and the storage probe.
    void serverViews_data() { addEngineRows(); }
    void serverViews()
    {
        QFETCH(Engine, engine);
        Database *db = schemaDatabase(engine);
        QVERIFY(db);
        QCOMPARE(scalar(*db, u"select value from NLS_DATABASE_PARAMETERS where PARAMETER='NLS_RDBMS_VERSION'"_s),
                 QVariant(u"11.2.0.4.0"_s));
        // The version checked above is one of exactly four parameter rows that the view has to
        // offer.
        QCOMPARE(countOf(*db, u"select count(*) from nls_database_parameters"_s), 4);
        // No count is selected here: the 1 compared is the constant from the statement, read from
        // its single row.
        QCOMPARE(countOf(*db, u" SELECT 1 from dual "_s), 1);

        // The table is empty, so the probe returns no row, yet the field must still be described.
        // The 2000 has to come from the column's declaration, since there is no data to measure.
        const auto probe = db->createDynaset(u"select marc03 from marc_data where rownum=1"_s);
        QVERIFY2(probe, qPrintable(db->lastServerErrText()));
        QCOMPARE(probe->recordCount(), 0);
        QCOMPARE(probe->field(0).definedSize, 2000);
    }

    // PostgreSQL: a statement that calls a function or the aggregate of the original server
    // (nvl, decode, trim, ...) may still run on several workers.
    void compatibilityParallelSafe()
    {
        // Skips before schemaDatabase() is called, so no PostgreSQL database is opened when that
        // engine is not configured.
        if (!testEngines().contains(Engine::Postgres))
            QSKIP("needs RAVSTAT_TEST_PG");
        Database *db = schemaDatabase(Engine::Postgres);
        QVERIFY(db);
        const QString compat =
            u"select count(*) from pg_proc p join pg_namespace n on n.oid = p.pronamespace where n.nspname in ('ora', 'wmsys')"_s;
        // Four names yielding more than four functions means at least one is overloaded. The check
        // also keeps the next one honest: a count of 0 unsafe functions would prove nothing if the
        // schemas were empty.
        QVERIFY(countOf(*db, compat + u" and p.proname in ('nvl', 'decode', 'ora_trim', 'wm_concat')"_s) > 4);
        // PostgreSQL marks a parallel safe function with 's'. A function created without any
        // marking counts as unsafe ('u'), and a single one in a statement is enough to rule out a
        // parallel plan, so new compatibility functions need the marking too.
        QCOMPARE(countOf(*db, compat + u" and p.proparallel <> 's'"_s), 0);
    }

    // Codes keep their leading zeros, money reads as a number, and the one real date-time
    // column is reported with the date type, whose cells the result layout leaves empty.
    void columnTypes_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("select");
        QTest::addColumn<int>("type");
        // An invalid QVariant means that only the reported type is compared, not the cell.
        QTest::addColumn<QVariant>("value");
        for (Engine engine : testEngines()) {
            // Adds the row with the engine already streamed in, so each use below continues with
            // the second column. The reference return type must be spelled out, because a deduced
            // one would be a copy of QTestData.
            const auto row = [engine](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", engineName(engine), name) << engine;
            };
            // The value is expected as the text "01"; a column read as a number would give 1 and
            // lose the zero.
            row("code") << u"insert into department (dep_id, dep_name) values ('01', '计算机学院')"_s
                        << u"select dep_id from department"_s << int(platform::db::TypeText) << QVariant(u"01"_s);
            // 12.5 has an exact binary representation, so comparing the doubles for equality is
            // reliable.
            row("money") << u"insert into sub_acct (location, fund_src_code, bala_amt) values ('ZW01', '01', 12.5)"_s
                         << u"select bala_amt from sub_acct"_s << int(platform::db::TypeDouble) << QVariant(12.5);
            row("real date-time") << u"insert into login_log (wkr_no, error_count, limit_login_time) values ('0001', 5, '2024-03-05 10:20:30')"_s
                                  << u"select limit_login_time from login_log"_s << int(platform::db::TypeDate) << QVariant();
        }
    }
    void columnTypes()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, insert);
        QFETCH(QString, select);
        QFETCH(int, type);
        QFETCH(QVariant, value);
        Database *db = schemaDatabase(engine);
        QVERIFY(db);
        // The database is shared with the other cases, so the inserted row must disappear again
        // with the rollback at the end.
        QVERIFY(db->beginTrans());
        QVERIFY(runAll(*db, {insert}));
        const auto rows = db->createDynaset(select);
        QVERIFY2(rows, qPrintable(db->lastServerErrText()));
        QCOMPARE(rows->recordCount(), 1);
        QCOMPARE(rows->field(0).type, type);
        if (value.isValid())
            QCOMPARE(rows->value(0), value);
        QVERIFY(db->rollback());
    }

    // The error reporter finds these names in the text of a duplicate key; an empty name
    // means the second row is accepted.
    void duplicateKeys_data()
    {
        QTest::addColumn<Engine>("engine");
        // The setup statements must succeed; only the statement in the next column is expected to
        // collide.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("duplicate");
        QTest::addColumn<QString>("constraint");
        for (Engine engine : testEngines()) {
            const auto row = [engine](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", engineName(engine), name) << engine;
            };
            row("barcode") << QStringList{kMarc, kCopy}
                           << u"insert into indi_acct (prop_no, marc_rec_no, bar_code) values ('C0000002', '0000000001', 'T000000001')"_s
                           << u"INDI_BARCODE_IDX"_s;
            // Neither copy has a barcode. NULLs do not count as equal in the unique index, so many
            // copies may lack one.
            row("copies without barcode") << QStringList{kMarc, u"insert into indi_acct (prop_no, marc_rec_no) values ('C0000001', '0000000001')"_s}
                                          << u"insert into indi_acct (prop_no, marc_rec_no) values ('C0000002', '0000000001')"_s
                                          << QString();
            // The second copy has a barcode of its own, T000000002, so only the repeated property
            // number can collide and the error names the primary key, not the barcode index.
            row("property number") << QStringList{kMarc, kCopy}
                                   << u"insert into indi_acct (prop_no, marc_rec_no, bar_code) values ('C0000001', '0000000001', 'T000000002')"_s
                                   << u"PK_INDI_ACCT"_s;
            row("call number") << QStringList{kMarc, kCallNo} << kCallNo << u"PK_CALL_NO_LST"_s;
            // Together with the row above this shows that the key covers both columns: record
            // 0000000001 cannot hold I247.5/1 twice, but record 0000000002 may hold it as well.
            row("call number of two records")
                << QStringList{kMarc, kCallNo, u"insert into marc (marc_rec_no) values ('0000000002')"_s}
                << u"insert into call_no_lst (marc_rec_no, call_no) values ('0000000002', 'I247.5/1')"_s << QString();
            // Only the number is given and the other columns take their defaults, so running the
            // same insert twice repeats the whole key.
            const QString order = u"insert into order_record (asord_no) values ('DG0001')"_s;
            row("order line") << QStringList{order} << order << u"PK_ORDER"_s;
            const QString offer = u"insert into asord_cata_detl (asord_no) values ('DG0001')"_s;
            row("catalogue line") << QStringList{offer} << offer << u"PK_ASORD_CATA_DETL"_s;
            const QString batch = u"insert into check_acct (chk_batch_no) values ('ZY20240001')"_s;
            row("acceptance batch") << QStringList{batch} << batch << u"PK_CHECK_ACCT"_s;
            row("reader card") << QStringList{kReader, kCard} << kCard << u"PK_READER_CERT"_s;
            row("reader") << QStringList{kReader} << kReader << u"PK_READER"_s;
            const QString share = u"insert into location_fund_detl (asord_no, location, fund_src_code) values ('DG0001', 'ZW01', '01')"_s;
            row("subscriber share") << QStringList{share} << share << u"PK_LOCATION_FUND_DETL"_s;
            const QString stencil = u"insert into stat_type_code (stat_type_code, stat_type_name) values ('U001', '我的模板')"_s;
            row("template, unlisted") << QStringList{stencil} << stencil << u"PK_STAT_TYPE_CODE"_s;
        }
    }
    void duplicateKeys()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, setup);
        QFETCH(QString, duplicate);
        QFETCH(QString, constraint);
        Database *db = schemaDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->beginTrans());
        QVERIFY(runAll(*db, setup));
        const bool accepted = db->executeSql(duplicate);
        // Read before the rollback, which is another call on the same database and could replace
        // the text.
        const QString error = db->lastServerErrText();
        // The rollback comes before the checks because a failing QVERIFY leaves the function at
        // once, and an open transaction would carry over into the next row of this shared
        // database.
        QVERIFY(db->rollback());
        if (constraint.isEmpty()) {
            QVERIFY2(accepted, qPrintable(error));
            return;
        }
        QVERIFY(!accepted);
        QVERIFY2(error.startsWith(u"ORA-00001: "_s), qPrintable(error));
        // The text is raised to upper case because PostgreSQL folds unquoted names to lower case.
        // The closing parenthesis makes the whole name count: "(LIB.PK_READER)" is not found in
        // "(LIB.PK_READER_CERT)".
        QVERIFY2(error.toUpper().contains(u"(LIB."_s + constraint + u')'), qPrintable(error));
    }

    // A parent row still referenced: the word after "_RE" in the text names the parent.
    void referencedRows_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("deletion");
        QTest::addColumn<QString>("parent");
        for (Engine engine : testEngines()) {
            const auto row = [engine](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", engineName(engine), name) << engine;
            };
            // The loan refers to both the item and the reader, so the same five rows serve two
            // cases: deleting either parent must fail.
            const QStringList loan = {kMarc, kCopy, kItem, kReader, kLoan};
            row("copy on loan") << loan << u"delete from item where prop_no = 'C0000001'"_s << u"_RE_ITEM"_s;
            row("borrower") << loan << u"delete from reader where cert_id = 'R0001'"_s << u"_RE_READER"_s;
            row("card holder") << QStringList{kReader, kCard} << u"delete from reader where cert_id = 'R0001'"_s << u"_RE_READER"_s;
            // No condition is needed, because the record from the setup is the only one in the
            // table; other cases roll theirs back.
            row("record with call number") << QStringList{kMarc, kCallNo} << u"delete from marc"_s << u"_RE_MARC"_s;
            row("record with text")
                << QStringList{kMarc, u"insert into marc_data (marc_rec_no, data_serial, marc01) values ('0000000001', 1, '00000nam')"_s}
                << u"delete from marc"_s << u"_RE_MARC"_s;
            row("record with copy") << QStringList{kMarc, kCopy} << u"delete from marc"_s << u"_RE_MARC"_s;
            // Nothing is on loan here, so the item row alone has to keep its copy from being
            // deleted.
            row("accessioned copy in circulation") << QStringList{kMarc, kCopy, kItem}
                                                   << u"delete from indi_acct"_s << u"_RE_INDI_ACCT"_s;
        }
    }
    void referencedRows()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, setup);
        QFETCH(QString, deletion);
        QFETCH(QString, parent);
        Database *db = schemaDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->beginTrans());
        QVERIFY(runAll(*db, setup));
        QVERIFY(!db->executeSql(deletion));
        // As in duplicateKeys(), the text is saved and the transaction closed before any check can
        // leave the function.
        const QString error = db->lastServerErrText();
        QVERIFY(db->rollback());
        QVERIFY2(error.startsWith(u"ORA-02292: "_s), qPrintable(error));
        QVERIFY2(error.toUpper().contains(u"(LIB.FK_"_s), qPrintable(error));
        // The two checks together expect a name such as FK_..._RE_ITEM in schema LIB. The part in
        // between is not compared, so it may differ without failing the test.
        QVERIFY2(error.toUpper().contains(parent), qPrintable(error));
    }

    // Renewals read like loans. The copy's call number is shared with another record under
    // another scheme: the renewal still appears once, with the scheme of its own record.
    void renewalViews_data() { addEngineRows(); }
    void renewalViews()
    {
        QFETCH(Engine, engine);
        Database *db = schemaDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->beginTrans());
        // Both records carry call number I247.5/1, under schemes 01 and 02. A view that joined on
        // the call number alone would return the renewal twice, so the record number has to take
        // part. Of the two log entries only the one of type 41003 may appear as a renewal; the
        // 41001 entry of 2024-03-01 must not.
        QVERIFY(runAll(*db, {
            kMarc,
            u"insert into marc (marc_rec_no) values ('0000000002')"_s,
            u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('0000000001', 'I247.5/1', '01')"_s,
            u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('0000000002', 'I247.5/1', '02')"_s,
            u"insert into indi_acct (prop_no, marc_rec_no, call_no) values ('C0000001', '0000000001', 'I247.5/1')"_s,
            u"insert into item (prop_no, marc_rec_no, call_no) values ('C0000001', '0000000001', 'I247.5/1')"_s,
            u"insert into log_detl (log_date, log_time, log_type, marc_rec_no, prop_no, cert_id) values ('2024-03-05', '10:00:00', '41003', '0000000001', 'C0000001', 'R0001')"_s,
            u"insert into log_detl (log_date, log_time, log_type, marc_rec_no, prop_no, cert_id) values ('2024-03-01', '09:00:00', '41001', '0000000001', 'C0000001', 'R0001')"_s,
            u"insert into lend_hist (prop_no_f, cert_id_f, marc_rec_no_f, call_no, cls_id, lend_date, copy_flag) values ('C0000001', 'R0001', '0000000001', 'I247.5/1', '01', '2024-03-0109:00:00', '0')"_s,
        }));
        const auto renewals = db->createDynaset(
            u"select marc_rec_no_f, call_no, cls_id, prop_no_f, lend_date, copy_flag, cert_id_f from stat_lend_renew"_s);
        QVERIFY2(renewals, qPrintable(db->lastServerErrText()));
        QCOMPARE(renewals->recordCount(), 1);
        // The lending date of a renewal is the log entry's date, 2024-03-05, not the 2024-03-01 of
        // the loan in lend_hist. Scheme 01 belongs to record 0000000001.
        const QStringList expected = {u"0000000001"_s, u"I247.5/1"_s, u"01"_s, u"C0000001"_s,
                                      u"2024-03-05"_s, u"0"_s, u"R0001"_s};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(renewals->value(i).toString(), expected.at(i));
        // One loan from lend_hist plus one renewal from the log make 2.
        QCOMPARE(countOf(*db, u"select count(*) from stat_lend_all"_s), 2);
        // The first ten characters are the date even where the time follows directly, so
        // '2024-03-0109:00:00' gives 2024-03-01 and only the renewal matches.
        QCOMPARE(countOf(*db, u"select count(*) from stat_lend_all where substr(lend_date,1,10) = '2024-03-05'"_s), 1);
        QVERIFY(db->rollback());
    }
};

RAVSTAT_TEST(TestDbSchema);
#include "tst_db_schema.moc"
