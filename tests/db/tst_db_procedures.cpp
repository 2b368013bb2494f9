/*
 * Calls the server procedures SYS_GetServerDate and xt_log_detl as anonymous blocks through
 * executeSql, on each engine that testEngines() or addEngineRows() supplies. initTestCase
 * registers the procedures once, before Qt Test runs the first test function. Each test function
 * opens a database of its own, so log rows from one case are not counted in another. Values come
 * back either through an output parameter or by reading log_detl, and refused calls are recognised
 * by the ORA- text of the last error.
 */
#include "DbTestSupport.h"

#include "db/procedures/ServerProcedures.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

class TestDbProcedures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { db::registerServerProcedures(); }

    // 'yyyy-mm-ddhh:mm:ss': the date directly followed by the time. An embedded database
    // tells the clock of this machine.
    void serverDate_data() { addEngineRows(); }
    void serverDate()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        // The output parameter has to exist before the block names it. It is added in upper case
        // and read back below in lower case, so the lookup has to ignore case.
        QVERIFY(db->addParameter(u"SVRDATE"_s, QString(), platform::db::ParamOutput));
        QVERIFY2(db->executeSql(u"Begin SYS_GetServerDate(:SVRDATE); end;"_s), qPrintable(db->lastServerErrText()));
        const QString value = db->parameter(u"svrdate"_s)->value().toString();
        // Ten characters of date plus eight of time with nothing between them, as in
        // "2024-03-0510:20:30", make 18.
        QCOMPARE(value.size(), 18);
        QVERIFY2(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d\\d\\d:\\d\\d:\\d\\d$"_s).match(value).hasMatch(), qPrintable(value));
        // The pattern above only fixes digits and separators; parsing also rejects impossible
        // values such as month 13.
        const QDateTime stamp = QDateTime::fromString(value, u"yyyy-MM-ddHH:mm:ss"_s);
        QVERIFY2(stamp.isValid(), qPrintable(value));
        // Only the embedded engine shares this machine's clock; a PostgreSQL server may run on
        // another clock or time zone. qAbs allows a difference in either direction.
        if (engine == Engine::Sqlite)
            QVERIFY2(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 60, qPrintable(value));
    }

    // One row per call; the empty values are stored as NULL, an apostrophe as typed.
    void businessLog_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("columns"); // log_type .. data3; "-" for NULL
        for (Engine engine : testEngines()) {
            QTest::addRow("%s: main window opened", engineName(engine)) << engine
                << u"Begin xt_log_detl('60042','0001','DEMO-PC','中文图书借阅室','','','','统计','',''); end;"_s
                << QStringList{u"60042"_s, u"0001"_s, u"DEMO-PC"_s, u"中文图书借阅室"_s, u"-"_s, u"-"_s,
                               u"-"_s, u"统计"_s, u"-"_s, u"-"_s};
            // Inside a quoted literal two apostrophes stand for one, so O''Brien is stored as
            // O'Brien, while '' on its own is an empty value.
            QTest::addRow("%s: every value, apostrophe", engineName(engine)) << engine
                << u"Begin xt_log_detl('70001','0001','DEMO-PC','采编部','0000000001','C0000001','R0001','U002','O''Brien的模板','1'); end;"_s
                << QStringList{u"70001"_s, u"0001"_s, u"DEMO-PC"_s, u"采编部"_s, u"0000000001"_s,
                               u"C0000001"_s, u"R0001"_s, u"U002"_s, u"O'Brien的模板"_s, u"1"_s};
            // A single blank is a value and must come back as " ", not as NULL. The changed letter
            // case also shows that keywords and the procedure name match in any case.
            QTest::addRow("%s: blank kept", engineName(engine)) << engine
                << u"begin XT_LOG_DETL('60042',' ','PC','','','','','统计',' ',''); END;"_s
                << QStringList{u"60042"_s, u" "_s, u"PC"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"统计"_s,
                               u" "_s, u"-"_s};
        }
    }
    void businessLog()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, block);
        QFETCH(QStringList, columns);
        auto db = openSchemaDatabase(engine);
        QVERIFY(db);
        QVERIFY2(db->executeSql(block), qPrintable(db->lastServerErrText()));

        // The first ten columns follow the order of the expected list. The date and time, at
        // indexes 10 and 11, are filled in by the procedure, so only their format can be checked.
        const auto rows = db->createDynaset(
            u"select log_type, wkr_no, computer, location_name, marc_rec_no, prop_no, cert_id, data1, data2, data3, "
            "log_date, log_time from log_detl"_s);
        QVERIFY2(rows, qPrintable(db->lastServerErrText()));
        QCOMPARE(rows->recordCount(), 1);
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = rows->value(i);
            QCOMPARE(value.isNull() ? u"-"_s : value.toString(), columns.at(i));
        }
        const QString date = rows->value(10).toString();
        const QString time = rows->value(11).toString();
        QVERIFY2(QDate::fromString(date, u"yyyy-MM-dd"_s).isValid(), qPrintable(date));
        QVERIFY2(QTime::fromString(time, u"HH:mm:ss"_s).isValid(), qPrintable(time));
        // No parameter of the procedure stays behind on the caller's database.
        QVERIFY(!db->parameter(u"xt_log_detl_log_type"_s));
    }

    // The entry belongs to the caller's transaction: a template created and rolled back
    // leaves no log row.
    void businessLogInCallersTransaction_data() { addEngineRows(); }
    void businessLogInCallersTransaction()
    {
        QFETCH(Engine, engine);
        auto db = openSchemaDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->beginTrans());
        QVERIFY(db->executeSql(u"Begin xt_log_detl('70001','0001','PC','采编部','','','','U002','新模板',''); end;"_s));
        // The count runs inside the same transaction and therefore sees the uncommitted row; after
        // the rollback it has to drop back to 0.
        QCOMPARE(countOf(*db, u"select count(*) from log_detl"_s), 1);
        QVERIFY(db->rollback());
        QCOMPARE(countOf(*db, u"select count(*) from log_detl"_s), 0);
    }

    void wrongArguments_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("block");
        for (Engine engine : testEngines()) {
            // Each block fails on its argument list: a literal cannot receive an output value, the
            // date procedure takes one argument and not two, and the log procedure takes ten
            // values and not nine.
            QTest::addRow("%s: date into a literal", engineName(engine)) << engine
                << u"Begin SYS_GetServerDate('x'); end;"_s;
            QTest::addRow("%s: two dates", engineName(engine)) << engine
                << u"Begin SYS_GetServerDate(:SVRDATE, :SVRDATE); end;"_s;
            QTest::addRow("%s: nine log values", engineName(engine)) << engine
                << u"Begin xt_log_detl('60042','0001','PC','室','','','','统计',''); end;"_s;
        }
    }
    void wrongArguments()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, block);
        auto db = openSchemaDatabase(engine);
        QVERIFY(db);
        // Declared for every row, so that the block with two dates cannot fail merely because
        // :SVRDATE is unknown.
        QVERIFY(db->addParameter(u"SVRDATE"_s, QString(), platform::db::ParamOutput));
        QVERIFY(!db->executeSql(block));
        QVERIFY2(db->lastServerErrText().startsWith(u"ORA-06550: "_s), qPrintable(db->lastServerErrText()));
        // A refused call must leave the output parameter empty and, as the next check shows, write
        // no log row.
        QCOMPARE(db->parameter(u"SVRDATE"_s)->value().toString(), QString());
        QCOMPARE(countOf(*db, u"select count(*) from log_detl"_s), 0);
    }
};

RAVSTAT_TEST(TestDbProcedures);
#include "tst_db_procedures.moc"
