// The acceptance counting on the book of AcceptanceFixture.h, on both engines.

#include "AcceptanceFixture.h"

#include "reports/acceptance/ArrivalCounting.h"
#include "reports/acceptance/SourceCounting.h"
#include "support/BoxRecorder.h"

#include "codes/basStat.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::acceptance;
using ravstat::test::Engine;

namespace {

// Columns 1 to 5 of each row.
QStringList joined(const reports::OrderRows &rows)
{
    QStringList out;
    for (const QStringList &row : rows.rows)
        out << row.mid(1).join(u'|');
    return out;
}

QString figures(const ArrivalFigures &f)
{
    return u"%1|%2|%3|%4"_s.arg(f.titles).arg(f.copies).arg(f.price, 0, 'f', 2).arg(f.lentTitles);
}

// The class rows, then the row without a call number and the total.
QStringList figures(const ArrivalCount &count)
{
    QStringList out;
    for (const ArrivalFigures &f : count.classes)
        out << figures(f);
    return out << figures(count.unassigned) << figures(count.total);
}

reports::TemplateSets arrivalTemplate()
{
    if (LoadStatTemplate(u"U001"_s) < 0)
        return {};
    return reports::TemplateSets::current(u"测试模板"_s, u"U001"_s);
}

} // namespace

class tst_AcceptanceCounting final : public QObject
{
    Q_OBJECT

private slots:
    // Per supplier in code order: a supplier without acceptance rows keeps its figures empty
    // and the suppliers after it are still filled; a code missing from the publisher table
    // shows as the code; batches outside the period or of another category are left out.
    void supplierSources_data() { ravstat::test::addEngineRows(); }
    void supplierSources()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAcceptanceLibrary(engine));
        struct Case
        {
            const char *name;
            SourceConditions conditions;
            QStringList rows;
        };
        const Case cases[] = {
            {"period", {u"2025-03-01"_s, u"2025-03-31"_s, {}},
             {u"新华书店|2|2|6|55.50"_s, u"外文书店|1|||"_s, u"P4|1|1|6|15.00"_s, u"总计 3|4|3|12|70.50"_s}},
            {"category 01", {u"2025-03-01"_s, u"2025-03-31"_s, u"01"_s},
             {u"新华书店|1|2|5|45.50"_s, u"外文书店|1|||"_s, u"P4|1|1|6|15.00"_s, u"总计 3|3|3|11|60.50"_s}},
            {"one day", {u"2025-03-31"_s, u"2025-03-31"_s, {}}, {u"新华书店|1|1|1|10.00"_s, u"总计 1|1|1|1|10.00"_s}},
            // zero sums under the total's formats show empty
            {"only a supplier without rows", {u"2025-03-10"_s, u"2025-03-10"_s, {}},
             {u"外文书店|1|||"_s, u"总计 1|1|||.00"_s}},
            {"no batches", {u"2024-01-01"_s, u"2024-12-31"_s, {}}, {}},
        };
        for (const Case &c : cases) {
            const reports::OrderRows counted = countSupplierSources(c.conditions);
            QVERIFY2(counted.counted, c.name);
            QVERIFY2(joined(counted) == c.rows, qPrintable(QString::fromUtf8(c.name) + u": "_s + joined(counted).join(u" / "_s)));
        }
    }

    // Per class of the template: a copy whose call number lies in two classes counts in both,
    // one in no class only in the total, and a call number two records share counts its
    // copies once; a title counts once however often it was lent, a loan after the period
    // counts; the total is counted on its own. A batch replaces the dates, even reversed ones.
    void arrivalsByClass_data() { ravstat::test::addEngineRows(); }
    void arrivalsByClass()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAcceptanceLibrary(engine));
        const reports::TemplateSets sets = arrivalTemplate();
        QCOMPARE(sets.classCount(), 4);
        struct Case
        {
            const char *name;
            ArrivalConditions conditions;
            QStringList rows; // titles|copies|price|lent titles
        };
        const Case cases[] = {
            {"period",
             {{}, {}, u"2025-03-01"_s, u"2025-03-31"_s, {}},
             {u"1|3|30.00|1"_s, u"1|1|25.50|0"_s, u"2|4|55.50|1"_s, u"0|0|0.00|0"_s, u"1|1|5.00|0"_s,
              u"3|6|65.50|2"_s}},
            {"category 02",
             {{}, {}, u"2025-03-01"_s, u"2025-03-31"_s, u"02"_s},
             {u"1|1|10.00|0"_s, u"0|0|0.00|0"_s, u"1|1|10.00|0"_s, u"0|0|0.00|0"_s, u"0|0|0.00|0"_s,
              u"1|1|10.00|0"_s}},
            {"supplier P1",
             {u"P1"_s, {}, u"2025-03-01"_s, u"2025-03-31"_s, {}},
             {u"1|3|30.00|1"_s, u"1|1|25.50|0"_s, u"2|4|55.50|1"_s, u"0|0|0.00|0"_s, u"0|0|0.00|0"_s,
              u"2|4|55.50|1"_s}},
            {"batch B4, dates reversed",
             {u"P4"_s, u"B4"_s, u"2025-12-31"_s, u"2025-01-01"_s, {}},
             {u"0|0|0.00|0"_s, u"0|0|0.00|0"_s, u"0|0|0.00|0"_s, u"0|0|0.00|0"_s, u"1|1|5.00|0"_s,
              u"1|2|10.00|1"_s}},
            {"no batch in the period",
             {{}, {}, u"2024-01-01"_s, u"2024-12-31"_s, {}},
             {u"0|0|0.00|0"_s, u"0|0|0.00|0"_s, u"0|0|0.00|0"_s, u"0|0|0.00|0"_s, u"0|0|0.00|0"_s,
              u"0|0|0.00|0"_s}},
        };
        for (const Case &c : cases) {
            ArrivalCount count;
            QVERIFY2(countArrivals(c.conditions, sets, count), c.name);
            QVERIFY2(figures(count) == c.rows, qPrintable(QString::fromUtf8(c.name) + u": "_s + figures(count).join(u" / "_s)));
        }
    }

    // The window's own template is counted, not the one another window loaded last; a
    // template without classes is refused with one message and leaves the figures alone.
    void arrivalTemplateChecks_data() { ravstat::test::addEngineRows(); }
    void arrivalTemplateChecks()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAcceptanceLibrary(engine));
        const reports::TemplateSets sets = arrivalTemplate();
        g_arrSubStatTbl = QueryResult();
        ArrivalCount count;
        QVERIFY(countArrivals({{}, {}, u"2025-03-01"_s, u"2025-03-31"_s, {}}, sets, count));
        QCOMPARE(figures(count.classes.value(0)), u"1|3|30.00|1"_s);

        ravstat::test::BoxRecorder boxes;
        QVERIFY(!countArrivals({{}, {}, u"2025-03-01"_s, u"2025-03-31"_s, {}}, reports::TemplateSets{}, count));
        QCOMPARE(boxes.texts(), QStringList{u"分类模板中没有任何分类，无法统计。"_s});
        QCOMPARE(count.classes.size(), 4);
    }

    // Ratios with two decimals, halves away from zero, 0.00 without titles.
    void arrivalRatios()
    {
        QCOMPARE(arrivalRatio(1, 8), u"0.13"_s);
        QCOMPARE(arrivalRatio(2, 3), u"0.67"_s);
        QCOMPARE(arrivalRatio(3, 0), u"0.00"_s);
        QCOMPARE(arrivalRatio(6, 3), u"2.00"_s);
    }
};

RAVSTAT_TEST(tst_AcceptanceCounting);
#include "tst_acceptancecounting.moc"
