// The purchase-suggestion rankings and classes on the library of SuggestionFixture.h, on both
// engines.

#include "SuggestionFixture.h"

#include "reports/suggestions/SuggestionClassCounting.h"
#include "reports/suggestions/SuggestionRanking.h"
#include "codes/basStat.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::suggestions;
using ravstat::test::Engine;

namespace {

Period year(const QString &y)
{
    Period p;
    p.kind = PeriodKind::Year;
    p.year = y;
    return p;
}

Period month(const QString &y, const QString &m)
{
    Period p = year(y);
    p.kind = PeriodKind::Month;
    p.month = m;
    return p;
}

Period span(const QDate &from, const QDate &to)
{
    Period p;
    p.kind = PeriodKind::Span;
    p.from = from;
    p.to = to;
    return p;
}

const Period kJanuary = span({2024, 1, 1}, {2024, 1, 31});

// The given fields of every record, joined by "|".
QStringList fields(const QueryResult &rows, const QList<int> &which)
{
    QStringList out;
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        QStringList line;
        for (int f : which)
            line << rows.text(f, r);
        out << line.join(u'|');
    }
    return out;
}

QString figures(const SuggestionFigures &f)
{
    return u"%1|%2|%3|%4"_s.arg(f.titles).arg(f.suggestions).arg(f.ordered).arg(f.accessioned);
}

// The class rows, then the total.
QStringList figures(const SuggestionClassCount &count)
{
    QStringList out;
    for (const SuggestionFigures &f : count.classes)
        out << figures(f);
    return out << figures(count.total);
}

TemplateSets testTemplate()
{
    if (LoadStatTemplate(u"U001"_s) < 0)
        return {};
    return TemplateSets::current(u"测试模板"_s, u"U001"_s);
}

} // namespace

class tst_SuggestionCounting final : public QObject
{
    Q_OBJECT

private slots:
    // Both sources count each row; rows of unknown readers, outside the period or after its
    // last day's midnight do not; readers tied at the N-th rank all stay; the filters act
    // before ranking, so the ranks start again at 1, and may leave nobody.
    void readerRanking_data() { ravstat::test::addEngineRows(); }
    void readerRanking()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectSuggestionLibrary(engine));
        struct Case
        {
            const char *name;
            Period period;
            rankings::ReaderFilter readers;
            qint32 top;
            QStringList rows; // cert_id|count|rank
        };
        const Case cases[] = {
            {"year", year(u"2024"_s), {}, 10, {u"R1|5|1"_s, u"R2|2|2"_s, u"R3|2|2"_s}},
            {"top 1", year(u"2024"_s), {}, 1, {u"R1|5|1"_s}},
            {"ties at the cut", year(u"2024"_s), {}, 2, {u"R1|5|1"_s, u"R2|2|2"_s, u"R3|2|2"_s}},
            {"January, last day whole", kJanuary, {}, 10, {u"R1|3|1"_s, u"R2|2|2"_s, u"R3|1|3"_s}},
            {"February", month(u"2024"_s, u"02"_s), {}, 10, {u"R1|1|1"_s}},
            {"reader type 02", year(u"2024"_s), {u"02"_s, {}, {}, {}}, 10, {u"R3|2|1"_s}},
            {"grade G1", year(u"2024"_s), {{}, {}, u"G1"_s, {}}, 10, {u"R1|5|1"_s, u"R2|2|2"_s}},
            {"nobody left", year(u"2024"_s), {{}, u"D2"_s, u"G1"_s, {}}, 10, {}},
            {"2023", year(u"2023"_s), {}, 10, {u"R4|1|1"_s}},
        };
        for (const Case &c : cases) {
            QueryResult rows;
            QVERIFY2(rankSuggestingReaders({c.period, c.readers, c.top}, rows), c.name);
            const QStringList got = fields(rows, {1, 5, 6});
            QVERIFY2(got == c.rows, qPrintable(QString::fromUtf8(c.name) + u": "_s + got.join(u" / "_s)));
        }
    }

    // A reader's rows of both sources in date order; the certificate id is bound, never
    // written into the statement that a failure would log.
    void readerDetail_data() { ravstat::test::addEngineRows(); }
    void readerDetail()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectSuggestionLibrary(engine));
        QueryResult rows;
        QVERIFY(readerSuggestions(year(u"2024"_s), u"R1"_s, rows));
        QCOMPARE(fields(rows, {1, 2, 3}),
                 (QStringList{u"2024-01-05 10:00:00|O1|数据库"_s, u"2024-01-20 09:00:00|O2|红楼梦"_s,
                              u"2024-01-31 23:59:59|O1|数据库"_s, u"2024-02-01 00:00:00|O2|红楼梦"_s,
                              u"2024-03-01 09:00:00|O3|机器学习"_s}));
        QVERIFY(!g_strSQL.contains(u"'R1'"_s));
        QVERIFY(readerSuggestions(kJanuary, u"R3"_s, rows));
        QCOMPARE(fields(rows, {1, 3}), QStringList{u"2024-01-15 09:00:00|诗集"_s});
    }

    // Titles by their six values: one order number under two authors ranks twice, a title
    // without an order number and one of an unknown reader rank too; the cut takes the tied
    // titles in the order of their values.
    void titleRanking_data() { ravstat::test::addEngineRows(); }
    void titleRanking()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectSuggestionLibrary(engine));
        struct Case
        {
            const char *name;
            Period period;
            qint32 top;
            QStringList rows; // title|author|count|rank|order number
        };
        const Case cases[] = {
            {"year", year(u"2024"_s), 10,
             {u"红楼梦|曹雪芹|4|1|O2"_s, u"数据库|张三|2|2|O1"_s, u"数据库|张叁|1|3|O1"_s, u"机器学习|周志华|1|3|O3"_s,
              u"西文书|Smith|1|3|O4"_s, u"诗集|李白|1|3|"_s}},
            {"cut among ties", year(u"2024"_s), 3, {u"红楼梦|曹雪芹|4|1|O2"_s, u"数据库|张三|2|2|O1"_s, u"数据库|张叁|1|3|O1"_s}},
            {"January", kJanuary, 10,
             {u"红楼梦|曹雪芹|3|1|O2"_s, u"数据库|张三|2|2|O1"_s, u"数据库|张叁|1|3|O1"_s, u"诗集|李白|1|3|"_s}},
            {"June", month(u"2024"_s, u"06"_s), 10, {}},
        };
        for (const Case &c : cases) {
            QueryResult rows;
            QVERIFY2(rankSuggestedTitles(c.period, c.top, rows), c.name);
            const QStringList got = fields(rows, {0, 1, 5, 6, 7});
            QVERIFY2(got == c.rows, qPrintable(QString::fromUtf8(c.name) + u": "_s + got.join(u" / "_s)));
        }
    }

    // The readers of an order number, whatever title they gave it; unknown readers are left out.
    void titleDetail_data() { ravstat::test::addEngineRows(); }
    void titleDetail()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectSuggestionLibrary(engine));
        QueryResult rows;
        QVERIFY(titleSuggesters(year(u"2024"_s), u"O1"_s, rows));
        QCOMPARE(fields(rows, {0, 1, 2, 3, 4, 5, 6}),
                 (QStringList{u"R1|甲|01|单位D1|D1|G1|2024-01-05 10:00:00"_s, u"R2|乙|01|单位D1|D1|G1|2024-01-10 09:00:00"_s,
                              u"R1|甲|01|单位D1|D1|G1|2024-01-31 23:59:59"_s}));
        QVERIFY(titleSuggesters(year(u"2024"_s), u"O2"_s, rows));
        QCOMPARE(fields(rows, {0, 6}), (QStringList{u"R1|2024-01-20 09:00:00"_s, u"R2|2024-01-31 18:00:00"_s,
                                                    u"R1|2024-02-01 00:00:00"_s}));
    }

    // Per class: both sources, the last day whole, a suggestion without an order number as a
    // title of its own (MARC type from the suggestion, no class), an ordered title without copies
    // (ordered, in no class), a catalogue-only title classed by the vendor's class number under
    // the scheme "中图法", overlapping classes, the MARC type filters; suggest is left as it was
    // and the work tables end empty.
    void classes_data() { ravstat::test::addEngineRows(); }
    void classes()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectSuggestionLibrary(engine));
        const TemplateSets sets = testTemplate();
        QCOMPARE(sets.classCount(), 3);
        QCOMPARE(fallbackScheme(), u"01"_s);
        using K = SuggestionKind;
        using M = MarcTypeFilter;
        struct Case
        {
            const char *name;
            SuggestionClassConditions conditions;
            QStringList rows; // titles|suggestions|ordered|accessioned per class, then the total
        };
        const QString jan1 = u"2024-01-01"_s, jan31 = u"2024-01-31"_s;
        const Case cases[] = {
            {"January, all", {jan1, jan31, K::All, M::All}, {u"1|3|1|1"_s, u"2|3|2|2"_s, u"3|6|3|3"_s, u"4|7|3|3"_s}},
            {"January, Chinese", {jan1, jan31, K::All, M::Chinese}, {u"1|3|1|1"_s, u"2|3|2|2"_s, u"3|6|3|3"_s, u"3|6|3|3"_s}},
            {"January, Western", {jan1, jan31, K::All, M::Western}, {u"0|0|0|0"_s, u"0|0|0|0"_s, u"0|0|0|0"_s, u"1|1|0|0"_s}},
            {"January, catalogue", {jan1, jan31, K::Catalogue, M::All},
             {u"0|0|0|0"_s, u"1|2|1|1"_s, u"1|2|1|1"_s, u"1|2|1|1"_s}},
            {"January, readers", {jan1, jan31, K::Reader, M::All}, {u"1|3|1|1"_s, u"1|1|1|1"_s, u"2|4|2|2"_s, u"3|5|2|2"_s}},
            {"2024, catalogue", {jan1, u"2024-12-31"_s, K::Catalogue, M::All},
             {u"1|1|0|0"_s, u"1|2|1|1"_s, u"1|2|1|1"_s, u"3|4|2|1"_s}},
            {"2024, catalogue, Western", {jan1, u"2024-12-31"_s, K::Catalogue, M::Western},
             {u"1|1|0|0"_s, u"0|0|0|0"_s, u"0|0|0|0"_s, u"2|2|1|0"_s}},
            {"nothing suggested", {u"2022-01-01"_s, u"2022-12-31"_s, K::All, M::All},
             {u"0|0|0|0"_s, u"0|0|0|0"_s, u"0|0|0|0"_s, u"0|0|0|0"_s}},
        };
        for (const Case &c : cases) {
            SuggestionClassCount count;
            QVERIFY2(countSuggestionClasses(c.conditions, sets, count), c.name);
            QVERIFY2(figures(count) == c.rows, qPrintable(QString::fromUtf8(c.name) + u": "_s + figures(count).join(u" / "_s)));
        }
        QueryResult left;
        QCOMPARE(LIB_DB_Select(u"select (select count(*) from suggest where asord_no is null),"
                               u" (select count(*) from suggest where asord_no like 'READER-%'),"
                               u" (select count(*) from StatSuggestCls), (select count(*) from StatRecmCls)"_s,
                               left),
                 0);
        QCOMPARE(fields(left, {0, 1, 2, 3}), QStringList{u"1|0|0|0"_s});
    }

    // The window's own template counts, not the one another window loaded last; a template
    // without classes is refused with one message before anything runs.
    void templateChecks_data() { ravstat::test::addEngineRows(); }
    void templateChecks()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectSuggestionLibrary(engine));
        const TemplateSets sets = testTemplate();
        g_arrSubStatTbl = QueryResult();
        SuggestionClassCount count;
        const SuggestionClassConditions january{u"2024-01-01"_s, u"2024-01-31"_s, SuggestionKind::All, MarcTypeFilter::All};
        QVERIFY(countSuggestionClasses(january, sets, count));
        QCOMPARE(figures(count.classes.value(2)), u"3|6|3|3"_s);

        ravstat::test::BoxRecorder boxes;
        count = {};
        QVERIFY(!countSuggestionClasses(january, TemplateSets{}, count));
        QCOMPARE(boxes.texts(), QStringList{u"分类模板中没有任何分类，无法统计。"_s});
        QVERIFY(count.classes.isEmpty());
    }
};

RAVSTAT_TEST(tst_SuggestionCounting);
#include "tst_suggestioncounting.moc"
