/*
 * Checks how LIB_RoundMoney brings a double to whole cents, using a table of amounts and the text
 * each result must print as. The rows fix a rule in steps: the amount is taken in its four-decimal
 * form, the fourth digit is dropped, and the third decides, a tie going to the even cent. A
 * separate test looks at the sign of zero.
 */
#include "core/LibMoney.h"
#include "support/TestMain.h"

#include <QTest>

#include <cmath>

class TestLibMoney : public QObject
{
    Q_OBJECT

private slots:
    void roundMoney_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0.00");
        QTest::newRow("down") << 2.344 << QStringLiteral("2.34");
        QTest::newRow("up") << 2.346 << QStringLiteral("2.35");
        QTest::newRow("tie to the even cent, down") << 2.345 << QStringLiteral("2.34");
        QTest::newRow("tie to the even cent, up") << 2.355 << QStringLiteral("2.36");
        QTest::newRow("the fourth decimal does not count") << 2.3459 << QStringLiteral("2.34");
        // In four decimals this is 2.3350, so the third digit is 5: a tie between 2.33 and 2.34,
        // and the even 2.34 wins. Cutting the raw value would leave 2.334 and give 2.33.
        QTest::newRow("the four-decimal form decides") << 2.33495 << QStringLiteral("2.34");
        QTest::newRow("the four-decimal form carries") << 2.34596 << QStringLiteral("2.35");
        QTest::newRow("tie as written, binary just below, even") << 1.005 << QStringLiteral("1.00");
        QTest::newRow("tie as written, binary just below, odd") << 1.015 << QStringLiteral("1.02");
        QTest::newRow("carry into the integer part") << 99.995 << QStringLiteral("100.00");
        QTest::newRow("binary sum") << 0.1 + 0.2 << QStringLiteral("0.30");
        QTest::newRow("whole amount") << 7.0 << QStringLiteral("7.00");
        QTest::newRow("large amount") << 12345678.125 << QStringLiteral("12345678.12");
        QTest::newRow("half a cent") << 0.005 << QStringLiteral("0.00");
        // Dropping the fourth decimal leaves 0.005, a tie that goes to the even 0.00.
        QTest::newRow("over half a cent by the fourth decimal") << 0.0059 << QStringLiteral("0.00");
        QTest::newRow("over half a cent by the third decimal") << 0.006 << QStringLiteral("0.01");
        QTest::newRow("negative as its magnitude") << -1.236 << QStringLiteral("-1.24");
        QTest::newRow("negative tie") << -2.345 << QStringLiteral("-2.34");
        QTest::newRow("negative up") << -2.3469 << QStringLiteral("-2.35");
    }
    void roundMoney()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        const double rounded = LIB_RoundMoney(amount);
        QCOMPARE(QString::number(rounded, 'f', 2), expected);
        // the nearest double to the cents, not merely something that prints so
        QCOMPARE(rounded, expected.toDouble());
    }

    void tinyNegativeIsPlainZero()
    {
        const double rounded = LIB_RoundMoney(-0.004);
        QCOMPARE(rounded, 0.0);
        // Negative zero compares equal to 0.0, so the line above cannot detect it.
        QVERIFY(!std::signbit(rounded));
    }
};

RAVSTAT_TEST(TestLibMoney);
#include "tst_libmoney.moc"
