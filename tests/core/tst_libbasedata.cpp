#include "core/LibBaseData.h"
#include "core/LibWorker.h"
#include "support/BoxRecorder.h"
#include "support/Catalogue.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QTest>

using namespace ravstat::test;

class TestLibBaseData : public QObject
{
    Q_OBJECT

private slots:
    void getSysPara_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("stored as 01") << 1 << QVariant(QStringLiteral("演示大学图书馆"));
        QTest::newRow("after a code that is not a number") << 70 << QVariant(QStringLiteral("30"));
        QTest::newRow("value that is not a number, as stored") << 71 << QVariant(QStringLiteral("abc"));
        QTest::newRow("version text") << 99 << QVariant(QStringLiteral("1.0.0"));
        QTest::newRow("first of two rows of a number") << 2 << QVariant(QStringLiteral("first"));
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

    void getSysParaBeforeLoading()
    {
        g_arrSysPara = QueryResult();
        QCOMPARE(LIB_GetSysPara(1), QVariant(QString()));
    }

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

        loadCommonCatalogue();
        g_strWorkerNo = worker;
        if (rights.isEmpty()) {
            g_arrUserRights = QueryResult();
        } else {
            QList<QStringList> rows;
            for (const QString &code : rights) {
                if (!code.isNull())
                    rows.append({code});
            }
            g_arrUserRights = textTable({QStringLiteral("MODU_CODE")}, rows);
        }

        BoxRecorder boxes;
        QCOMPARE(LIB_CheckRight(module, showMessage), granted);
        QCOMPARE(boxes.texts(), shown);
        QCOMPARE(LIB_HasRight(module), granted);
        QCOMPARE(boxes.boxes().size(), shown.size());
    }
};

RAVSTAT_TEST(TestLibBaseData);
#include "tst_libbasedata.moc"
