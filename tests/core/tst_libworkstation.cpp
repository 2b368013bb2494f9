/*
 * Checks the client name read from an environment variable and the splitting of a command line
 * into words. The variable belongs to the whole process, so each test function that uses it also
 * removes it.
 */
#include "core/LibWorkstation.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLibWorkstation : public QObject
{
    Q_OBJECT

private slots:
    void clientName_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("PC-07") << u"PC-07"_s;
        // Letters, digits, the hyphen and the wide blank all become their ASCII forms; the
        // variable itself holds UTF-8 bytes.
        QTest::newRow("full-width forms narrowed")
            << u"ＰＣ－０７　ａ"_s.toUtf8() << u"PC-07 a"_s;
        QTest::newRow("Chinese kept") << u"阅览室１"_s.toUtf8() << u"阅览室1"_s;
    }
    void clientName()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, expected);
        qputenv(LIB_CLIENTNAME_VARIABLE, variable);
        QCOMPARE(LIB_GetClientName(), expected);
        qunsetenv(LIB_CLIENTNAME_VARIABLE);
    }
    void clientNameUnset()
    {
        // A failed comparison in clientName() returns before its own removal, so this test does
        // not rely on it.
        qunsetenv(LIB_CLIENTNAME_VARIABLE);
        QCOMPARE(LIB_GetClientName(), QString());
    }

    void commandLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("maxWords");
        QTest::addColumn<QStringList>("expected");
        // Element 0 is an empty string even without words, so real words start at index 1.
        QTest::newRow("empty") << QString() << 10 << QStringList{QString()};
        QTest::newRow("blanks only") << u" \t "_s << 10 << QStringList{QString()};
        QTest::newRow("blanks and tabs")
            << u"  -t\t0001/pw  x "_s << 10 << QStringList{QString(), u"-t"_s, u"0001/pw"_s, u"x"_s};
        // The limit counts words and not elements: 2 gives three elements, and "c" is dropped.
        QTest::newRow("three words, at most two")
            << u"a b c"_s << 2 << QStringList{QString(), u"a"_s, u"b"_s};
        // The blank still separates inside quotes, and the quote marks stay in the words.
        QTest::newRow("quotes mean nothing")
            << u"\"a b\""_s << 10 << QStringList{QString(), u"\"a"_s, u"b\""_s};
        QTest::newRow("no words allowed") << u"a"_s << 0 << QStringList{QString()};
    }
    void commandLine()
    {
        QFETCH(QString, line);
        QFETCH(int, maxWords);
        QFETCH(QStringList, expected);
        QCOMPARE(LIB_SplitCommandLine(line, maxWords), expected);
    }
};

RAVSTAT_TEST(TestLibWorkstation);
#include "tst_libworkstation.moc"
