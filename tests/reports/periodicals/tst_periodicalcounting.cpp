// The periodical order lists counted on the hand-counted order book of PeriodicalFixture.h.

#include "PeriodicalFixture.h"

#include "codes/basStat.h"
#include "reports/periodicals/ArrivalCounting.h"
#include "reports/periodicals/ClassListCounting.h"
#include "reports/periodicals/PeriodicalCounting.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::periodicals;
using ravstat::test::Engine;

namespace {

// Sets only the year and the distributor; the other fields keep PanelChoice's defaults, which the
// tests rely on to mean no restriction. The year is the bare "2024", which takes in the batches
// 2024A and 2024B alike.
PanelChoice yearChoice(const QString &year, const QString &publCode = {})
{
    PanelChoice c;
    c.year = year;
    c.publCode = publCode;
    return c;
}

// An absent price becomes "-", so an expected text can tell it from a price of zero, which reads
// "0.00".
QString money(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 2) : u"-"_s;
}

// "publ asord location copies price total fmt freq" per line, sorted.
QStringList lineTexts(const OrderList &list)
{
    // Sorting makes the comparison independent of the order in which the engines return rows. An
    // empty frequency name still leaves the blank before it, hence expected texts such as "F002 "
    // with a space at the end.
    QStringList texts;
    for (const OrderLine &l : list.lines) {
        // The arguments are filled in steps because the overload taking several strings accepts no
        // number: the first call replaces %1 to %3, the copies %4 and the last call %5 to %8.
        texts << u"%1 %2 %3 %4 %5 %6 %7 %8"_s.arg(l.publCode, l.asordNo, l.location).arg(l.copies)
                     .arg(money(l.annualPrice), money(l.totalPrice), l.fmtAsordNo, l.freqName);
    }
    texts.sort();
    return texts;
}

// The classes in the order listed, each "name: rows" with its rows "class number, title,
// subscriber, copies, price, remark" sorted (shares of one title may come in any order). A
// class that the order splits shows up twice.
QStringList classGroups(const QList<ClassShare> &rows)
{
    // Lines are collected until the class name changes and only sorted within their group, so the
    // groups keep the order of the counted rows and a comparison also checks the order of the
    // classes. No rows give an empty list.
    QStringList groups;
    QStringList lines;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ClassShare &s = rows.at(i);
        // An empty remark leaves a blank at the end of the line, and an empty class number one at
        // its start; the expected texts contain both. The price is printed in the shortest form,
        // 300.5 rather than 300.50.
        lines << u"%1 %2 %3 %4 %5 %6"_s.arg(s.classNo, s.title, s.location).arg(s.copies).arg(s.price).arg(s.remark);
        // The test for the last row must come first: it flushes the final group and keeps at(i +
        // 1) from reading past the end.
        if (i + 1 == rows.size() || rows.at(i + 1).className != s.className) {
            lines.sort();
            groups << s.className + u": "_s + lines.join(u"; "_s);
            lines.clear();
        }
    }
    return groups;
}

// Sorted texts of the first column, for results whose row order does not matter.
QStringList codes(const QueryResult &result)
{
    QStringList texts;
    // Records are addressed from row 2, so the last one stands at recordCount() + 1: three records
    // are rows 2, 3 and 4, and with no record the loop does not run.
    for (int r = 2; r <= result.recordCount() + 1; ++r)
        texts << result.text(0, r);
    texts.sort();
    return texts;
}

} // namespace

// Qt Test runs each slot once per row of the "_data" slot of the same name. The slots that need a
// database connect to a fresh library first, so added batches or dropped tables do not reach the
// next run. Because the class is declared in a source file, the .moc file has to be included at
// the end.
class tst_PeriodicalCounting final : public QObject
{
    Q_OBJECT

private slots:
    // Pure text building, no database. Each row makes at most one choice, so the expected text is
    // a single clause and the two other conditions must contribute nothing.
    void conditions_data()
    {
        QTest::addColumn<int>("docType");
        QTest::addColumn<QString>("docCode");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("langCode");
        QTest::addColumn<QString>("publCode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing chosen") << 0 << QString() << 0 << QString() << QString() << QString();
        QTest::newRow("Chinese periodicals")
            << 1 << QString() << 0 << QString() << QString() << u" AND m.doc_type_code='11'"_s;
        // Type 2 is the complement of type 1: everything whose code is not 11. Type 3 takes the
        // code from docTypeCode instead.
        QTest::newRow("other types") << 2 << QString() << 0 << QString() << QString() << u" AND m.doc_type_code<>'11'"_s;
        QTest::newRow("one further type") << 3 << u"12"_s << 0 << QString() << QString()
                                          << u" AND m.doc_type_code='12'"_s;
        QTest::newRow("Chinese") << 0 << QString() << 1 << QString() << QString() << u" AND upper(m.lang_code)='CHI'"_s;
        QTest::newRow("Western") << 0 << QString() << 2 << QString() << QString() << u" AND upper(m.lang_code)<>'CHI'"_s;
        // Both sides are upper-cased, the column in SQL and the chosen code beforehand, so "ger"
        // matches however the record stores it.
        QTest::newRow("lower-case code upper-cased")
            << 0 << QString() << 4 << u"ger"_s << QString() << u" AND upper(m.lang_code)='GER'"_s;
        // The apostrophe is doubled as SQL requires; left single it would end the literal after
        // the O.
        QTest::newRow("apostrophe in a code quoted")
            << 0 << QString() << 0 << QString() << u"O'K"_s << u" AND p.publ_code='O''K'"_s;
    }
    void conditions()
    {
        QFETCH(int, docType);
        QFETCH(QString, docCode);
        QFETCH(int, language);
        QFETCH(QString, langCode);
        QFETCH(QString, publCode);
        QFETCH(QString, expected);
        PanelChoice c = yearChoice(u"2024"_s, publCode);
        c.docType = docType;
        c.docTypeCode = docCode;
        c.language = language;
        c.languageCode = langCode;
        // The caller names the column, alias included. Every clause that is not empty starts with
        // " AND", which is why the three can be joined directly and appended to an existing where
        // clause.
        QCOMPARE(docTypeCondition(c, u"m.doc_type_code"_s) + languageCondition(c, u"m.lang_code"_s)
                     + distributorCondition(c, u"p.publ_code"_s),
                 expected);
    }

    // Subscribers come from the subscription funds, places from the distribution lines.
    void locaLists_data() { ravstat::test::addEngineRows(); }
    // The flag chooses the source: true for subscribers, false for places. Codes are listed once,
    // although L1 has fund lines in two batches of 2024.
    void locaLists()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        QueryResult result;
        QCOMPARE(loadLocaList(u"2024"_s, {}, true, result), 0);
        QCOMPARE(codes(result), (QStringList{u"L1"_s, u"L2"_s, u"L3"_s}));
        QCOMPARE(loadLocaList(u"2024"_s, u"P2"_s, true, result), 0);
        // The fund line of P2 names L3 while its distribution line names L1 as subscriber, so
        // reading the wrong table would show up here as L1.
        QCOMPARE(codes(result), QStringList{u"L3"_s});
        QCOMPARE(loadLocaList(u"2024"_s, {}, false, result), 0);
        QCOMPARE(codes(result), (QStringList{u"D1"_s, u"D2"_s}));
    }

    // The two batches of 2024 of order 001 share one row; the subscriber's total is the
    // amount subscribed, the place's total the annual price times the copies.
    void orderLists_data() { ravstat::test::addEngineRows(); }
    // The same list object is passed to every call, so each count must replace the lines and
    // totals of the one before and not add to them.
    void orderLists()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        OrderList list;
        QCOMPARE(countOrderList(yearChoice(u"2024"_s), true, {}, list), 0);
        // L1 has 2 + 1 = 3 copies and 240 + 130 = 370 subscribed, which differs from 3 x 120 =
        // 360. That difference shows that the total comes from the amounts and not from the price.
        QCOMPARE(lineTexts(list), (QStringList{u"P1 001 L1 3 120.00 370.00 F001 月刊"_s,
                                               u"P1 001 L2 1 120.00 120.00 F001 月刊"_s,
                                               u"P2 002 L3 2 300.50 601.00 F002 "_s}));
        QCOMPARE(list.copies, 6.0);
        // 370 + 120 + 601, the sum of the line totals.
        QCOMPARE(list.price, 1091.0);
        QCOMPARE(countOrderList(yearChoice(u"2024"_s), false, {}, list), 0);
        // For places the total is calculated: D1 gets 3 x 120 = 360. The sum is therefore 360 +
        // 120 + 601 = 1081, ten less than for the subscribers.
        QCOMPARE(lineTexts(list), (QStringList{u"P1 001 D1 3 120.00 360.00 F001 月刊"_s,
                                               u"P1 001 D2 1 120.00 120.00 F001 月刊"_s,
                                               u"P2 002 D1 2 300.50 601.00 F002 "_s}));
        QCOMPARE(list.price, 1081.0);
        // The third argument limits the list to one location, here a place because the flag is
        // false.
        QCOMPARE(countOrderList(yearChoice(u"2024"_s), false, u"D2"_s, list), 0);
        QCOMPARE(lineTexts(list), QStringList{u"P1 001 D2 1 120.00 120.00 F001 月刊"_s});
        // an unknown frequency code shows as itself; a lower-case further language matches
        PanelChoice german = yearChoice(u"2023"_s);
        // Language 4 means the code given in languageCode. M3 is the record with "ger", and its
        // frequency X has no entry in publ_freq.
        german.language = 4;
        german.languageCode = u"ger"_s;
        QCOMPARE(countOrderList(german, true, {}, list), 0);
        QCOMPARE(lineTexts(list), QStringList{u"P1 003 L1 1 50.00 50.00 F003 X"_s});
        PanelChoice other = yearChoice(u"2024"_s);
        // Leaves out M1, which has type 11, so that only the order of M2 remains.
        other.docType = 2;
        QCOMPARE(countOrderList(other, false, {}, list), 0);
        QCOMPARE(lineTexts(list), QStringList{u"P2 002 D1 2 300.50 601.00 F002 "_s});
        // nothing matches: no lines, zero totals
        QCOMPARE(countOrderList(yearChoice(u"2019"_s), false, {}, list), 0);
        QVERIFY(list.lines.isEmpty());
        QCOMPARE(list.copies + list.price, 0.0);
    }

    // A line over order records of differing prices shows the lowest, with that record's
    // formatted number, on both engines alike.
    void orderListOfDifferingPrices_data() { ravstat::test::addEngineRows(); }
    void orderListOfDifferingPrices()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        // A third batch of order 001 at 100 instead of 120. It needs both a fund line for L2 and a
        // distribution line for D2, since both kinds of list are counted below.
        QVERIFY(ravstat::test::executeAll(
            {u"insert into m_peri_ord_lst (publ_code, peri_ord_year) values ('P1', '2024C')"_s,
             u"insert into m_peri_ord_detl (publ_code, peri_ord_year, asord_no, marc_rec_no, peri_total_price, "
             u"fmt_asord_no, publ_freq, peri_ord_qty, kind_no) values ('P1', '2024C', '001', 'M1', 100, 'F001C', 'M', 1, "
             u"'TP31')"_s,
             u"insert into m_peri_sub_fund_out (publ_code, peri_ord_year, asord_no, location, sub_qty, sub_amt) "
             u"values ('P1', '2024C', '001', 'L2', 1, 100)"_s,
             u"insert into m_peri_ord_dist_lst (publ_code, peri_ord_year, asord_no, location, dist_loca, dist_qty) "
             u"values ('P1', '2024C', '001', 'L2', 'D2', 1)"_s}));
        OrderList list;
        QCOMPARE(countOrderList(yearChoice(u"2024"_s), true, u"L2"_s, list), 0);
        // The shown price is the lowest, 100, but the total stays the sum of the amounts
        // subscribed, 120 + 100 = 220.
        QCOMPARE(lineTexts(list), QStringList{u"P1 001 L2 2 100.00 220.00 F001C 月刊"_s});
        QCOMPARE(countOrderList(yearChoice(u"2024"_s), false, u"D2"_s, list), 0);
        // The place's total multiplies the shown price by all copies, 2 x 100 = 200, and does not
        // add up the batches at their own prices, which would give 220.
        QCOMPARE(lineTexts(list), QStringList{u"P1 001 D2 2 100.00 200.00 F001C 月刊"_s});
    }

    void distribution_data() { ravstat::test::addEngineRows(); }
    // Unlike the order list this has one row per location, summed over all its order lines.
    void distribution()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        auto texts = [](const QList<LocationTotal> &rows) {
            QStringList t;
            for (const LocationTotal &r : rows)
                t << u"%1 %2 %3"_s.arg(r.location).arg(r.copies).arg(r.money, 0, 'f', 2);
            t.sort();
            return t;
        };
        QList<LocationTotal> rows;
        QCOMPARE(countDistribution(yearChoice(u"2024"_s), true, rows), 0);
        QCOMPARE(texts(rows), (QStringList{u"L1 3 370.00"_s, u"L2 1 120.00"_s, u"L3 2 601.00"_s}));
        QCOMPARE(countDistribution(yearChoice(u"2024"_s), false, rows), 0);
        // D1 combines two orders: 3 copies for 360 from P1 and 2 copies for 601 from P2 make 5
        // copies and 961.
        QCOMPARE(texts(rows), (QStringList{u"D1 5 961.00"_s, u"D2 1 120.00"_s}));
        QCOMPARE(countDistribution(yearChoice(u"2024"_s, u"P2"_s), false, rows), 0);
        QCOMPARE(texts(rows), QStringList{u"D1 2 601.00"_s});
    }

    // The expected groups must be written in sorted order, because the test sorts what it gets.
    // Batches are not merged here: P1-001 appears twice, once for 2024A and once for 2024B, and
    // the number in the brackets counts both.
    void otherList_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("publCode");
        QTest::addColumn<QStringList>("groups");
        const struct
        {
            const char *name;
            OtherKind kind;
            const char16_t *year;
            const char16_t *publ;
            QStringList groups;
        } cases[] = {
            {"frequency, lines without one grouped", OtherKind::Frequency, u"2024", u"",
             {u"[出版频率为空]【1】 P2-002"_s, u"月刊【2】 P1-001 P1-001"_s}},
            {"country", OtherKind::Country, u"2024", u"", {u"中国【2】 P1-001 P1-001"_s, u"美国【1】 P2-002"_s}},
            {"country empty", OtherKind::Country, u"2023", u"", {u"[国别为空]【1】 P1-003"_s}},
            {"language, the lower-case table code chi unnamed", OtherKind::Language, u"2024", u"",
             {u"chi【2】 P1-001 P1-001"_s, u"英语【1】 P2-002"_s}},
            {"publisher of one distributor", OtherKind::Publisher, u"2024", u"P2", {u"出版社乙【1】 P2-002"_s}},
            {"no order line", OtherKind::Country, u"2019", u"", {}},
        };
        for (Engine engine : ravstat::test::testEngines()) {
            for (const auto &c : cases) {
                // The kind travels through the table as an int and is cast back in the test. The
                // engine name in the row's title tells which database a failure belongs to.
                QTest::addRow("%s %s", ravstat::test::engineName(engine), c.name)
                    << engine << int(c.kind) << QString::fromUtf16(c.year) << QString::fromUtf16(c.publ) << c.groups;
            }
        }
    }
    // Turns each group into its heading, its number of lines and the sorted "distributor-order
    // number" pairs, read from columns 0 and 2 of the group's own result.
    void otherList()
    {
        QFETCH(Engine, engine);
        QFETCH(int, kind);
        QFETCH(QString, year);
        QFETCH(QString, publCode);
        QFETCH(QStringList, groups);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        QList<OtherGroup> result;
        QCOMPARE(countOtherList(yearChoice(year, publCode), OtherKind(kind), result), 0);
        QStringList texts;
        for (const OtherGroup &g : result) {
            QString text = g.heading + u"【%1】"_s.arg(g.lines.recordCount());
            QStringList lines;
            for (int r = 2; r <= g.lines.recordCount() + 1; ++r)
                lines << g.lines.text(0, r) + u'-' + g.lines.text(2, r);
            lines.sort();
            texts << (lines.isEmpty() ? text : text + u' ' + lines.join(u' '));
        }
        texts.sort();
        QCOMPARE(texts, groups);
    }

    // One row per issue, subscriber and place; every copy counts, also without a distributor.
    void arrivals_data() { ravstat::test::addEngineRows(); }
    // The rows are compared unsorted, so the order by distributor, batch, order number,
    // subscriber, place and issue is part of what is checked.
    void arrivals()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        auto texts = [](const QList<ArrivalRow> &rows) {
            QStringList t;
            for (const ArrivalRow &r : rows)
                t << u"%1 %2 %3 %4 %5 %6 %7 %8"_s.arg(r.publCode, r.batch, r.asordNo, r.location, r.disLocation, r.issue)
                         .arg(r.ordered)
                         .arg(r.copies);
            return t;
        };
        QList<ArrivalRow> rows;
        QCOMPARE(countArrivals(yearChoice(u"2024"_s), {}, rows), 0);
        // The last two numbers are the copies ordered and arrived. The ordered quantity is
        // repeated for each issue: L1 at D1 ordered 2, got 2 of the first issue and 1 of the
        // second. The copy for L9 at D9 has no distribution line and gives no row.
        QCOMPARE(texts(rows), (QStringList{u"P1 2024A 001 L1 D1 12卷1期 2 2"_s, u"P1 2024A 001 L1 D1 12卷2期 2 1"_s,
                                           u"P1 2024A 001 L2 D2 12卷1期 1 1"_s, u"P2 2024A 002 L1 D1 5卷1期 2 1"_s}));
        QCOMPARE(countArrivals(yearChoice(u"2024"_s, u"P2"_s), {}, rows), 0);
        QCOMPARE(texts(rows), QStringList{u"P2 2024A 002 L1 D1 5卷1期 2 1"_s});
        // the chosen batch restricts the list
        QCOMPARE(countArrivals(yearChoice(u"2024"_s, u"P1"_s), u"2024B"_s, rows), 0);
        // Batch 2024B has an order line but no checked-in issue, so the result is empty, and the
        // row of the previous call must be gone.
        QVERIFY(rows.isEmpty());
        QStringList batches;
        // The distributor comes before the year here. The batch 2023A of P1 must be left out.
        QCOMPARE(loadBatchList(u"P1"_s, u"2024"_s, batches), 0);
        batches.sort();
        QCOMPARE(batches, (QStringList{u"2024A"_s, u"2024B"_s}));
        QHash<QString, QString> volumes;
        QCOMPARE(loadBindVolumes(u"2024"_s, volumes), 0);
        // Volumes are keyed by record number; those of one title are joined into one text, each
        // ended by a line break. M2 has a volume of 2023 only and gets no entry at all.
        QCOMPARE(volumes.value(u"M1"_s), u"2024 1-6期\r\n2024 7-12期\r\n"_s);
        QVERIFY(!volumes.contains(u"M2"_s));
    }

    // These labels are the class names that sharesByKindNo expects: TP31 and TN91 both fall under
    // T, and 82-123 under 82.
    void kindNoLabels_data()
    {
        QTest::addColumn<QString>("kindNo");
        QTest::addColumn<QString>("label");
        QTest::newRow("letters: the first") << u"TP31"_s << u"T"_s;
        QTest::newRow("lower case kept") << u"tp31"_s << u"t"_s;
        QTest::newRow("a digit first: two") << u"82-123"_s << u"82"_s;
        QTest::newRow("one character") << u"5"_s << u"5"_s;
        QTest::newRow("empty") << QString() << u"未分配分类号"_s;
    }
    void kindNoLabels()
    {
        QFETCH(QString, kindNo);
        QFETCH(QString, label);
        QCOMPARE(kindNoLabel(kindNo), label);
    }

    // A class's ranges of every scheme joined by ";", a blank first range replaced by the next;
    // ranges of a class not in use count nowhere.
    void classRanges()
    {
        using ravstat::test::textTable;
        // Built by hand, so this test needs no database or loaded template.
        reports::TemplateSets sets;
        sets.classes = textTable({u"SUB_STAT_CODE"_s, u"SUB_STAT_NAME"_s}, {{u"01"_s, u"工业技术"_s}, {u"02"_s, u"文学"_s}});
        // The two rows of class 01, like those of class 02, are not adjacent, so the ranges have
        // to be gathered by class code. Code 03 has a range but no entry among the classes and
        // must disappear.
        sets.ranges = textTable({u"SUB_STAT_CODE"_s, u"CLS_ID"_s, u"COMP_CLS"_s},
                                {{u"01"_s, u"01"_s, u"TP~TP9,TN"_s},
                                 {u"03"_s, u"01"_s, u"X"_s},
                                 {u"02"_s, u"01"_s, u" "_s},
                                 {u"01"_s, u"02"_s, u"73"_s},
                                 {u"02"_s, u"02"_s, u"I"_s}});
        QStringList texts;
        for (const ClassEntry &e : classEntries(sets))
            texts << e.name + u'=' + e.ranges;
        QCOMPARE(texts, (QStringList{u"工业技术=TP~TP9,TN;73"_s, u"文学=I"_s}));
    }

    // The shares by the template's classes. The window's template counts although another
    // window has since put its own into the code tables.
    void sharesByCallNo_data()
    {
        // Expected groups are in the order of the result: other schemes first, then the template's
        // classes by their code, then titles without a call number.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("publCode");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("groups");
        // Call numbers of scheme 99, which the template does not use, are shown whole; shares
        // placed in a class show the template's range instead, such as TP~TP9.
        const QString other = u"其他分类法: H31/5 期刊丁 L3 3 12.5 加急; Z89/1 期刊丁 L3 3 12.5 加急"_s;
        // Three blanks follow the colon: one from the group's separator, one that is the class
        // number itself and one before the title.
        const QString uncalled = u"未分配索书号:   期刊乙 L3 2 300.5 "_s;
        const QString industry = u"工业技术: TP~TP9 期刊甲 L1 1 120 ; TP~TP9 期刊甲 L1 2 120 赠阅; TP~TP9 期刊甲 L2 1 120 "_s;
        const QString literature = u"文学: I 期刊甲 L1 1 120 ; I 期刊甲 L1 2 120 赠阅; I 期刊甲 L2 1 120 "_s;
        const QString economy = u"经济: 73 期刊戊 L2 4 40 "_s;
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            // the other scheme's call numbers Z89/1 and H31/5 stand on both sides of the classes
            // but form one group; a title with two call numbers counts in both classes
            QTest::addRow("%s every share", name)
                << engine << QString() << 0 << QStringList{other, industry, literature, economy, uncalled};
            QTest::addRow("%s one distributor", name) << engine << u"P2"_s << 0 << QStringList{other, uncalled};
            // M2 and M4 are in English, so the groups made up of them vanish along with their
            // shares.
            QTest::addRow("%s Chinese", name) << engine << QString() << 1 << QStringList{industry, literature, economy};
        }
    }
    void sharesByCallNo()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, publCode);
        QFETCH(int, language);
        QFETCH(QStringList, groups);
        QVERIFY(ravstat::test::connectClassListLibrary(engine));
        // The order matters: the sets are captured while U001 is loaded, and only then does U002
        // replace it. A count that read the current tables instead would put M1 under the single
        // class A~Z of U002.
        QCOMPARE(LoadStatTemplate(u"U001"_s), 0);
        const reports::TemplateSets sets = reports::TemplateSets::current(u"期刊模板"_s, u"U001"_s);
        QCOMPARE(LoadStatTemplate(u"U002"_s), 0);
        PanelChoice choice = yearChoice(u"2024"_s, publCode);
        choice.language = language;
        QList<ClassShare> rows;
        QCOMPARE(countSharesByCallNo(choice, sets, rows), 0);
        QCOMPARE(classGroups(rows), groups);
    }

    // The shares by the order line's class number; an empty year list counts every year.
    void sharesByKindNo_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("groups");
        // No call numbers are involved, so each share of M1 appears once here, while the count by
        // call number lists it under two classes. The digit groups follow the letters, with 82
        // before 5.
        const QStringList year2024{
            u"T: TN91 期刊戊 L2 4 40 ; TP31 期刊甲 L1 1 120 ; TP31 期刊甲 L1 2 120 赠阅; TP31 期刊甲 L2 1 120 "_s,
            u"82: 82-123 期刊乙 L3 2 300.5 "_s, u"5: 5 期刊丁 L3 3 12.5 加急"_s};
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s 2024", name) << engine << u"2024"_s << year2024;
            // Without a year the order of 2023 joins in. M3 has no class number, so it forms the
            // last group, and its class number is empty, giving two blanks after the colon.
            QTest::addRow("%s every year", name)
                << engine << QString() << (QStringList(year2024) << u"未分配分类号:  期刊丙 L1 1 50 "_s);
        }
    }
    void sharesByKindNo()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, year);
        QFETCH(QStringList, groups);
        QVERIFY(ravstat::test::connectClassListLibrary(engine));
        QList<ClassShare> rows;
        QCOMPARE(countSharesByKindNo(yearChoice(year), rows), 0);
        QCOMPARE(classGroups(rows), groups);
    }

    // A failed statement is reported once and leaves the result as it was.
    void failedQuery_data() { ravstat::test::addEngineRows(); }
    void failedQuery()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPeriodicalLibrary(engine));
        OrderList list;
        // A successful count first, so that the list holds three lines that the failing call could
        // damage.
        QCOMPARE(countOrderList(yearChoice(u"2024"_s), false, {}, list), 0);
        QVERIFY(ravstat::test::executeAll({u"drop table m_peri_ord_dist_lst"_s}));
        // Must exist before the failing calls, because it collects the message boxes they raise.
        // Its count runs on: two after the first pair of failures, four after the second.
        ravstat::test::BoxRecorder boxes;
        QCOMPARE(countOrderList(yearChoice(u"2024"_s), false, {}, list), -1);
        QList<ArrivalRow> rows;
        QCOMPARE(countArrivals(yearChoice(u"2024"_s), {}, rows), -1);
        QCOMPARE(boxes.boxes().size(), 2);
        QCOMPARE(list.lines.size(), 3);
        // One row put in by hand takes the place of an earlier result; it must still be there
        // after both counts have failed.
        QList<ClassShare> shares{ClassShare{u"文学"_s}};
        QVERIFY(ravstat::test::executeAll({u"drop table m_sub_ord_lst"_s}));
        QCOMPARE(countSharesByCallNo(yearChoice(u"2024"_s), {}, shares), -1);
        QCOMPARE(countSharesByKindNo(yearChoice(u"2024"_s), shares), -1);
        QCOMPARE(boxes.boxes().size(), 4);
        QCOMPARE(shares.size(), 1);
    }
};

RAVSTAT_TEST(tst_PeriodicalCounting);
#include "tst_periodicalcounting.moc"
