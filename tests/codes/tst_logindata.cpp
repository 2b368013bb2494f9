// What the login loads: the whole first-login sequence, its failures, and the reload of the
// worker's own tables at a repeated login.

#include "CodesTestSupport.h"

#include "codes/LoginData.h"
#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "codes/basQK_TJinit.h"
#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibLog.h"
#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// The login can show two messages: this one tells of a database failure that was logged, the next
// one that the start-up was given up. The failure rows below fix which of them appear, and in
// which order.
const QString ReportedFailure = u"数据库操作失败，详细信息已写入日志文件。"_s;
const QString StartFailed = u"系统初始化出错，启动失败！"_s;

// Lists the vendor codes of the worker loaded last. The first record is read at row 2, as in the
// other tables, and an empty table gives an empty list.
QStringList vendors()
{
    QStringList codes;
    for (int r = 1; r <= g_arrWorkerPublTbl.recordCount(); ++r)
        codes << g_arrWorkerPublTbl.text(0, r + 1);
    return codes;
}

} // namespace

class TestLoginData : public QObject
{
    Q_OBJECT

    LogFolder m_log;

private slots:
    void init()
    {
        clearErrorState();
        // reLogin changes the global worker number to 0002 and then to ROOT. Setting it back
        // before each row keeps the vendor lists independent of the order in which the tests run.
        g_strWorkerNo = u"0001"_s;
    }
    void cleanup() { g_oraDatabase.reset(); }

    void firstLogin_data() { addEngineRows(); }
    void firstLogin()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // Created before the load, so that a message from any step of the sequence is seen.
        BoxRecorder boxes;
        QCOMPARE(LoadFirstLoginData(), 0);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(g_arrLimitTypeTbl.recordCount(), 2);    // the last code table
        QCOMPARE(g_arrOperLocation3.recordCount(), 6);
        // For the choice list the check is that it was loaded; a loaded list may have no records.
        QVERIFY(g_arrItemList15.hasGrid());
        QCOMPARE(strGetItemStatusName(u"41"_s), u"可借"_s);
        QCOMPARE(g_arrRedrTypeStat.recordCount(), 6);
        QCOMPARE(g_arrQKPublTbl.recordCount(), 2);
        QCOMPARE(g_arrPublFreqTbl.recordCount(), 6);
        QCOMPARE(vendors(), (QStringList{u"P001"_s, u"P002"_s, u"P004"_s, u"P005"_s}));
        QVERIFY(!g_arrMoneyTypeTbl.hasGrid()); // the property-account window loads it

        // The business log now names the worker's location.
        g_strComputerName = u"TEST-HOST"_s;
        // The worker's location is set as a code, and the log row is expected to hold its name.
        // That works only after the location table has been loaded, which is why logging is tested
        // at the end of the first login.
        g_strWorkerLocation = u"XW01"_s;
        QCOMPARE(LIB_WriteSysLog(u"60042"_s, QString(), QString(), QString(), u"统计"_s, QString(), QString()), 0);
        QCOMPARE(g_oraDatabase->createDynaset(u"select location_name from log_detl where computer = 'TEST-HOST'"_s)
                     ->value(0).toString(),
                 u"外文图书借阅室"_s);
        // Removes the logged row again, so that the test leaves no entry behind in the library.
        QVERIFY(execute({u"delete from log_detl"_s}));
    }

    // Each loader's failure ends the start-up as the login expects: with the failure reported
    // and, for most loaders, the start-up message after it.
    void firstLoginFailure_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("boxes");
        for (Engine engine : testEngines()) {
            // The message lists are compared in order. A code table failure gives the report first
            // and the start-up message second; operation locations and choice lists end with the
            // report alone, the last three loaders with the start-up message alone.
            QTest::addRow("%s: code tables", engineName(engine))
                << engine << u"carrier_code"_s << QStringList{ReportedFailure, StartFailed};
            QTest::addRow("%s: operation locations", engineName(engine))
                << engine << u"location_sort"_s << QStringList{ReportedFailure};
            QTest::addRow("%s: choice lists", engineName(engine))
                << engine << u"tmp_itemlist"_s << QStringList{ReportedFailure};
            QTest::addRow("%s: periodical publishers", engineName(engine))
                << engine << u"publish_sort"_s << QStringList{StartFailed};
            QTest::addRow("%s: frequencies", engineName(engine))
                << engine << u"publ_freq"_s << QStringList{StartFailed};
            QTest::addRow("%s: acquisitions tables", engineName(engine))
                << engine << u"max_number"_s << QStringList{StartFailed};
        }
    }
    void firstLoginFailure()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, table);
        QFETCH(QStringList, boxes);
        QVERIFY(connectSession(tinyLibrary(engine)));
        BoxRecorder shown;
        MissingTable missing(table);
        // Every failing loader gives the same -1, so the messages are all that tells the cases
        // apart.
        QCOMPARE(LoadFirstLoginData(), -1);
        QCOMPARE(shown.texts(), boxes);
    }

    // A repeated login as another worker reloads that worker's vendors (and only those).
    void reLogin_data() { addEngineRows(); }
    void reLogin()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // Loads the vendors of worker 0001, set in init(). The switch to 0002 must then empty the
        // list, which shows that the rows of the worker before do not survive a reload.
        QCOMPARE(LoadFirstLoginData(), 0);
        g_strWorkerNo = u"0002"_s;
        QCOMPARE(LoadReLoginData(), 0);
        QCOMPARE(vendors(), QStringList());
        g_strWorkerNo = u"ROOT"_s;
        QCOMPARE(LoadReLoginData(), 0);
        QCOMPARE(vendors(), (QStringList{u"P001"_s, u"P002"_s, u"P004"_s, u"P005"_s}));

        // A failed reload is reported and keeps no vendor of the worker before.
        g_strWorkerNo = u"0002"_s;
        BoxRecorder boxes;
        MissingTable missing(u"publish_sort_wkr"_s);
        QCOMPARE(LoadReLoginData(), -1);
        QCOMPARE(boxes.texts(), QStringList{ReportedFailure});
        QCOMPARE(vendors(), QStringList());
    }
};

RAVSTAT_TEST(TestLoginData);
#include "tst_logindata.moc"
