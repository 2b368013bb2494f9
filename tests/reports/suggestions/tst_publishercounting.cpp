// The publisher counting on the library of PublisherFixture.h, on both engines.

#include "PublisherFixture.h"

#include "reports/suggestions/PublisherCounting.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::suggestions;
using ravstat::test::Engine;

namespace {

// publisher|titles|copies|list|net|lent titles|loans|holding share %|copy rate|lend rate %|
// loan share %|loans per copy, the ratios at two decimals
QString line(const PublisherRow &r)
{
    const auto d = [](double v) { return QString::number(v, 'f', 2); };
    return QStringList{r.publisher, QString::number(r.titles), QString::number(r.copies), d(r.listValue),
                       d(r.netValue), QString::number(r.lentTitles), QString::number(r.loans),
                       d(r.holdingShare * 100), d(r.copyRate), d(r.lendRate * 100), d(r.loanShare * 100),
                       d(r.loansPerCopy)}
        .join(u'|');
}

QStringList lines(const PublisherStat &stat)
{
    QStringList out;
    for (const PublisherRow &row : stat.rows)
        out << line(row);
    if (!stat.rows.empty())
        out << line(stat.total);
    return out;
}

PublisherConditions inDate(const QString &from, const QString &to)
{
    PublisherConditions c;
    c.inDate = DateRange{from, to};
    return c;
}

} // namespace

class tst_PublisherCounting final : public QObject
{
    Q_OBJECT

private slots:
    // Per publisher, under the title and copy conditions: copies without a publisher form
    // one group, a publisher with copies but no loans reads 0, loans of a publisher without
    // holdings are left out of the rows and totals, a loan at any time counts, and a zero
    // divisor gives 0.
    void publishers_data() { ravstat::test::addEngineRows(); }
    void publishers()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectPublisherLibrary(engine));
        PublisherConditions vendorP1;
        vendorP1.docType = u"01"_s;
        vendorP1.vendor = u"P1"_s;
        PublisherConditions batchB3;
        batchB3.vendor = u"P1"_s; // the batch wins over the vendor and the batch dates
        batchB3.checkDate = DateRange{u"2025-04-01"_s, u"2025-04-30"_s};
        batchB3.batch = u"B3"_s;
        PublisherConditions checkDate;
        checkDate.checkDate = DateRange{u"2025-03-05"_s, u"2025-03-31"_s};
        PublisherConditions year2021;
        year2021.yearFrom = u"2021"_s;
        year2021.yearTo = u"2021"_s;
        PublisherConditions year2019;
        year2019.yearTo = u"2019"_s;
        PublisherConditions none;
        none.yearFrom = u"2030"_s;
        struct Case
        {
            const char *name;
            PublisherConditions conditions;
            QStringList rows;
        };
        const Case cases[] = {
            {"everything", {},
             {u"出版社A|2|3|40.00|23.00|2|3|50.00|1.50|100.00|60.00|1.00"_s,
              u"出版社B|1|1|30.00|25.00|0|0|16.67|1.00|0.00|0.00|0.00"_s,
              u"出版社D|1|1|7.00|6.00|1|1|16.67|1.00|100.00|20.00|1.00"_s,
              u"|1|1|5.00|4.00|1|1|16.67|1.00|100.00|20.00|1.00"_s,
              u"合计|5|6|82.00|58.00|4|5|0.00|1.20|80.00|0.00|0.00"_s}},
            {"in-date range: only the loans of its copies, the later loan too",
             inDate(u"2025-03-01"_s, u"2025-03-31"_s),
             {u"出版社A|1|2|20.00|8.00|1|2|40.00|2.00|100.00|50.00|1.00"_s,
              u"出版社B|1|1|30.00|25.00|0|0|20.00|1.00|0.00|0.00|0.00"_s,
              u"出版社D|1|1|7.00|6.00|1|1|20.00|1.00|100.00|25.00|1.00"_s,
              u"|1|1|5.00|4.00|1|1|20.00|1.00|100.00|25.00|1.00"_s,
              u"合计|4|5|62.00|43.00|3|4|0.00|1.25|75.00|0.00|0.00"_s}},
            {"document type and vendor", vendorP1,
             {u"出版社A|2|3|40.00|23.00|2|3|100.00|1.50|100.00|100.00|1.00"_s,
              u"合计|2|3|40.00|23.00|2|3|0.00|1.50|100.00|0.00|0.00"_s}},
            {"one batch", batchB3,
             {u"出版社B|1|1|30.00|25.00|0|0|50.00|1.00|0.00|0.00|0.00"_s,
              u"|1|1|5.00|4.00|1|1|50.00|1.00|100.00|100.00|1.00"_s,
              u"合计|2|2|35.00|29.00|1|1|0.00|1.00|50.00|0.00|0.00"_s}},
            {"batch dates without a vendor", checkDate,
             {u"出版社B|1|1|30.00|25.00|0|0|50.00|1.00|0.00|0.00|0.00"_s,
              u"|1|1|5.00|4.00|1|1|50.00|1.00|100.00|100.00|1.00"_s,
              u"合计|2|2|35.00|29.00|1|1|0.00|1.00|50.00|0.00|0.00"_s}},
            {"publication years", year2021,
             {u"出版社A|1|1|20.00|15.00|1|1|100.00|1.00|100.00|100.00|1.00"_s,
              u"合计|1|1|20.00|15.00|1|1|0.00|1.00|100.00|0.00|0.00"_s}},
            {"no loan at all: the loan share is 0", year2019,
             {u"出版社B|1|1|30.00|25.00|0|0|100.00|1.00|0.00|0.00|0.00"_s,
              u"合计|1|1|30.00|25.00|0|0|0.00|1.00|0.00|0.00|0.00"_s}},
            {"no holdings", none, {}},
        };
        for (const Case &c : cases) {
            const PublisherStat stat = countPublishers(c.conditions);
            QVERIFY2(stat.counted, c.name);
            QVERIFY2(lines(stat) == c.rows, qPrintable(QString::fromUtf8(c.name) + u": "_s + lines(stat).join(u" / "_s)));
        }
    }

    // A reversed range stops the run; the range named in the headings is the one applied.
    void ranges()
    {
        QVERIFY(rangeReversed(inDate(u"2025-03-31"_s, u"2025-03-01"_s)));
        QVERIFY(!rangeReversed(inDate(u"2025-03-01"_s, u"2025-03-01"_s)));
        PublisherConditions c;
        QVERIFY(!appliedRange(c));
        c.checkDate = DateRange{u"2025-03-02"_s, u"2025-03-01"_s};
        QVERIFY(rangeReversed(c));
        QCOMPARE(appliedRange(c)->from, u"2025-03-02"_s);
        c.batch = u"B1"_s; // a chosen batch applies no dates
        QVERIFY(!appliedRange(c));
        QCOMPARE(ratio(3, 0), 0.0);
    }
};

RAVSTAT_TEST(tst_PublisherCounting);
#include "tst_publishercounting.moc"
