/*
 * Checks helpers for text, amounts, dates and windows, mostly with tables: a function ending in
 * _data fills the rows, and the function of the same name runs once per row and fetches the
 * columns by name. Several helpers also change their arguments, such as the text that is left
 * after a split, so those tests compare both the result and the argument afterwards.
 */
#include "core/LibText.h"
#include "support/TestMain.h"

#include <QDate>
#include <QTest>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
// Ignoring the close event makes QWidget::close() return false and leaves the window open, which
// unloadForm() needs for its second case.
class RefusingWindow final : public QWidget
{
protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};
} // namespace

class TestLibText : public QObject
{
    Q_OBJECT

private slots:
    void normalizeSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Between two Chinese characters the blanks vanish completely, while between Latin words
        // one blank stays.
        QTest::newRow("blanks beside chinese go") << u"中国  图书馆"_s << u"中国图书馆"_s;
        QTest::newRow("runs collapse") << u"ISBN  7-5"_s << u"ISBN 7-5"_s;
        QTest::newRow("trimmed") << u"  a   b  "_s << u"a b"_s;
        QTest::newRow("chinese then latin") << u"图书 ab"_s << u"图书ab"_s;
        // QString compares null and empty as equal, so either result passes.
        QTest::newRow("only blanks") << u"   "_s << QString();
    }
    void normalizeSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LIB_NormalizeSpaces(text), expected);
    }

    void replace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("apostrophes") << u"O'Brien"_s << u"'"_s << u"''"_s << 0 << u"O''Brien"_s;
        // Inserted text is not searched again: each of the two original letters is replaced once,
        // giving "aaXaa".
        QTest::newRow("replacement holds find") << u"aXa"_s << u"a"_s << u"aa"_s << 0 << u"aaXaa"_s;
        // Positions count from 1. Position 3 of "aXaXa" is the second "a", so only the first one
        // stays; counted from 0, it would be the "X" and the result "aXaXb".
        QTest::newRow("from position 3") << u"aXaXa"_s << u"a"_s << u"b"_s << 3 << u"aXbXb"_s;
        QTest::newRow("empty find") << u"abc"_s << QString() << u"x"_s << 0 << u"abc"_s;
    }
    void replace()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(int, start);
        QFETCH(QString, expected);
        QCOMPARE(LIB_Replace(text, find, replacement, start), expected);
        // The start position is passed by reference and comes back as 0, also from 3, so a caller
        // must set it again before the next call.
        QCOMPARE(start, 0);
    }

    void splitting_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("rest");
        QTest::newRow("first of list") << u"first"_s << u"a,b,c"_s << u"a"_s << u"b,c"_s;
        QTest::newRow("first without delimiter") << u"first"_s << u"abc"_s << u"abc"_s << QString();
        // A leading delimiter gives an empty first part and is still consumed, leaving "x".
        QTest::newRow("first empty part") << u"first"_s << u",x"_s << QString() << u"x"_s;
        QTest::newRow("word") << u"word"_s << u" ab cd "_s << u"ab"_s << u"cd"_s;
        QTest::newRow("word alone") << u"word"_s << u" ab "_s << u"ab"_s << QString();
    }
    void splitting()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, rest);
        // Both helpers cut the part they return out of text, so text is compared with the rest
        // only after this call.
        const QString got = kind == u"first" ? LIB_SplitFirst(text, u","_s) : LIB_SplitWord(text);
        QCOMPARE(got, first);
        QCOMPARE(text, rest);
    }

    void extractBetween()
    {
        QString text = u"x;abc.y"_s;
        bool ok = false;
        // Everything up to and including the end mark is removed, also the "x" before the start
        // mark, so only "y" remains.
        QCOMPARE(LIB_ExtractBetween(text, u";"_s, u"."_s, &ok), QVariant(u"abc"_s));
        QVERIFY(ok);
        QCOMPARE(text, u"y"_s);

        text = u"xyz"_s;
        // With neither mark present the result is null and the text is emptied, yet ok is true; a
        // null result alone does not mean failure.
        QVERIFY(LIB_ExtractBetween(text, u";"_s, u"."_s, &ok).isNull());
        QVERIFY(ok);
        QCOMPARE(text, QString());

        text = u"$abc"_s;
        // Here the start mark is found but the end mark is not: ok turns false and the text stays
        // whole.
        LIB_ExtractBetween(text, u"$"_s, u";"_s, &ok);
        QVERIFY(!ok);
        QCOMPARE(text, u"$abc"_s);
    }

    void keysAndBytes()
    {
        for (int key : {8, 13, 46, 48, 57})
            QVERIFY2(LIB_IsNumericKey(key), qPrintable(QString::number(key)));
        // 47 and 58 lie just outside the digits 48 to 57, and 45 and 47 on either side of the
        // accepted 46.
        for (int key : {0, 45, 47, 58, 65})
            QVERIFY2(!LIB_IsNumericKey(key), qPrintable(QString::number(key)));
        QVERIFY(LIB_IsDoubleByte(u"中"_s));
        // Two Latin letters pass as well, so a true result does not prove that the text holds a
        // Chinese character.
        QVERIFY(LIB_IsDoubleByte(u"ab"_s));
        QVERIFY(!LIB_IsDoubleByte(u"a"_s));
        QVERIFY(!LIB_IsDoubleByte(QString()));
    }

    void extractAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");
        QTest::newRow("price in a note") << u"精装 CNY38.50元"_s << 38.5;
        QTest::newRow("rounded") << u"12.345"_s << 12.35;
        QTest::newRow("first run only") << u"a12b34"_s << 12.0;
        QTest::newRow("no digits") << u"精装"_s << 0.0;
        QTest::newRow("Enter around the digits") << u"\r12.5\r元"_s << 12.5;
        // Enter is harmless around the number but spoils it inside: the result is 0, neither 1 nor
        // 12.
        QTest::newRow("Enter within the digits") << u"1\r2"_s << 0.0;
        QTest::newRow("Backspace within the digits") << u"1\b2"_s << 0.0;
        QTest::newRow("two points") << u"1.2.3"_s << 0.0;
        QTest::newRow("trailing point") << u"12."_s << 12.0;
        // 400 nines exceed the range of a double, and the expected result is 0 instead of
        // infinity.
        QTest::newRow("too large to read") << QString(400, u'9') << 0.0;
    }
    void extractAmount()
    {
        QFETCH(QString, text);
        QFETCH(double, amount);
        QCOMPARE(LIB_ExtractAmount(text), amount);
    }

    void formatDate_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << u"2024-03-05"_s;
        QTest::newRow("dotted") << QVariant(u"2024.3.5"_s) << u"2024-03-05"_s;
        QTest::newRow("slashes") << QVariant(u"2024/12/31"_s) << u"2024-12-31"_s;
        // Year 93 of this era is 93 + 1911 = 2004; a missing month or day becomes 1.
        QTest::newRow("era year") << QVariant(u"民國93年"_s) << u"2004-01-01"_s;
        QTest::newRow("year and month in words") << QVariant(u"2024年3月"_s) << u"2024-03-01"_s;
        QTest::newRow("full chinese date") << QVariant(u"2024年3月5日"_s) << u"2024-03-05"_s;
        // Two-digit years up to 50 belong to the 2000s, and from 51 on to the 1900s.
        QTest::newRow("year 50") << QVariant(u"50"_s) << u"2050-01-01"_s;
        QTest::newRow("year 51") << QVariant(u"51"_s) << u"1951-01-01"_s;
        QTest::newRow("leading text") << QVariant(u"出版 1998"_s) << u"1998-01-01"_s;
        // There is no month 13, so the text comes back unchanged.
        QTest::newRow("not a date") << QVariant(u"2024-13-40"_s) << u"2024-13-40"_s;
    }
    void formatDate()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        // In this pattern mm is the month, unlike in Qt's own date formats, where it means
        // minutes.
        QCOMPARE(LIB_FormatDate(value, u"yyyy-mm-dd"_s), expected);
    }

    void unloadForm()
    {
        QWidget *window = new QWidget;
        // LIB_UnloadForm sets the caller's pointer to null, so a QPointer is needed to see whether
        // the widget itself is destroyed.
        QPointer<QWidget> watch = window;
        LIB_UnloadForm(window);
        QVERIFY(!window);
        // The deletion may wait for the event loop, which QTRY_VERIFY keeps running while it
        // checks.
        QTRY_VERIFY(watch.isNull());

        RefusingWindow refusing;
        QWidget *kept = &refusing;
        LIB_UnloadForm(kept);
        QCOMPARE(kept, static_cast<QWidget *>(&refusing)); // its close was refused: kept
    }

    void centerForm()
    {
        QWidget window;
        window.resize(200, 100);
        LIB_CenterForm(&window, 1);
        QCOMPARE(window.y(), window.screen()->geometry().top());

        const QRect screen = window.screen()->geometry();
        window.resize(200, screen.height());
        LIB_CenterForm(&window, 0);
        QCOMPARE(window.y(), screen.top()); // no room above: top 0
    }
};

RAVSTAT_TEST(TestLibText);
#include "tst_libtext.moc"
