/*
 * Checks plain conversion functions: numbers to text under a pattern or a fixed count of decimals,
 * text back to numbers, colours to and from integers, Qt keys to integer codes, and twips to
 * pixels and back. Where a check has a table, Qt Test runs the slot ending in _data first and then
 * the slot of the same name once for each row, which fetches the columns by name. The tests share
 * no state, so a row can be added or moved without touching the others. Colours and twips are
 * compared directly, without a table.
 */
#include "platform/Twips.h"
#include "platform/grid/VbColor.h"
#include "platform/grid/VbFormat.h"
#include "platform/grid/VbKeys.h"
#include "support/TestMain.h"

#include <QTest>
#include <QWidget>

using namespace platform;

class TestGridFormat : public QObject
{
    Q_OBJECT

private slots:
    void formatPattern_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        // The table is held as UTF-8 literals and turned into QString row by row below, which the
        // pattern with Chinese text around its 0 depends on. A # gives a digit only where the
        // number has one, a 0 forces one: 0.5 reads .5 under #.## but 0.50 under 0.00. Digits
        // before the point are not cut to the pattern, so 12345 stays whole under ##. Halves go
        // away from zero: 2.5 gives 3, where rounding to even would give 2.
        const struct
        {
            const char *name;
            double value;
            const char *pattern;
            const char *shown;
        } cases[] = {
            {"zero shows nothing under ##", 0, "##", ""},
            {"zero shows nothing under ######", 0, "######", ""},
            {"whole number under ##", 12, "##", "12"},
            {"more digits than placeholders", 12345, "##", "12345"},
            {"fraction without leading zero", 0.5, "#.##", ".5"},
            {"whole number keeps the point", 2, "#.##", "2."},
            {"fixed two places", 0.5, "0.00", "0.50"},
            {"point first", 0.5, ".00", ".50"},
            {"half away from zero on the decimal form", 2.345, "0.00", "2.35"},
            {"four hashes and two places", 1234.5, "####.00", "1234.50"},
            {"two hashes and two places", 1234.5, "##.00", "1234.50"},
            {"one zero before the point", 0.5, "#0.00", "0.50"},
            {"hash fraction drops trailing zeros", 3.14159, "########.##", "3.14"},
            {"negative", -15, "0.00", "-15.00"},
            {"negative rounding to zero has no sign", -0.001, "0.00", "0.00"},
            {"percent pattern", 0.2534, "0.00%", "25.34%"},
            {"leading zeros", 42, "00000", "00042"},
            {"zero then hash", 5, "0#", "05"},
            {"rounding carries into a new digit", 9.995, "0.00", "10.00"},
            {"half rounds up at integer", 2.5, "0", "3"},
            {"negative half rounds away", -2.5, "0", "-3"},
            {"literal text around", 7, "第0名", "第7名"},
        };
        for (const auto &c : cases)
            QTest::newRow(c.name) << c.value << QString::fromUtf8(c.pattern) << QString::fromUtf8(c.shown);
    }
    void formatPattern()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QCOMPARE(vbFormatNumber(value, pattern), shown);
    }

    void fixedAndStr_data()
    {
        // Each value is checked in two forms: fixed rounds to the given decimals and keeps
        // trailing zeros, str takes no decimals and shows the number as short as it goes. So 12
        // with 2 decimals would be 12.00 in the first form and 12 in the second.
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("str");
        QTest::newRow("two places") << 12.345 << 2 << QStringLiteral("12.35") << QStringLiteral("12.345");
        QTest::newRow("no places") << 12.0 << 0 << QStringLiteral("12") << QStringLiteral("12");
        QTest::newRow("zero") << 0.0 << 2 << QStringLiteral("0.00") << QStringLiteral("0");
        QTest::newRow("negative") << -15.0 << 2 << QStringLiteral("-15.00") << QStringLiteral("-15");
        QTest::newRow("negative fraction") << -0.25 << 1 << QStringLiteral("-0.3") << QStringLiteral("-0.25");
        QTest::newRow("no grouping") << 1234567.0 << 0 << QStringLiteral("1234567") << QStringLiteral("1234567");
        // The sum in binary is a little more than 0.3. Both forms have to hide that tail, so str
        // may not print all the digits a double can hold.
        QTest::newRow("binary noise") << 0.1 + 0.2 << 2 << QStringLiteral("0.30") << QStringLiteral("0.3");
        QTest::newRow("fifteen digits") << -999999999999999.0 << 0 << QStringLiteral("-999999999999999")
                                        << QStringLiteral("-999999999999999");
        // At 1e15 the two forms part: fixed goes on writing plain digits, while str changes to an
        // exponent. The row above, one digit shorter, still reads the same in both.
        QTest::newRow("sixteen digits") << 1e15 << 0 << QStringLiteral("1000000000000000") << QStringLiteral("1E+15");
        // A negative zero compares equal to zero but carries a sign bit, which neither form may
        // show as a minus.
        QTest::newRow("negative zero") << -0.0 << 0 << QStringLiteral("0") << QStringLiteral("0");
    }
    void fixedAndStr()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, fixed);
        QFETCH(QString, str);
        QCOMPARE(formatFixed(value, decimals), fixed);
        QCOMPARE(vbStr(value), str);
        // setVbStr writes into a string that already holds a longer text. The comparison fails if
        // any of the old characters stay behind.
        QString reused = QStringLiteral("a longer text written before");
        setVbStr(reused, value);
        QCOMPARE(reused, str);
    }

    void numbers_data()
    {
        // numeric asks whether the whole text is a number, val is what can be read from its start.
        // They differ on purpose: 12abc is not numeric yet reads as 12, and 1e3 is not numeric yet
        // reads as 1000. Where nothing can be read the value is 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("val");
        QTest::newRow("plain") << QStringLiteral("12") << true << 12.0;
        QTest::newRow("blanks around") << QStringLiteral(" -1.5 ") << true << -1.5;
        QTest::newRow("point only fraction") << QStringLiteral(".5") << true << 0.5;
        QTest::newRow("text after number") << QStringLiteral("12abc") << false << 12.0;
        QTest::newRow("exponent is no decimal") << QStringLiteral("1e3") << false << 1000.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("sign alone") << QStringLiteral("-") << false << 0.0;
        QTest::newRow("inner blanks count for Val") << QStringLiteral("1 2") << false << 12.0;
        QTest::newRow("chinese") << QStringLiteral("三") << false << 0.0;
        QTest::newRow("full-width digit") << QStringLiteral("１") << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(double, val);
        QCOMPARE(isNumericText(text), numeric);
        // QCOMPARE allows doubles a small relative difference, but against 0 that leaves no room,
        // so the rows that expect 0 need exactly 0.
        QCOMPARE(vbVal(text), val);
    }

    void colours()
    {
        QCOMPARE(colorFromVb(255), QColor(255, 0, 0));
        // Red sits in the lowest byte and blue in the highest. 14803455 is 0xE1E1FF, so red is
        // 0xFF and green and blue are 0xE1; reading it in the usual RGB order would swap red and
        // blue.
        QCOMPARE(colorFromVb(14803455), QColor(0xFF, 0xE1, 0xE1));
        QCOMPARE(colorFromVb(15780518), QColor(166, 202, 240));
        QCOMPARE(colorToVb(QColor(255, 255, 255)), 16777215);
        QCOMPARE(colorToVb(colorFromVb(14803455)), 14803455);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::newRow("enter") << int(Qt::Key_Return) << 0 << 13;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << 27;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 38;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 40;
        QTest::newRow("insert") << int(Qt::Key_Insert) << 0 << 45;
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << 116;
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << 65;
        // The keypad modifier decides the code here: the same Qt key value comes from the main
        // keys and the keypad, and only with the modifier does 5 give 101.
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << 107;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 101;
        // A key without a code gives 0.
        QTest::newRow("unknown") << int(Qt::Key_VolumeUp) << 0 << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QCOMPARE(vbKeyCode(key, Qt::KeyboardModifiers(modifiers)), code);
    }

    void twips()
    {
        QWidget widget; // the test main fixes 96 DPI: 15 twips per pixel
        QCOMPARE(twipsToPixels(1440, &widget), 96);
        // The vertical direction is asked for by name, while the other calls take the default. 300
        // twips at 15 a pixel are 20 pixels, and 8 pixels are 120 twips.
        QCOMPARE(twipsToPixels(300, &widget, Qt::Vertical), 20);
        QCOMPARE(pixelsToTwips(8, &widget), 120.0);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after the class
// definition, which is why the include stands last.
RAVSTAT_TEST(TestGridFormat);
#include "tst_gridformat.moc"
