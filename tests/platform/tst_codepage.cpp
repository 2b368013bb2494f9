#include "platform/text/CodePage.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::text;

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("gbk");
        QTest::newRow("ascii") << QStringLiteral("ISBN 7-5") << QByteArray("ISBN 7-5");
        QTest::newRow("chinese") << QStringLiteral("统计") << QByteArray("\xCD\xB3\xBC\xC6");
        QTest::newRow("mixed") << QStringLiteral("中a") << QByteArray("\xD6\xD0" "a");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, gbk);
        QCOMPARE(toGbk(text), gbk);
        QCOMPARE(fromGbk(gbk), text);
        QCOMPARE(gbkLength(text), gbk.size());
        QVERIFY(isGbkEncodable(text));
        QVERIFY(isValidGbk(gbk));
    }

    void outsideGbk()
    {
        const QString text = QStringLiteral("a\U0001F600b");
        QVERIFY(!isGbkEncodable(text));
        QCOMPARE(toGbk(text), QByteArray("a??b"));
    }

    void invalidBytes()
    {
        QVERIFY(!isValidGbk(QByteArray("a\xFF" "b")));
        QCOMPARE(fromGbk(QByteArray("a\xFF" "b")), QStringLiteral("a\uFFFDb"));
        // a lead byte cut off at the end
        QVERIFY(!isValidGbk(QByteArray("\xD6")));
    }
};

RAVSTAT_TEST(TestCodePage);
#include "tst_codepage.moc"
