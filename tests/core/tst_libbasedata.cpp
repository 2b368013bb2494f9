/*
 * Checks the lookups on the base data held in global tables, and the loading of two of those
 * tables from the database. The lookup tests fill g_arrSysPara or g_arrUserRights by hand with
 * textTable(), while the loading tests run LIB_LoadBaseData() on a fresh library for each engine.
 * The globals outlive a test, so each one sets or resets the tables it depends on before calling
 * the code. An unloaded table, a plain QueryResult(), is kept apart from one loaded without rows,
 * because the answers differ.
 */
#include "core/LibBaseData.h"
#include "core/LibWorker.h"
#include "support/BoxRecorder.h"
#include "support/Catalogue.h"
#include "support/LogFolder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QTest>

using namespace ravstat::test;

class TestLibBaseData : public QObject
{
    Q_OBJECT

private slots:
    // Codes are compared as numbers: "01" answers to 1, and a code such as "A1" is passed over
    // without ending the search.
    void getSysPara_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("stored as 01") << 1 << QVariant(QStringLiteral("演示大学图书馆"));
        QTest::newRow("after a code that is not a number") << 70 << QVariant(QStringLiteral("30"));
        // Values come back as the stored text; "abc" is neither converted nor refused.
        QTest::newRow("value that is not a number, as stored") << 71 << QVariant(QStringLiteral("abc"));
        QTest::newRow("version text") << 99 << QVariant(QStringLiteral("1.0.0"));
        // "02" and "2" both count as 2, and the earlier row wins.
        QTest::newRow("first of two rows of a number") << 2 << QVariant(QStringLiteral("first"));
        // A number not in a loaded table gives an invalid QVariant, not an empty string.
        QTest::newRow("missing: no value") << 5 << QVariant();
    }
    void getSysPara()
    {
        QFETCH(int, number);
        QFETCH(QVariant, expected);
        g_arrSysPara = textTable({QStringLiteral("SYS_PARA_CODE"), QStringLiteral("SYS_PARA_VALUE")},
                                 {{QStringLiteral("01"), QStringLiteral("演示大学图书馆")},
                                  {QStringLiteral("02"), QStringLiteral("first")},
                                  {QStringLiteral("2"), QStringLiteral("second")},
                                  {QStringLiteral("A1"), QStringLiteral("x")},
                                  {QStringLiteral("70"), QStringLiteral("30")},
                                  {QStringLiteral("71"), QStringLiteral("abc")},
                                  {QStringLiteral("99"), QStringLiteral("1.0.0")}});
        QCOMPARE(LIB_GetSysPara(number), expected);
    }

    // With no table loaded the answer is an empty string, unlike the invalid QVariant for a number
    // missing from a loaded table. Code that tests isValid() sees the difference.
    void getSysParaBeforeLoading()
    {
        g_arrSysPara = QueryResult();
        QCOMPARE(LIB_GetSysPara(1), QVariant(QString()));
    }

    // Each row gives the worker, the rights loaded, the module asked for and whether a refusal may
    // show a box, then the expected answer and boxes.
    void rights_data()
    {
        QTest::addColumn<QString>("worker");
        // an empty list: not loaded; {QString()}: loaded without rows
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("showMessage");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QStringList>("shown");
        const QString t7000 = QStringLiteral("7000");
        const QString t7001 = QStringLiteral("7001");
        const QStringList none;
        const QStringList missing7000{QStringLiteral("您没有使用该功能[7000]的权限！")};
        // ROOT is granted everything asked here without a look at the rights table, which is not
        // even loaded.
        QTest::newRow("ROOT without rights loaded")
            << QStringLiteral("ROOT") << QStringList() << t7001 << true << true << none;
        QTest::newRow("granted") << QStringLiteral("0001") << QStringList{t7000, t7001} << t7001
                                 << true << true << none;
        QTest::newRow("missing, with message") << QStringLiteral("0008") << QStringList{t7001}
                                               << t7000 << true << false << missing7000;
        QTest::newRow("missing, no message") << QStringLiteral("0008") << QStringList{t7001}
                                             << t7000 << false << false << none;
        QTest::newRow("empty rights list") << QStringLiteral("0002") << QStringList{QString()}
                                           << t7000 << true << false << missing7000;
        // Refused, but without a box although one was asked for: the message belongs to a loaded
        // list that lacks the module.
        QTest::newRow("rights not loaded: no message")
            << QStringLiteral("0002") << QStringList() << t7000 << true << false << none;
        QTest::newRow("root in lower case is a worker like any other")
            << QStringLiteral("root") << QStringList() << t7000 << true << false << none;
        QTest::newRow("module code compared with case")
            << QStringLiteral("0001") << QStringList{QStringLiteral("7000a")}
            << QStringLiteral("7000A") << false << false << none;
    }
    void rights()
    {
        QFETCH(QString, worker);
        QFETCH(QStringList, rights);
        QFETCH(QString, module);
        QFETCH(bool, showMessage);
        QFETCH(bool, granted);
        QFETCH(QStringList, shown);

        // The text of the refusal box comes from the message catalogue, so that has to be in place
        // before the check.
        loadCommonCatalogue();
        g_strWorkerNo = worker;
        if (rights.isEmpty()) {
            g_arrUserRights = QueryResult();
        } else {
            QList<QStringList> rows;
            for (const QString &code : rights) {
                // The null string only marks "loaded without rows" and is left out, so {QString()}
                // gives a table with its column and no records.
                if (!code.isNull())
                    rows.append({code});
            }
            g_arrUserRights = textTable({QStringLiteral("MODU_CODE")}, rows);
        }

        BoxRecorder boxes;
        QCOMPARE(LIB_CheckRight(module, showMessage), granted);
        QCOMPARE(boxes.texts(), shown);
        // LIB_HasRight() must agree with LIB_CheckRight() but stay silent: the number of boxes
        // checked next is still that of the first call.
        QCOMPARE(LIB_HasRight(module), granted);
        QCOMPARE(boxes.boxes().size(), shown.size());
    }

    void loadBaseData_data() { addEngineRows(); }
    void loadBaseData()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFreshLibrary(engine));
        // Three messages and two parameters, not inserted in the order expected back. The library
        // name is stored with trailing blanks, which the lookup further down expects to be gone.
        QVERIFY(executeAll({
            QStringLiteral("insert into msg_mst values ('ECM012', '数据库操作失败。')"),
            QStringLiteral("insert into msg_mst values ('QCM500', '确定要退出统计系统吗？')"),
            QStringLiteral("insert into msg_mst values ('ECM504', '您没有使用该功能[%S]的权限！')"),
            QStringLiteral("insert into sys_comm_para (sys_para_code, sys_para_value) values ('01', '演示大学图书馆   ')"),
            QStringLiteral("insert into sys_comm_para (sys_para_code, sys_para_value) values ('70', '30')"),
        }));
        // Emptied so that what is found below can only come from this load.
        g_arrMsgTable = QueryResult();
        g_arrSysPara = QueryResult();

        QCOMPARE(LIB_LoadBaseData(), 0);
        QCOMPARE(g_arrMsgTable.recordCount(), 3);
        // in descending order of the code
        QCOMPARE(g_arrMsgTable.text(0, 2), QStringLiteral("QCM500"));
        // The first argument is the column, the second the row. The three records stand in rows 2
        // to 4, so QCM500 is in row 2, ECM504 in row 3 and ECM012 in row 4.
        QCOMPARE(g_arrMsgTable.text(0, 4), QStringLiteral("ECM012"));
        // The argument is a code followed by its insert: "ECM504" finds the text and the remaining
        // "7000" takes the place of %S.
        QCOMPARE(LIB_GetMessage(QStringLiteral("ECM5047000")), QStringLiteral("您没有使用该功能[7000]的权限！"));
        QCOMPARE(LIB_GetSysPara(1), QVariant(QStringLiteral("演示大学图书馆")));
        QCOMPARE(LIB_GetSysPara(70), QVariant(QStringLiteral("30")));
        QCOMPARE(LIB_GetSysPara(71), QVariant());
    }

    // The catalogue is missing: its own code is shown without the kind letter under an empty
    // title, the statement is logged, and the parameters are not loaded.
    void loadBaseDataFails_data()
    {
        // One table is dropped in each row. The catalogue is read first, so without msg_mst
        // neither table is loaded, while without sys_comm_para the catalogue already is.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<bool>("catalogueLoaded");
        QTest::addColumn<QString>("sql");
        for (Engine engine : testEngines()) {
            QTest::addRow("%s: no msg_mst", engineName(engine))
                << engine << QStringLiteral("msg_mst") << false
                << QStringLiteral("SELECT msg_id, msg_content FROM msg_mst ORDER BY msg_id DESC");
            QTest::addRow("%s: no sys_comm_para", engineName(engine))
                << engine << QStringLiteral("sys_comm_para") << true
                << QStringLiteral("SELECT sys_para_code,sys_para_value FROM sys_comm_para ORDER BY sys_para_code");
        }
    }
    void loadBaseDataFails()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, dropped);
        QFETCH(bool, catalogueLoaded);
        QFETCH(QString, sql);

        // Set up before anything fails, so that the log entries counted below are those of this
        // test.
        LogFolder log;
        QVERIFY(connectFreshLibrary(engine));
        QVERIFY(executeAll({QStringLiteral("drop table ") + dropped}));
        g_arrMsgTable = QueryResult();
        g_arrSysPara = QueryResult();

        BoxRecorder boxes;
        QCOMPARE(LIB_LoadBaseData(), -1);
        // hasGrid() is true for a catalogue loaded without records, which is the case here when
        // only sys_comm_para is dropped.
        QCOMPARE(g_arrMsgTable.hasGrid(), catalogueLoaded);
        QVERIFY(!g_arrSysPara.hasGrid());
        // Both rows expect the bare code. Even a loaded catalogue holds no messages in this test,
        // so there is no text for ECM012 and it appears without its "E".
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("CM012")});
        QCOMPARE(boxes.boxes().first().title, QString());
        // One failure writes two entries, the error and then the statement. A third would mean
        // that loading went on after the first failure.
        QCOMPARE(log.texts().size(), 2);
        // The Oracle number for a missing table is expected on each engine, SQLite included.
        QVERIFY2(log.texts().at(0).startsWith(QStringLiteral("ORA-00942")), qPrintable(log.texts().at(0)));
        QCOMPARE(log.texts().at(1), sql);
    }
};

RAVSTAT_TEST(TestLibBaseData);
#include "tst_libbasedata.moc"
