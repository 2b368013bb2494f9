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

    // ASCII runs are passed many bytes at a time: a pair, a bad byte or a cut lead byte is
    // still found wherever it falls against that stride, and a pair's trail byte below 0x80
    // is no ASCII.
    void validityAtEveryOffset()
    {
        for (int offset = 0; offset <= 41; ++offset) {
            const QByteArray before(offset, 'a');
            const QByteArray after(24 - offset % 8, 'b');
            const QString at = QStringLiteral("offset %1").arg(offset);
            QVERIFY2(isValidGbk(QByteArray(before + "\xD6\xD0" + after)), qPrintable(at));
            QVERIFY2(isValidGbk(QByteArray(before + "\x81\x40\xD6\xD0" + after)), qPrintable(at));
            QVERIFY2(!isValidGbk(QByteArray(before + "\xFF" + after)), qPrintable(at));
            QVERIFY2(!isValidGbk(QByteArray(before + "\xD6 " + after)), qPrintable(at));
            QVERIFY2(!isValidGbk(QByteArray(before + "\xD6")), qPrintable(at));
        }
    }

    // The quick validity check agrees with the conversion on every one- and two-byte text.
    void validityAgreesWithConversion()
    {
        for (int first = 0; first < 256; ++first) {
            const char one = char(first);
            const QByteArrayView single(&one, 1);
            QCOMPARE(isValidGbk(single), !fromGbk(single).contains(u'\uFFFD'));
            for (int second = 0; second < 256; ++second) {
                const char two[] = {char(first), char(second)};
                const QByteArrayView pair(two, 2);
                if (isValidGbk(pair) != !fromGbk(pair).contains(u'\uFFFD'))
                    QFAIL(qPrintable(QStringLiteral("bytes %1 %2").arg(first, 2, 16).arg(second, 2, 16)));
            }
        }
    }
};

RAVSTAT_TEST(TestCodePage);
#include "tst_codepage.moc"
