// The new-book allocation counted on the hand-counted library of NewBookFixture.h.

#include "NewBookFixture.h"

#include "reports/newbooks/NewBookCounting.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::newbooks;
using ravstat::test::Engine;

namespace {

Period yearOf(const QString &year)
{
    Period p;
    p.year = year;
    return p;
}

Period monthOf(const QString &year, const QString &month)
{
    Period p;
    p.kind = PeriodKind::Month;
    p.year = year;
    p.month = month;
    return p;
}

Period spanOf(const QDate &from, const QDate &to)
{
    Period p;
    p.kind = PeriodKind::Span;
    p.from = from;
    p.to = to;
    return p;
}

QString condition(const Period &period, const QStringList &batches = {}, const LocationChoice &location = {})
{
    NewBookConditions c;
    c.common.period = period;
    c.common.docTypeName = c.common.languageName = QString::fromUtf16(kAllText);
    c.common.location = location;
    c.batches = batches;
    return newBookCondition(c);
}

QString figures(const NewBookFigures &f)
{
    return u"%1 %2 %3"_s.arg(f.titles).arg(f.copies).arg(f.price);
}

QStringList byLocation(const QString &cond)
{
    NewBookLocationCount count;
    if (!countNewBooksByLocation(cond, count))
        return {u"not counted"_s};
    QStringList lines;
    for (const LocationRow &row : std::as_const(count.rows))
        lines << row.code + u": "_s + figures(row.figures);
    lines << u"total: "_s + figures(count.total);
    return lines;
}

QStringList titleLines(const TitleList &list)
{
    QStringList lines;
    for (const TitleLine &line : list.lines)
        lines << u"%1|%2|%3|%4"_s.arg(line.marcRecNo, line.callNos).arg(line.copies).arg(line.price);
    lines << u"summary: "_s + figures(list.summary);
    return lines;
}

QStringList batchesOf(const Period &period)
{
    QueryResult rows;
    if (LIB_DB_Select(batchListSql(period), rows) < 0)
        return {u"failed"_s};
    QStringList batches;
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        batches << rows.text(0, r);
    batches.sort();
    return batches;
}

} // namespace

class tst_NewBookCounting final : public QObject
{
    Q_OBJECT

private slots:
    // The condition a run hands to its lists: chosen batches replace the period and the
    // acceptance test, every value quoted.
    void conditionText()
    {
        QCOMPARE(condition(yearOf(u"2025"_s)),
                 u" AND indi_acct.in_date >= '2025' AND indi_acct.in_date < '2026' AND indi_acct.chk_batch_no is not null"_s);
        const QString batches = condition(yearOf(u"2025"_s), {u"B3"_s, u"B'4"_s});
        QCOMPARE(batches, u" AND indi_acct.move_batch IN ('B3','B''4')"_s);
        NewBookConditions c;
        c.common.period = monthOf(u"2025"_s, u"05"_s);
        c.common.docTypeName = u"期刊"_s;
        c.common.docTypeCode = u"J"_s;
        c.common.languageName = u"中文"_s;
        c.common.languageCode = u"chi"_s;
        c.common.location = {LocationChoice::Several, {u"ZW01"_s, u"X'1"_s}, {}};
        QCOMPARE(newBookCondition(c), u" AND marc.doc_type_code= 'J' AND upper(marc.lang_code)= 'CHI'"
                                      u" AND indi_acct.in_date >= '2025-05' AND indi_acct.in_date < '2025-06'"
                                      u" AND indi_acct.chk_batch_no is not null AND indi_acct.dis_location in ('ZW01','X''1')"_s);
    }

    void plainNumbers()
    {
        QCOMPARE(plainNumber(1234.5), u"1234.5"_s);
        QCOMPARE(plainNumber(0), u"0"_s);
        QCOMPARE(plainNumber(100), u"100"_s);
        QCOMPARE(plainNumber(40.004), u"40"_s);
    }

    void byLocation_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("cond");
        QTest::addColumn<QStringList>("lines");
        const LocationChoice all;
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            // A title in two locations counts in both and once in the totals; the copies without
            // a location and those of an unknown location have rows of their own.
            QTest::addRow("%s year", name) << engine << condition(yearOf(u"2025"_s))
                                           << QStringList{u"QQ99: 1 1 12"_s, u"XW01: 2 3 40"_s, u"ZW01: 2 2 30.5"_s,
                                                          u"ZW02: 1 1 5"_s, u": 2 2 15"_s, u"total: 5 9 102.5"_s};
            QTest::addRow("%s month", name) << engine << condition(monthOf(u"2025"_s, u"03"_s))
                                            << QStringList{u"XW01: 1 1 10"_s, u"ZW01: 2 2 30.5"_s, u"total: 2 3 40.5"_s};
            QTest::addRow("%s span", name) << engine << condition(spanOf({2025, 4, 1}, {2025, 4, 2}))
                                           << QStringList{u"XW01: 1 2 30"_s, u"ZW02: 1 1 5"_s, u"total: 2 3 35"_s};
            const QString journals = u" AND marc.doc_type_code= 'J'"_s + condition(yearOf(u"2025"_s));
            QTest::addRow("%s journals", name) << engine << journals
                                               << QStringList{u"QQ99: 1 1 12"_s, u": 1 1 8"_s, u"total: 1 2 20"_s};
            // The batches alone decide: the retrospective copy P10 of B3 counts.
            QTest::addRow("%s batches", name) << engine << condition(yearOf(u"2024"_s), {u"B3"_s, u"B'4"_s})
                                              << QStringList{u"QQ99: 1 1 12"_s, u"XW01: 1 2 30"_s, u"ZW01: 1 1 3"_s,
                                                             u": 2 2 15"_s, u"total: 3 6 60"_s};
        }
    }
    void byLocation()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, cond);
        QFETCH(QStringList, lines);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        QCOMPARE(::byLocation(cond), lines);
    }

    // A copy counts once per class although call_no_lst lists its call number under two
    // records; copies whose call number is in no class count in the totals only.
    void byClass_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("cond");
        QTest::addColumn<QStringList>("lines");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s year", name) << engine << condition(yearOf(u"2025"_s))
                                           << QStringList{u"2 4 45.5"_s, u"2 3 42"_s, u"0 0 0"_s, u"1 1 7"_s, u"5 9 102.5"_s};
            QTest::addRow("%s batches", name) << engine << condition(yearOf(u"2025"_s), {u"B3"_s, u"B'4"_s})
                                              << QStringList{u"0 0 0"_s, u"2 3 42"_s, u"0 0 0"_s, u"1 2 10"_s, u"3 6 60"_s};
            QTest::addRow("%s one location", name)
                << engine << condition(yearOf(u"2025"_s), {}, {LocationChoice::One, {u"XW01"_s}, {}})
                << QStringList{u"1 1 10"_s, u"1 2 30"_s, u"0 0 0"_s, u"0 0 0"_s, u"2 3 40"_s};
            QTest::addRow("%s journals", name) << engine << u" AND marc.doc_type_code= 'J'"_s + condition(yearOf(u"2025"_s))
                                               << QStringList{u"0 0 0"_s, u"1 1 12"_s, u"0 0 0"_s, u"0 0 0"_s, u"1 2 20"_s};
            QTest::addRow("%s nothing", name) << engine << condition(yearOf(u"2020"_s))
                                              << QStringList{u"0 0 0"_s, u"0 0 0"_s, u"0 0 0"_s, u"0 0 0"_s, u"0 0 0"_s};
        }
    }
    void byClass()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, cond);
        QFETCH(QStringList, lines);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        const TemplateSets sets = ravstat::test::newBookTemplate();
        QCOMPARE(sets.classCount(), 3);
        // Another window's template loaded since changes nothing.
        g_arrSubStatTbl = QueryResult();
        NewBookClassCount count;
        QVERIFY(countNewBooksByClass(cond, sets, count));
        QStringList got;
        for (const NewBookFigures &f : std::as_const(count.classes))
            got << figures(f);
        got << figures(count.noCallNo) << figures(count.total);
        QCOMPARE(got, lines);
    }

    // A class meets a call number through the scheme it is listed under: TP312/1 (N3, copies
    // P05 and P06) listed under scheme 02 only leaves 工业技术, whose ranges are of scheme 01;
    // listed under both (02 by record N5) once 工业技术 draws on scheme 02 too, it counts there
    // once. The copies without a call number and the total stay as they were.
    void byClassSchemes_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("technology");
        const QString listed = u"insert into call_no_lst (marc_rec_no, call_no, cls_id) values ('N5', 'TP312/1', '02')"_s;
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s another scheme", name)
                << engine << QStringList{u"update call_no_lst set cls_id = '02' where call_no = 'TP312/1'"_s}
                << u"1 1 12"_s;
            QTest::addRow("%s two schemes of one class", name)
                << engine
                << QStringList{listed, u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) "
                                       u"values ('U001', '02', '02', 'TP')"_s}
                << u"2 3 42"_s;
        }
    }
    void byClassSchemes()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, sql);
        QFETCH(QString, technology);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine) && ravstat::test::executeAll(sql));
        const TemplateSets sets = ravstat::test::newBookTemplate();
        NewBookClassCount count;
        QVERIFY(countNewBooksByClass(condition(yearOf(u"2025"_s)), sets, count));
        QCOMPARE(count.classes.size(), 3);
        QCOMPARE(figures(count.classes.at(0)), u"2 4 45.5"_s);
        QCOMPARE(figures(count.classes.at(1)), technology);
        QCOMPARE(figures(count.noCallNo), u"1 1 7"_s);
        QCOMPARE(figures(count.total), u"5 9 102.5"_s);
    }

    // A title with copies with and without a call number counts in its class and in the row of
    // the copies without one, but once in the total, which counts its own titles: N3 gets P12,
    // without a call number, so the title rows add to 6 against 5 titles in all.
    void titleInClassAndWithoutCallNo_data() { ravstat::test::addEngineRows(); }
    void titleInClassAndWithoutCallNo()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        QVERIFY(ravstat::test::executeAll(
            {u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, in_date, chk_batch_no, move_batch, "
             u"dis_location, book_stat_code) values ('P12', 'N3', null, 4, '2025-06-02', 'C2', 'B3', 'XW01', '41')"_s}));
        NewBookClassCount count;
        QVERIFY(countNewBooksByClass(condition(yearOf(u"2025"_s)), ravstat::test::newBookTemplate(), count));
        QCOMPARE(figures(count.classes.at(1)), u"2 3 42"_s);
        QCOMPARE(figures(count.noCallNo), u"2 2 11"_s);
        QCOMPARE(figures(count.total), u"5 10 106.5"_s);
    }

    // The lists behind a row: by the row's code (IS NULL for no location, two locations of one
    // name apart), call numbers of a title merged, a class by its membership.
    void titleLists_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("rowCond");
        QTest::addColumn<QStringList>("lines");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s XW01", name) << engine << codeCondition(u"indi_acct.dis_location"_s, u"XW01"_s, false)
                                           << QStringList{u"N1|I242/1|1|10"_s, u"N3|TP312/1|2|30"_s, u"summary: 2 3 40"_s};
            QTest::addRow("%s ZW02", name) << engine << codeCondition(u"indi_acct.dis_location"_s, u"ZW02"_s, false)
                                           << QStringList{u"N2|I242/1|1|5"_s, u"summary: 1 1 5"_s};
            QTest::addRow("%s unknown", name) << engine << codeCondition(u"indi_acct.dis_location"_s, u"QQ99"_s, false)
                                              << QStringList{u"N4|TP3/9|1|12"_s, u"summary: 1 1 12"_s};
            QTest::addRow("%s none", name) << engine << codeCondition(u"indi_acct.dis_location"_s, {}, true)
                                           << QStringList{u"N4|O1/1|1|8"_s, u"N5||1|7"_s, u"summary: 2 2 15"_s};
            QTest::addRow("%s no call number", name) << engine << u" AND indi_acct.call_no IS NULL"_s
                                                     << QStringList{u"N5||1|7"_s, u"summary: 1 1 7"_s};
            QTest::addRow("%s class 01", name) << engine << u"class 01"_s
                                               << QStringList{u"N1|I242/1|2|20"_s, u"N2|I242/1 ,I247/2|2|25.5"_s,
                                                              u"summary: 2 4 45.5"_s};
            QTest::addRow("%s class 03", name) << engine << u"class 03"_s << QStringList{u"summary: 0 0 0"_s};
        }
    }
    void titleLists()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, rowCond);
        QFETCH(QStringList, lines);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        const QString run = condition(yearOf(u"2025"_s));
        QString cond = rowCond + run;
        if (rowCond.startsWith(u"class "_s)) {
            ravstat::test::newBookTemplate().install();
            cond = run + classMembership(strGetClsCond(u"call_no_lst"_s, rowCond.mid(6)));
        }
        TitleList list;
        QVERIFY(listTitles(cond, list));
        QCOMPARE(titleLines(list), lines);
        // Read as the window reads a long list, its first titles and then the rest.
        const qsizetype titles = lines.size() - 1;
        for (int first = 1; first <= 2; ++first) {
            TitleList inTwo;
            QVERIFY(listTitles(firstTitles(cond, first), inTwo));
            QCOMPARE(qsizetype(inTwo.lines.size()), std::min<qsizetype>(first, titles));
            if (!inTwo.lines.empty()) {
                TitleList rest;
                QVERIFY(listTitles(cond + titlesAfter(inTwo.lines.back().marcRecNo), rest));
                appendTitles(inTwo, std::move(rest));
            }
            QCOMPARE(titleLines(inTwo), lines);
        }
    }

    // A title with copies with and without a call number (NULL, which the engines sort to
    // either end, and '', which both sort first): only the call numbers a copy has are joined.
    void titleWithoutCallNo_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("rowCond");
        QTest::addColumn<QStringList>("lines");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s one call number", name)
                << engine << codeCondition(u"indi_acct.dis_location"_s, u"QQ99"_s, false)
                << QStringList{u"N4|TP3/9|3|15"_s, u"summary: 1 3 15"_s};
            QTest::addRow("%s two call numbers", name)
                << engine << u" AND indi_acct.marc_rec_no = 'N4'"_s
                << QStringList{u"N4|O1/1 ,TP3/9|4|23"_s, u"summary: 1 4 23"_s};
            QTest::addRow("%s none", name) << engine << u" AND indi_acct.marc_rec_no = 'N5'"_s
                                           << QStringList{u"N5||2|9"_s, u"summary: 1 2 9"_s};
        }
    }
    void titleWithoutCallNo()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, rowCond);
        QFETCH(QStringList, lines);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        QVERIFY(ravstat::test::executeAll(
            {u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, in_date, chk_batch_no, dis_location) "
             u"values ('P12', 'N4', null, 1, '2025-05-10', 'C2', 'QQ99')"_s,
             u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, in_date, chk_batch_no, dis_location) "
             u"values ('P13', 'N4', '', 2, '2025-05-10', 'C2', 'QQ99')"_s,
             u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, in_date, chk_batch_no, dis_location) "
             u"values ('P14', 'N5', '', 2, '2025-05-12', 'C2', null)"_s}));
        TitleList list;
        QVERIFY(listTitles(rowCond + condition(yearOf(u"2025"_s)), list));
        QCOMPARE(titleLines(list), lines);
    }

    void titleCache_data() { ravstat::test::addEngineRows(); }
    void titleCache()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        // The headings read with a list: its titles only, in the list's order.
        TitleList list;
        TitleCache cache;
        QVERIFY(listTitles(condition(yearOf(u"2025"_s)), list, &cache));
        QCOMPARE(cache.size(), 5);
        QCOMPARE(cache.position(u"N1"_s), 1);
        QCOMPARE(cache.position(u"N5"_s), 5);
        QCOMPARE(cache.text(3, TitleCache::Title), u"Java编程"_s);
        QCOMPARE(cache.text(2, TitleCache::Publisher), u"中华书局"_s);
        QCOMPARE(cache.position(u"N9"_s), 0);
        TitleCache listed;
        QVERIFY(listTitles(codeCondition(u"indi_acct.dis_location"_s, u"XW01"_s, false) + condition(yearOf(u"2025"_s)),
                           list, &listed));
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.position(u"N3"_s), 2);
        QCOMPARE(listed.text(1, TitleCache::Author), u"曹雪芹"_s);
        QCOMPARE(listed.position(u"N2"_s), 0);
        // A second read adds after the records held; a record number held twice keeps its
        // first position.
        QVERIFY(listTitles(codeCondition(u"indi_acct.dis_location"_s, u"XW01"_s, false) + condition(yearOf(u"2025"_s)),
                           list, &cache));
        QCOMPARE(cache.size(), 7);
        QCOMPARE(cache.position(u"N3"_s), 3);
        QCOMPARE(cache.text(7, TitleCache::MarcRecNo), u"N3"_s);
        // A failed read is reported and keeps the cache as it was.
        ravstat::test::BoxRecorder boxes;
        QVERIFY(!listTitles(u" AND no_such_column = 1"_s, list, &listed));
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(listed.size(), 2);
    }

    // The handover batches of the period, by the date the batch reached the collection.
    void batchList_data() { ravstat::test::addEngineRows(); }
    void batchList()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectNewBookLibrary(engine));
        QCOMPARE(batchesOf(yearOf(u"2025"_s)), (QStringList{u"B'4"_s, u"B1"_s, u"B2"_s, u"B3"_s}));
        QCOMPARE(batchesOf(monthOf(u"2025"_s, u"05"_s)), QStringList{u"B'4"_s});
        QCOMPARE(batchesOf(spanOf({2024, 12, 31}, {2025, 3, 3})), (QStringList{u"B0"_s, u"B1"_s}));
        QCOMPARE(batchesOf(yearOf(u"2023"_s)), QStringList{});
    }
};

RAVSTAT_TEST(tst_NewBookCounting);
#include "tst_newbookcounting.moc"
