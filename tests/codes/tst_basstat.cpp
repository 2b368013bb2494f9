// The classification template in memory: loading it, the SQL conditions of its classes
// (and the number of loans they count through the server package), the class of a call
// number, and the conditions of typed call-number lists.

#include "CodesTestSupport.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "codes/basStatSort.h"
#include "core/LibError.h"
#include "core/LibSession.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// Row 1 of a QueryResult holds no record, so record r, counted from 0, goes to row r + 2. A record
// with fewer texts than fields is filled up with empty ones.
QueryResult textTable(const QList<QStringList> &records, int fields)
{
    QueryResult table(int(records.size()), fields);
    for (int r = 0; r < records.size(); ++r) {
        for (int f = 0; f < fields; ++f)
            table.setCell(f, r + 2, records.at(r).value(f));
    }
    return table;
}

// The template as the ad-hoc conversion leaves it: the classes in use (code, name) and the
// range rows (code, scheme, list).
void holdTemplate(const QList<QStringList> &classes, const QList<QStringList> &ranges)
{
    // These two globals are what the functions under test read, so no database is needed. The
    // third set, g_arrTplClsIds, is left as it is.
    g_arrSubStatTbl = textTable(classes, 2);
    g_arrTplClsComp = textTable(ranges, 3);
}

QStringList column(const QueryResult &table, int field)
{
    QStringList values;
    for (int r = 1; r <= table.recordCount(); ++r)
        values << table.text(field, r + 1);
    return values;
}

} // namespace

class TestBasStat : public QObject
{
    Q_OBJECT

    LogFolder m_log;

private slots:
    void init() { clearErrorState(); }
    // Runs when the locals of the test function are gone, so a MissingTable has already renamed
    // its table back through this connection.
    void cleanup() { g_oraDatabase.reset(); }

    // The conditions as text, worked out from the construction rules.
    void classCondition_data()
    {
        QTest::addColumn<QList<QStringList>>("ranges");
        QTest::addColumn<QString>("condition");
        // The upper bound is compared with as many characters as it has itself. K25/9 is cut to K
        // and falls within A~K, while a comparison of the whole number with 'K' would leave it
        // out.
        QTest::newRow("one range: two blanks before >=, the upper bound's length")
            << QList<QStringList>{{u"01"_s, u"01"_s, u"A~K"_s}}
            << u" (   (T.cls_id = '01' AND T.call_no  >= 'A' AND substr(T.call_no ,1,1)<= 'K') ) "_s;
        QTest::newRow("one prefix")
            << QList<QStringList>{{u"01"_s, u"01"_s, u"TP3"_s}}
            << u" (   (T.cls_id = '01' AND T.call_no  like 'TP3%') ) "_s;
        QTest::newRow("two schemes: only the first OR goes")
            << QList<QStringList>{{u"01"_s, u"01"_s, u"A~K"_s}, {u"01"_s, u"02"_s, u"D~K"_s}}
            << u" (   (T.cls_id = '01' AND T.call_no  >= 'A' AND substr(T.call_no ,1,1)<= 'K')  OR  "
               "(T.cls_id = '02' AND T.call_no  >= 'D' AND substr(T.call_no ,1,1)<= 'K') ) "_s;
        // Each item of the list gets a condition of its own, with four characters compared for
        // TP22. The underscore of T_ goes into the pattern unescaped and stands for any one
        // character there, so TN91/4 matches as well.
        QTest::newRow("a list of a range and prefixes")
            << QList<QStringList>{{u"01"_s, u"01"_s, u"TP1~TP22,TP31,T_"_s}}
            << u" (   (T.cls_id = '01' AND  ( (T.call_no  >= 'TP1' AND substr(T.call_no ,1,4)<= 'TP22')  "
               "OR T.call_no  like 'TP31%' OR T.call_no  like 'T_%') ) ) "_s;
        // The text after the comma is an empty prefix, and its pattern '%' matches each call
        // number of the scheme.
        QTest::newRow("a trailing comma gives a pattern of its own")
            << QList<QStringList>{{u"01"_s, u"01"_s, u"I,"_s}}
            << u" (   (T.cls_id = '01' AND  ( T.call_no  like 'I%' OR T.call_no  like '%') ) ) "_s;
        QTest::newRow("an empty list matches the whole scheme")
            << QList<QStringList>{{u"01"_s, u"01"_s, QString()}}
            << u" (   (T.cls_id = '01' AND T.call_no  like '%') ) "_s;
        QTest::newRow("blanks around the list are trimmed")
            << QList<QStringList>{{u"01"_s, u"01"_s, u"  K"_s}}
            << u" (   (T.cls_id = '01' AND T.call_no  like 'K%') ) "_s;
        QTest::newRow("a second tilde belongs to the upper bound")
            << QList<QStringList>{{u"01"_s, u"01"_s, u"A~B~C"_s}}
            << u" (   (T.cls_id = '01' AND T.call_no  >= 'A' AND substr(T.call_no ,1,3)<= 'B~C') ) "_s;
        QTest::newRow("apostrophes are quoted")
            << QList<QStringList>{{u"01"_s, u"0'1"_s, u"O'"_s}}
            << u" (   (T.cls_id = '0''1' AND T.call_no  like 'O''%') ) "_s;
        // Codes are compared as a whole, so 010 is not taken for 01.
        QTest::newRow("other classes' rows are passed over")
            << QList<QStringList>{{u"02"_s, u"01"_s, u"B"_s}, {u"01"_s, u"01"_s, u"C"_s}, {u"010"_s, u"01"_s, u"D"_s}}
            << u" (   (T.cls_id = '01' AND T.call_no  like 'C%') ) "_s;
        // A false condition keeps the surrounding SQL valid and counts nothing; an empty text
        // would drop the restriction and count all loans.
        QTest::newRow("no range row matches nothing")
            << QList<QStringList>{{u"02"_s, u"01"_s, u"B"_s}} << u" (1=0) "_s;
    }
    void classCondition()
    {
        QFETCH(QList<QStringList>, ranges);
        QFETCH(QString, condition);
        holdTemplate({{u"01"_s, u"一"_s}, {u"02"_s, u"二"_s}}, ranges);
        QCOMPARE(strGetClsCond(u"T"_s, u"01"_s), condition);
    }

    // The index is the position of the class among the classes in use, counted from 1, and -1
    // means no class. The class table of this test runs from 01 to 05, so index and code agree.
    void subStatIndex_data()
    {
        QTest::addColumn<QList<QStringList>>("ranges");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("callNo");
        QTest::addColumn<int>("index");
        const QList<QStringList> computing = { // the demo's overlapping S03
            {u"01"_s, u"01"_s, u"TP1~TP2"_s}, {u"02"_s, u"01"_s, u"TP31,TP39"_s},
            {u"03"_s, u"01"_s, u"T_"_s}, {u"04"_s, u"01"_s, u"TP33~TP38"_s}};
        QTest::newRow("range, inside") << computing << u"01"_s << u"TP18/2"_s << 1;
        // TP2/9 is greater than TP2 as a whole, but its first three characters equal the bound, so
        // it is inside.
        QTest::newRow("range, upper bound compared by its length") << computing << u"01"_s << u"TP2/9"_s << 1;
        QTest::newRow("prefix of a list") << computing << u"01"_s << u"TP391/7"_s << 2;
        QTest::newRow("range of four characters; T_ is no LIKE here") << computing << u"01"_s << u"TP35/1"_s << 4;
        // In memory T_ takes T9/4 but not TN91/4, while the SQL condition for the same list takes
        // both. The two ways can therefore put one call number into different classes.
        QTest::newRow("T_ covers T and a digit") << computing << u"01"_s << u"T9/4"_s << 3;
        QTest::newRow("T_ covers no T and a letter") << computing << u"01"_s << u"TN91/4"_s << -1;
        QTest::newRow("other scheme") << computing << u"02"_s << u"TP18/2"_s << -1;
        const QList<QStringList> mixed = {
            {u"01"_s, u"01"_s, u"i2"_s}, {u"02"_s, u"01"_s, u"K~"_s}, {u"03"_s, u"01"_s, u" B"_s},
            {u"04"_s, u"01"_s, u"X,"_s}, {u"05"_s, u"01"_s, u"D~F"_s}};
        QTest::newRow("prefix in lower case") << mixed << u"01"_s << u"I247/1"_s << 1;
        QTest::newRow("empty upper bound: the bound and a tilde") << mixed << u"01"_s << u"K~1"_s << 2;
        // K25 does not begin with K~, so the second row passes it on. The fourth row, X and a
        // comma, ends in an empty item that covers any call number left, hence 4.
        QTest::newRow("empty upper bound: anything else") << mixed << u"01"_s << u"K25"_s << 4;
        QTest::newRow("a leading blank stays") << mixed << u"01"_s << u" B1"_s << 3;
        QTest::newRow("overlap: the first record decides") << mixed << u"01"_s << u"E5/1"_s << 4;
        // The empty item of the fourth row does not take an empty call number.
        QTest::newRow("an empty call number") << mixed << u"01"_s << QString() << -1;
        // The first covering row belongs to 09, which is not in use. The search ends there with -1
        // and does not go on to 01, which covers A1 too.
        const QList<QStringList> unused = {{u"09"_s, u"01"_s, u"A"_s}, {u"01"_s, u"01"_s, u"A"_s}};
        QTest::newRow("a class not in use covers first") << unused << u"01"_s << u"A1"_s << -1;
    }
    void subStatIndex()
    {
        QFETCH(QList<QStringList>, ranges);
        QFETCH(QString, scheme);
        QFETCH(QString, callNo);
        QFETCH(int, index);
        holdTemplate({{u"01"_s, u"一"_s}, {u"02"_s, u"二"_s}, {u"03"_s, u"三"_s}, {u"04"_s, u"四"_s},
                      {u"05"_s, u"五"_s}},
                     ranges);
        QCOMPARE(GetSubStatIndex(scheme, callNo), index);
    }

    void typedList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("byLength");
        QTest::addColumn<QString>("byPrefix");
        QTest::newRow("one prefix") << u"TP3"_s << u" (  L.call_no  like 'TP3%') "_s << u" (  L.call_no  like 'TP3%') "_s;
        // The two functions differ in the upper bound: one cuts the call number to two characters,
        // the other appends a tilde, which sorts after digits and letters in ASCII. C19/2 is
        // inside either way, as C1 <= C1 and C19/2 < C1~.
        QTest::newRow("one range") << u" A~C1 "_s
            << u" (  L.call_no  >= 'A' AND substr(L.call_no ,1,2)<= 'C1') "_s
            << u" (  L.call_no  >= 'A' AND L.call_no <= 'C1~') "_s;
        QTest::newRow("a list; the blank after a comma stays") << u"I2, K~K9"_s
            << u" (   L.call_no  like 'I2%' OR (L.call_no  >= ' K' AND substr(L.call_no ,1,2)<= 'K9') ) "_s
            << u" (   L.call_no  like 'I2%' OR (L.call_no  >= ' K' AND L.call_no <= 'K9~') ) "_s;
        QTest::newRow("empty") << QString() << u" (  L.call_no  like '%') "_s << u" (  L.call_no  like '%') "_s;
    }
    void typedList()
    {
        QFETCH(QString, list);
        QFETCH(QString, byLength);
        QFETCH(QString, byPrefix);
        QCOMPARE(strGetCallNoCond(u"L"_s, list), byLength);
        QCOMPARE(strGetCallNoCond2(u"L"_s, list), byPrefix);
    }

    void loadTemplate_data() { addEngineRows(); }
    void loadTemplate()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        QCOMPARE(LoadStatTemplate(u"S02"_s), 0);
        QCOMPARE(column(g_arrSubStatTbl, 0), (QStringList{u"01"_s, u"02"_s, u"03"_s})); // 04 is not in use
        QCOMPARE(strGetSubStatName(u"02"_s), u"自然科学"_s);
        // For a code not in use the code itself is returned in place of a name.
        QCOMPARE(strGetSubStatName(u"04"_s), u"04"_s);
        QStringList schemes = column(g_arrTplClsIds, 0);
        schemes.sort();
        QCOMPARE(schemes, (QStringList{u"01"_s, u"02"_s}));
        // the range rows of the class not in use are loaded too
        QCOMPARE(column(g_arrTplClsComp, 0), (QStringList{u"01"_s, u"01"_s, u"02"_s, u"03"_s, u"04"_s}));

        // by the length of the code, then the code
        QCOMPARE(LoadStatTemplate(u"S04"_s), 0);
        // Record n is in row n + 1, so row 100 holds record 99 and row 101 record 100. Sorted as
        // plain text, 100 would stand right after 10; the length of the code puts it behind 99.
        QCOMPARE(g_arrSubStatTbl.recordCount(), 101);
        QCOMPARE(g_arrSubStatTbl.text(0, 2), u"01"_s);
        QCOMPARE(g_arrSubStatTbl.text(0, 100), u"99"_s);
        QCOMPARE(g_arrSubStatTbl.text(0, 101), u"100"_s);
        QCOMPARE(g_arrTplClsComp.text(0, 102), u"101"_s);

        // An unknown template is no error: the result is 0 and the classes of S04 are gone, so the
        // record count has to be looked at.
        QCOMPARE(LoadStatTemplate(u"S99"_s), 0); // no such template: no class
        QCOMPARE(g_arrSubStatTbl.recordCount(), 0);

        QCOMPARE(InitBaseCode(), 0);
        QCOMPARE(GetTemplateCode(u"计算机类"_s), u"S03"_s);
        // Unknown entries differ by direction: a name without a template gives an empty code, a
        // code without a template comes back as its own name.
        QCOMPARE(GetTemplateCode(u"无此模板"_s), QString());
        QCOMPARE(strGetTemplateName(u"U001"_s), u"我的模板"_s);
        QCOMPARE(strGetTemplateName(u"U999"_s), u"U999"_s);
    }

    // A failed select is reported at once and stops the load: the sets then mix the new
    // template and the one before.
    void loadFailure_data() { addEngineRows(); }
    void loadFailure()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        QCOMPARE(LoadStatTemplate(u"S01"_s), 0);
        BoxRecorder boxes;
        // The table is renamed only after S01 is loaded, so the 22 range rows seen below can come
        // from nowhere else. The instance ends with the function and restores the table for later
        // tests on the same demo library.
        MissingTable missing(u"stat_cls_comp"_s);
        QCOMPARE(LoadStatTemplate(u"S03"_s), -1);
        QCOMPARE(boxes.texts(), QStringList{u"数据库操作失败，详细信息已写入日志文件。"_s});
        QCOMPARE(g_arrSubStatTbl.recordCount(), 4);  // S03
        QCOMPARE(g_arrTplClsComp.recordCount(), 22); // still S01
    }

    // The conditions of the demo's templates count the loans of 2023 in a fixture of loans
    // chosen for their edges; the numbers are worked out by hand, class by class.
    void countedConditions_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("templateCode");
        QTest::addColumn<QStringList>("rows"); // "loans,readers" per class
        QStringList s01(22, u"0,0"_s);
        // The positions follow the classes of S01 and not the alphabet: K at 10 is followed by N
        // at 11.
        s01[0] = s01[1] = s01[8] = s01[10] = s01[11] = s01[20] = s01[21] = u"1,1"_s; // A B I K N X Z
        // TP1/3, TP312/88, TP35/1, TN91/4 and T/1 make five loans; R06 has two of them, which
        // leaves four readers.
        s01[17] = u"5,4"_s; // T
        for (Engine engine : testEngines()) {
            QTest::addRow("%s: main classes", engineName(engine)) << engine << u"S01"_s << s01;
            QTest::addRow("%s: two schemes, ranges", engineName(engine))
                << engine << u"S02"_s << QStringList{u"5,5"_s, u"7,6"_s, u"1,1"_s};
            // A loan counts in each class whose condition it meets. The third class, T_, takes all
            // five T loans, and three of them count again in the other classes.
            QTest::addRow("%s: overlapping classes", engineName(engine))
                << engine << u"S03"_s << QStringList{u"1,1"_s, u"1,1"_s, u"5,4"_s, u"1,1"_s};
        }
    }
    void countedConditions()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, templateCode);
        QFETCH(QStringList, rows);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // insertLoans empties the loan history of a library that later tests share, so the change
        // is made in a transaction and undone below.
        LIB_DB_BeginTrans();
        QVERIFY(insertLoans({
            {u"A1/1"_s, u"01"_s, u"R01"_s, u"2023-01-0509:00:00"_s},
            {u"B2/5"_s, u"01"_s, u"R02"_s, u"2023-02-0509:00:00"_s},
            {u"I247.5/123"_s, u"01"_s, u"R03"_s, u"2023-03-0509:00:00"_s},
            {u"K25/9"_s, u"01"_s, u"R04"_s, u"2023-04-0509:00:00"_s},
            {u"N4/2"_s, u"01"_s, u"R05"_s, u"2023-05-0509:00:00"_s},
            {u"TP1/3"_s, u"01"_s, u"R06"_s, u"2023-06-0509:00:00"_s},    // S03: 01 and T_
            {u"TP312/88"_s, u"01"_s, u"R06"_s, u"2023-07-0509:00:00"_s}, // S03: 02 and T_
            {u"TP35/1"_s, u"01"_s, u"R08"_s, u"2023-08-0509:00:00"_s},   // S03: 04 and T_
            {u"TN91/4"_s, u"01"_s, u"R09"_s, u"2023-09-0509:00:00"_s},   // S03: T_ as LIKE
            {u"T/1"_s, u"01"_s, u"R10"_s, u"2023-10-0509:00:00"_s},      // S03: T_ as LIKE
            {u"X5/7"_s, u"01"_s, u"R11"_s, u"2023-11-0509:00:00"_s},
            {u"Z1/2"_s, u"01"_s, u"R12"_s, u"2023-12-0523:59:59"_s},
            {u"tp3/1"_s, u"01"_s, u"R13"_s, u"2023-12-0600:00:00"_s},    // lower case: no class at all
            {u"E11/1"_s, u"02"_s, u"R14"_s, u"2023-05-0509:00:00"_s},    // S02 01 by its second scheme
            {u"A5/1"_s, u"02"_s, u"R15"_s, u"2023-05-0509:00:00"_s},     // below D~K of scheme 02
            {u"TP1/3"_s, u"01"_s, u"R16"_s, u"2022-12-3123:59:59"_s},    // another year
        }));
        QCOMPARE(LoadStatTemplate(templateCode), 0);
        QList<QStringList> result;
        // Both counts come back as one text, loans before readers, in the form of the expected
        // rows.
        const QString sql = u"select count(*) || ',' || count(distinct cert_id_f) from lend_hist "
                            "where substr(lend_date,1,4) = '2023'"_s;
        const int rc = CallGetCommonSortData(sql, u"lend_hist"_s, result);
        // Undone before the comparisons, since a failed one leaves the function at once.
        LIB_DB_Rollback();
        QCOMPARE(rc, 0);
        // The result has one row more than there are classes; the loop compares the rows of the
        // classes.
        QCOMPARE(result.size(), rows.size() + 1);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(result.at(i).join(u','), rows.at(i));
    }
};

RAVSTAT_TEST(TestBasStat);
#include "tst_basstat.moc"
