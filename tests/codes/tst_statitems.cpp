// The small helpers of the statistics windows: item statuses, reader types, job kinds,
// column letters, weekday names and name-to-code look-ups.

#include "CodesTestSupport.h"

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibSession.h"
#include "support/TestMain.h"

#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

// Checks each helper against fixed inputs and expected answers. The tests with an Engine column
// open a library session and call InitItemStatus() or InitBaseCode() before comparing a look-up,
// because the expected names and codes come from what those calls load into global tables. Job
// kinds, column letters and weekday names are checked without a session. QTest runs init() and
// cleanup() around every data row, so no row inherits an error state or a connection from the one
// before.
class TestStatItems : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearErrorState(); }
    void cleanup() { g_oraDatabase.reset(); }

    void itemStatuses_data() { addEngineRows(); }
    void itemStatuses()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        QCOMPARE(InitItemStatus(), 0);
        QCOMPARE(g_arrItemStatus[0].code, u"11"_s);
        QCOMPARE(g_arrItemStatus[22].name, u"分馆藏书"_s);
        QCOMPARE(strGetItemStatusName(u"3C"_s), u"停借"_s);
        // Codes are matched with their case: 3C is found, while 3c gets the name for an unknown
        // status, as an empty code does.
        QCOMPARE(strGetItemStatusName(u"3c"_s), u"未知"_s);
        QCOMPARE(strGetItemStatusName(QString()), u"未知"_s);

        // every reader type, in use or not, in the order the database delivers them
        QCOMPARE(g_arrRedrTypeStat.recordCount(), 6);
        QCOMPARE(g_arrRedrTypeStat.fieldCount(), 7);
        // The index counts from 1 in delivery order, so the last of the six types, 09, gets 6; a
        // code that is absent gets -1.
        QCOMPARE(GetCodeIndex(u"03"_s), 3);
        QCOMPARE(GetCodeIndex(u"09"_s), 6);
        QCOMPARE(GetCodeIndex(u"99"_s), -1);
        // Rows of a QueryResult start at 2 while the index starts at 1, so type 03 with index 3
        // sits in row 4. Fields count from 0.
        QCOMPARE(g_arrRedrTypeStat.number(3, 4), 30.0); // max_lend_qty of 教师
    }

    // A failed select shows nothing: the error state is left set, the statuses are filled.
    void itemStatusFailure_data() { addEngineRows(); }
    void itemStatusFailure()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // The array is global and may still hold names from an earlier row. Without emptying it,
        // the last check could pass although this call filled nothing.
        g_arrItemStatus.fill({});
        MissingTable missing(u"reader_type"_s);
        QCOMPARE(InitItemStatus(), -1);
        QCOMPARE(g_lErrClass, 1003);
        QCOMPARE(strGetItemStatusName(u"41"_s), u"可借"_s);
    }

    void nameToCode_data() { addEngineRows(); }
    void nameToCode()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        QVERIFY(execute({u"insert into location_lst (location, location_name) values ('B2', '书库')"_s,
                         u"insert into location_lst (location, location_name) values ('A1', '书库')"_s,
                         u"insert into doc_type_code values ('02', '西文图书', '0', 1, '1')"_s,
                         u"insert into language_code values ('JPN', '日文', '1')"_s}));
        QCOMPARE(InitBaseCode(), 0);
        // Both share the name, so the order between them is the database's: the first wins.
        QCOMPARE(g_arrLocationTbl.recordCount(), 2);
        // The expected code is read from the first loaded record (field 0, row 2) because either
        // B2 or A1 may come first.
        QCOMPARE(strGetLocaCode(u"书库"_s), g_arrLocationTbl.text(0, 2));
        QCOMPARE(strGetLocaCode(u"无"_s), QString());
        QCOMPARE(strGetDocTypeCode(u"西文图书"_s), u"02"_s);
        // This is just the beginning of the stored name, so it holds the look-up to whole names; a
        // partial one gives an empty string.
        QCOMPARE(strGetDocTypeCode(u"西文"_s), QString());
        QCOMPARE(strGetLangCode(u"日文"_s), u"JPN"_s);
        QCOMPARE(strGetLangCode(u"日"_s), QString());
    }

    void jobKinds_data()
    {
        QTest::addColumn<QString>("jobType");
        // The units add up as bits: amount 1, volumes 2, titles 4. Titles and volumes give 4 + 2 =
        // 6, and -1 marks a code without a kind.
        QTest::addColumn<int>("units");
        QTest::newRow("titles") << u"101"_s << 4;
        QTest::newRow("titles, cataloguing") << u"216"_s << 4;
        QTest::newRow("volumes") << u"426"_s << 2;
        QTest::newRow("amount") << u"406"_s << 1;
        QTest::newRow("titles and volumes") << u"404"_s << 6;
        QTest::newRow("titles and amount") << u"412"_s << 5;
        QTest::newRow("all three") << u"119"_s << 7;
        QTest::newRow("holdings: any code from 3") << u"399"_s << 6;
        QTest::newRow("periodicals: a single 5") << u"5"_s << 6;
        QTest::newRow("unlisted 420") << u"420"_s << -1;
        QTest::newRow("a leading blank") << u" 101"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void jobKinds()
    {
        QFETCH(QString, jobType);
        QFETCH(int, units);
        QCOMPARE(GetJobKind(jobType), units);
    }

    void nextColumn_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("next");
        QTest::newRow("A + 0") << u"A"_s << 0 << u"A"_s;
        QTest::newRow("A + 25") << u"A"_s << 25 << u"Z"_s;
        QTest::newRow("A + 26") << u"A"_s << 26 << u"AA"_s;
        QTest::newRow("A + 51") << u"A"_s << 51 << u"AZ"_s;
        QTest::newRow("AB + 1") << u"AB"_s << 1 << u"AC"_s;
        // Letters count from A = 1 without a zero digit: AZ is 1 * 26 + 26 = 52, and 53 is 2 * 26
        // + 1, which is BA.
        QTest::newRow("AZ + 1 is BA") << u"AZ"_s << 1 << u"BA"_s;
        QTest::newRow("A + 52") << u"A"_s << 52 << u"BA"_s;
        QTest::newRow("BC + 3") << u"BC"_s << 3 << u"BF"_s;
        QTest::newRow("ZZ + 1") << u"ZZ"_s << 1 << u"AAA"_s;
        QTest::newRow("lower case") << u"c"_s << 1 << u"D"_s;
        // B is 2, and 2 - 2 = 0 lies before the first column, so the result is empty.
        QTest::newRow("back before A") << u"B"_s << -2 << QString();
    }
    void nextColumn()
    {
        QFETCH(QString, column);
        QFETCH(int, step);
        QFETCH(QString, next);
        QCOMPARE(strNextColumn(column, step), next);
    }

    void weekDays_data()
    {
        // Days run from 1 to 7 starting on Sunday; 0 and 8 lie just outside either end and must
        // give an empty name.
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("name");
        QTest::newRow("Sunday") << 1 << u"日"_s;
        QTest::newRow("Wednesday") << 4 << u"三"_s;
        QTest::newRow("Saturday") << 7 << u"六"_s;
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("8") << 8 << QString();
    }
    void weekDays()
    {
        QFETCH(int, day);
        QFETCH(QString, name);
        QCOMPARE(strWeekDayName(day), name);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not in a header.
RAVSTAT_TEST(TestStatItems);
#include "tst_statitems.moc"
