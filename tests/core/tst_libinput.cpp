/*
 * Checks the rules that limit what a text box accepts, first as plain functions and then as a user
 * meets them. The functions are called with a box, a key code and a limit or mask; the key
 * functions return the code to let it pass or 0 to swallow it. LibTextGuard then attaches such
 * rules to a QLineEdit, and real key presses and input-method events drive it. Lengths in bytes
 * count a Chinese character as two, so five bytes hold two of them. Each test builds its own box,
 * so no state carries over.
 */
#include "core/LibInput.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLibInput : public QObject
{
    Q_OBJECT

private slots:
    void doubleByteChar_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Chinese") << u"中"_s << true;
        // Looks like a Latin letter but takes two bytes, so the shape of a character decides
        // nothing.
        QTest::newRow("full-width letter") << u"Ａ"_s << true;
        QTest::newRow("ASCII") << u"a"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void doubleByteChar()
    {
        QFETCH(QString, character);
        QFETCH(bool, expected);
        QCOMPARE(LIB_IsDoubleByteChar(character), expected);
    }

    void byteLenPos_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<int>("expected");
        // The result counts characters, not bytes: two characters take 4 bytes and the third would
        // need 6, so 2 is expected.
        QTest::newRow("two of three Chinese in 5 bytes") << u"统计学"_s << 5 << 2;
        // The letter takes one byte and the Chinese character would end at 3, past the limit of 2,
        // so the cut falls before it.
        QTest::newRow("a Chinese character is never split") << u"a中"_s << 2 << 1;
        QTest::newRow("cut exactly after a character") << u"a中b"_s << 3 << 2;
        // Four bytes reach over both blanks; these are dropped from the end, which leaves 2.
        QTest::newRow("blanks at the cut are dropped") << u"ab  cd"_s << 4 << 2;
        QTest::newRow("blanks after Chinese at the cut") << u"中  x"_s << 4 << 1;
        QTest::newRow("exactly the limit") << u"ab"_s << 2 << 2;
        // With room to spare the result is one more than the length, which tells this case from an
        // exact fit such as "ab" in 2 bytes, where it is 2. It is therefore not always a position
        // inside the text.
        QTest::newRow("room left: length + 1") << u"ab"_s << 5 << 3;
        QTest::newRow("limit 0") << u"ab"_s << 0 << 0;
    }
    void byteLenPos()
    {
        QFETCH(QString, text);
        QFETCH(int, maxBytes);
        QFETCH(int, expected);
        QCOMPARE(int(LIB_ByteLenPos(text, qint16(maxBytes))), expected);
    }

    void cutBytes()
    {
        QLineEdit edit;
        edit.setText(u"统计学"_s);
        // The caret starts at 0 to show that a cut moves it to the end of what is kept.
        edit.setCursorPosition(0);
        LIB_TextCutBytes(&edit, 5);
        QCOMPARE(edit.text(), u"统计"_s);
        QCOMPARE(edit.cursorPosition(), 2);

        // Four bytes fit into five, so nothing is cut and the caret has to stay where the user put
        // it.
        edit.setText(u"统计"_s);
        edit.setCursorPosition(1);
        LIB_TextCutBytes(&edit, 5);
        QCOMPARE(edit.text(), u"统计"_s);
        QCOMPARE(edit.cursorPosition(), 1);
    }

    void keepCaretDropsSelection()
    {
        QLineEdit edit;
        edit.setText(u"abcdef"_s);
        edit.setSelection(1, 3);
        // Read from the box after selecting, because setting a selection moves the caret as well.
        // The limit of 10 exceeds the six characters, so the selection goes although nothing needs
        // cutting.
        const int caret = edit.cursorPosition();
        LIB_TextKeepCaret(&edit, 10);
        QVERIFY(!edit.hasSelectedText());
        QCOMPARE(edit.cursorPosition(), caret);
        QCOMPARE(edit.text(), u"abcdef"_s);
    }

    void lengthKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("full: swallowed") << u"abc"_s << 3 << int('x') << 0;
        // Code 8 is backspace. It has to pass in a full box, or the user could no longer shorten
        // the text.
        QTest::newRow("full: backspace passes") << u"abc"_s << 3 << 8 << 8;
        QTest::newRow("room left") << u"abc"_s << 4 << int('x') << int('x');
    }
    void lengthKey()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(int, key);
        QFETCH(int, expected);
        QLineEdit edit(text);
        QCOMPARE(LIB_TextLengthKey(&edit, key, qint16(maxLength)), expected);
    }

    // Each row gives the text already in the box and the caret, since the caret decides which
    // place of the mask the key is judged against.
    void maskKey_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("passes");
        const QString date = u"####-##-##"_s;
        QTest::newRow("date: year starts with 1 or 2") << date << QString() << 0 << u"2"_s << true;
        QTest::newRow("date: year 3xxx") << date << QString() << 0 << u"3"_s << false;
        QTest::newRow("date: letter where a digit belongs") << date << QString() << 0 << u"a"_s << false;
        // The second digit is judged together with the first: after 1 a 9 passes, an 8 does not.
        QTest::newRow("date: 18xx") << date << u"1"_s << 1 << u"8"_s << false;
        QTest::newRow("date: 19xx") << date << u"1"_s << 1 << u"9"_s << true;
        QTest::newRow("date: dash at 4") << date << u"2024"_s << 4 << u"-"_s << true;
        QTest::newRow("date: digit at 4") << date << u"2024"_s << 4 << u"0"_s << false;
        QTest::newRow("date: month 2x") << date << u"2024-"_s << 5 << u"2"_s << false;
        // After a 1 the month can end in 2 but not in 3; after a 0 it cannot end in 0.
        QTest::newRow("date: month 13") << date << u"2024-1"_s << 6 << u"3"_s << false;
        QTest::newRow("date: month 12") << date << u"2024-1"_s << 6 << u"2"_s << true;
        QTest::newRow("date: month 00") << date << u"2024-0"_s << 6 << u"0"_s << false;
        QTest::newRow("date: day 4x") << date << u"2024-12-"_s << 8 << u"4"_s << false;
        QTest::newRow("date: day 32") << date << u"2024-12-3"_s << 9 << u"2"_s << false;
        QTest::newRow("date: day 31") << date << u"2024-12-3"_s << 9 << u"1"_s << true;
        QTest::newRow("date: full") << date << u"2024-12-31"_s << 10 << u"1"_s << false;
        QTest::newRow("date: full, backspace") << date << u"2024-12-31"_s << 10 << u"\b"_s << true;
        const QString month = u"####-##"_s;
        QTest::newRow("month: year 3xxx") << month << QString() << 0 << u"3"_s << false;
        // This mask checks the start of the year but not the month, so a 9 passes here where the
        // full date mask refuses even a 2.
        QTest::newRow("month: no month check") << month << u"2024-"_s << 5 << u"9"_s << true;
        const QString money = u"###.##"_s;
        QTest::newRow("number: third decimal") << money << u"12.34"_s << 5 << u"5"_s << false;
        QTest::newRow("number: second point") << money << u"12.3"_s << 4 << u"."_s << false;
        QTest::newRow("number: integer part full") << money << u"123"_s << 3 << u"4"_s << false;
        QTest::newRow("number: point after the integer part") << money << u"123"_s << 3 << u"."_s << true;
        // A point at the front would make .123, three decimals where the mask has two. The row
        // above passes because the point goes behind the digits.
        QTest::newRow("number: point leaving three decimals") << money << u"123"_s << 0 << u"."_s << false;
        // Gives 512.3, whose three integer digits just fit. In the next row 5123.4 would have
        // four.
        QTest::newRow("number: digit before the point") << money << u"12.3"_s << 0 << u"5"_s << true;
        QTest::newRow("number: digit before a full integer part")
            << money << u"123.4"_s << 0 << u"5"_s << false;
        QTest::newRow("number: letter") << money << u"1"_s << 1 << u"a"_s << false;
        QTest::newRow("integer mask: point") << u"###"_s << u"1"_s << 1 << u"."_s << false;
        // An empty mask still means a number: digits pass without a limit on decimals, but a
        // second point is refused.
        QTest::newRow("empty mask: second point") << QString() << u"1.5"_s << 3 << u"."_s << false;
        QTest::newRow("empty mask: digits") << QString() << u"1.5"_s << 3 << u"7"_s << true;
        // A mask that is neither a date nor a number sets no rule, so even a letter passes.
        QTest::newRow("other mask: anything") << u"##-##"_s << QString() << 0 << u"x"_s << true;
    }
    void maskKey()
    {
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, key);
        QFETCH(bool, passes);
        QLineEdit edit(text);
        edit.setCursorPosition(caret);
        // The first character's code serves as the key, which is how the backspace row arrives as
        // 8.
        const int code = key.at(0).unicode();
        QCOMPARE(LIB_TextMaskKey(&edit, code, mask), passes ? code : 0);
    }

    // Typing over a full selection would leave just "9", but the rule judges the text as it stands
    // and ignores the selection.
    void fullTextSwallowsEvenWhenSelected()
    {
        QLineEdit edit(u"123.45"_s);
        edit.selectAll();
        QCOMPARE(LIB_TextMaskKey(&edit, '9', u"###.##"_s), 0);
    }

    // As a user types into a guarded box.
    void guardWithDateMask()
    {
        QLineEdit edit;
        LibTextGuard::withMask(&edit, u"####-##-##"_s);
        // The a is dropped because a dash belongs at that place, and the 3 because it would make
        // month 13; the other keys pass.
        QTest::keyClicks(&edit, u"2024a-13"_s);
        QCOMPARE(edit.text(), u"2024-1"_s);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), u"2024-"_s);
        // Return is no character of the mask, yet it has to get through the guard so that the box
        // can still signal it.
        QSignalSpy entered(&edit, &QLineEdit::returnPressed);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(entered.count(), 1);
    }

    void guardWithMaxLength()
    {
        QLineEdit edit;
        LibTextGuard::withMaxLength(&edit, 3);
        QTest::keyClicks(&edit, u"abcd"_s);
        QCOMPARE(edit.text(), u"abc"_s);
    }

    void guardWithMaxBytes()
    {
        QLineEdit edit;
        LibTextGuard::withMaxBytes(&edit, 5);
        // These two letters use 2 of the 5 bytes.
        QTest::keyClicks(&edit, u"ab"_s);
        // Chinese arrives from the input method as one commit, not as key presses
        QInputMethodEvent commit;
        commit.setCommitString(u"统计学"_s);
        // Delivered at once, so the result can be checked on the next line. The commit would bring
        // the text to 8 bytes; one Chinese character brings it to 4 and a second would need 6, so
        // one stays.
        QCoreApplication::sendEvent(&edit, &commit);
        QCOMPARE(edit.text(), u"ab统"_s);
        edit.setText(u"统计学"_s); // pasted or set: the change is cut too
        QCOMPARE(edit.text(), u"统计"_s);
        QCOMPARE(edit.cursorPosition(), 2);
    }
};

RAVSTAT_TEST(TestLibInput);
#include "tst_libinput.moc"
