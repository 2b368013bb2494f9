// The fund counting on the book of FundFixture.h, on both engines: the arrivals per
// subscriber and fund with their grouping, the detail order by order, and the invoices of the
// acceptance batches.

#include "FundFixture.h"

#include "reports/funds/BatchInvoiceCounting.h"
#include "reports/funds/FundArrivalCounting.h"
#include "reports/funds/FundDetailCounting.h"
#include "reports/funds/FundMoney.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::funds;
using ravstat::test::Engine;

namespace {

// Both ends belong to the period: B1 lies on the first day and B2 on the last, and both count,
// while B4 one day before and B3 one day after stay out.
const QString kFrom = u"2025-03-01"_s;
const QString kTo = u"2025-03-31"_s;

// Columns 1 to 9 of each grid row, "+" before a subtotal row.
QStringList joined(const std::vector<FundGridRow> &rows)
{
    QStringList out;
    // Cell 0 is dropped, so the parts line up with the grid's columns counted from 1. Empty cells
    // keep their separators: a row without a remark ends in "|", and a subtotal ends in "||"
    // because its balance is empty too.
    for (const FundGridRow &row : rows)
        out << (row.subtotal ? u"+"_s : QString()) + row.cells.mid(1).join(u'|');
    return out;
}

// For plain rows, told apart from the overload above by the row type. With first at 0 the leading
// cell is kept, which the detail needs for its running number.
QStringList joined(const std::vector<QStringList> &rows, int first = 0)
{
    QStringList out;
    for (const QStringList &row : rows)
        out << row.mid(first).join(u'|');
    return out;
}

reports::Period year(const QString &y)
{
    reports::Period p;
    p.kind = reports::PeriodKind::Year;
    p.year = y;
    return p;
}

// Starts from year(), so the kind has to be overwritten afterwards. The month is two-digit text
// such as "03".
reports::Period month(const QString &y, const QString &m)
{
    reports::Period p = year(y);
    p.kind = reports::PeriodKind::Month;
    p.month = m;
    return p;
}

reports::Period span(const QDate &from, const QDate &to)
{
    reports::Period p;
    p.kind = reports::PeriodKind::Span;
    p.from = from;
    p.to = to;
    return p;
}

} // namespace

// Each test fills its own library and then compares whole rows as joined text. The arrivals are
// counted once into a FundArrivals, from which the grid, the total line and the average line are
// derived; the detail and the invoices have countings of their own. Every expected figure can be
// worked out from the tables at the head of the fixture.
class tst_FundCounting final : public QObject
{
    Q_OBJECT

private slots:
    void money_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<bool>("leadingZero");
        QTest::addColumn<QString>("text");
        // The explicit qint64 matters: Qt Test checks each value against the type of its column,
        // and a plain int would not match.
        QTest::newRow("zero") << qint64(0) << true << u"0.00"_s;
        QTest::newRow("zero without the leading digit") << qint64(0) << false << u".00"_s;
        QTest::newRow("half") << qint64(50) << false << u".50"_s;
        QTest::newRow("negative") << qint64(-1250) << true << u"-12.50"_s;
        // The sign stands before the point even when the zero is left out: -5 cents give "-.05".
        QTest::newRow("negative below one") << qint64(-5) << false << u"-.05"_s;
        QTest::newRow("large") << qint64(123456789) << true << u"1234567.89"_s;
    }
    void money()
    {
        QFETCH(qint64, cents);
        QFETCH(bool, leadingZero);
        QFETCH(QString, text);
        QCOMPARE(centsText(cents, leadingZero), text);
        // -4.005 lies halfway between -400 and -401 cents; the half goes away from zero, to -401.
        QCOMPARE(toCents(-4.005), qint64(-401)); // halves away from zero, whatever the sign
    }

    // Grouped by subscriber and by fund, every group under its subtotal row, the rows of a
    // group sorted by column 2; regrouping needs no query and keeps the totals.
    void arrivalGroups_data() { ravstat::test::addEngineRows(); }
    void arrivalGroups()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFundLibrary(engine));
        // The conditions are first day, last day, subscriber, fund and ledger class; an empty one
        // does not restrict.
        const FundArrivals a = countFundArrivals({kFrom, kTo, {}, {}, {}});
        QVERIFY(a.counted);
        QVERIFY(a.anyGift);
        // The titles are summed over the rows and are not distinct records: 3 + 1 + 1 for the
        // arrivals and 1 + 1 for the gifts make 7, though the book has three records. The list
        // price is 40.50 + 30.00 + 12.00 + 30.00 - 8.00 = 104.50.
        QCOMPARE(fundTotalLine(a.titles, a.volumes, a.listCents, a.netCents),
                 u" 总 计: 7 种, 14 册, 码洋 104.50元, 实洋 56.00元"_s);
        // The averages come from the totals: 14 / 7 = 2.00 copies, 104.50 / 14 = 7.46 and 56.00 /
        // 14 = 4.00.
        QCOMPARE(fundAverageLine(a), u" 平均复本率: 2.00 本/种, 平均码洋:7.46 元/册, 平均实洋:4.00 元/册"_s);
        // In a subtotal row column 2 holds the number of rows in the group: 3 for 分馆, whose 4
        // volumes over 3 titles give 1.33. A gift's price counts per set, so 2 sets at 15.00 are
        // 30.00 while the volumes are 2 x 3 = 6. C8 has no net price and counts as 0.00; a gift
        // row leaves that cell empty. Subtotals carry no balance, since the rows of one account
        // repeat the same one.
        const QStringList bySubscriber = {
            u"+分馆|3|3|4|1.33|34.00|24.00||"_s,
            u"分馆|捐赠基金|1|1|1.00|30.00|24.00||"_s, // no account: no balance
            u"分馆|购书经费|1|1|1.00|12.00|0.00|-50.25|"_s,
            u"分馆|购书经费|1|2|2.00|-8.00||-50.25|送赠交换无财产验收"_s,
            u"+总馆|2|4|10|2.50|70.50|32.00||"_s,
            u"总馆|购书经费|3|4|1.33|40.50|32.00|1200.50|"_s,
            u"总馆|购书经费|1|6|6.00|30.00||1200.50|送赠交换无财产验收"_s,
        };
        QCOMPARE(joined(fundArrivalGrid(a, FundGrouping::Subscriber)), bySubscriber);
        // Subscriber and fund change places, and the same rows fall into other groups. For 购书经费
        // there are 4 rows with 1 + 2 + 4 + 6 = 13 volumes over 6 titles, which gives 2.17.
        const QStringList byFund = {
            u"+捐赠基金|1|1|1|1.00|30.00|24.00||"_s,
            u"捐赠基金|分馆|1|1|1.00|30.00|24.00||"_s,
            u"+购书经费|4|6|13|2.17|74.50|32.00||"_s,
            u"购书经费|分馆|1|1|1.00|12.00|0.00|-50.25|"_s,
            u"购书经费|分馆|1|2|2.00|-8.00||-50.25|送赠交换无财产验收"_s,
            u"购书经费|总馆|3|4|1.33|40.50|32.00|1200.50|"_s,
            u"购书经费|总馆|1|6|6.00|30.00||1200.50|送赠交换无财产验收"_s,
        };
        QCOMPARE(joined(fundArrivalGrid(a, FundGrouping::Fund)), byFund);
        // Without grouping the order is that of the subscriber grouping with its subtotal rows
        // taken out.
        QStringList plain = bySubscriber;
        plain.removeIf([](const QString &row) { return row.startsWith(u'+'); });
        QCOMPARE(joined(fundArrivalGrid(a, FundGrouping::None)), plain);
    }

    // The conditions: the ledger class picks the batches, one subscriber keeps the code order
    // without subtotals, a one-day period, a period without gifts.
    void arrivalConditions_data()
    {
        ravstat::test::addEngineRows();
    }
    void arrivalConditions()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFundLibrary(engine));
        struct Case
        {
            const char *name;
            FundArrivalConditions conditions;
            QStringList rows;
            QString total;
            bool gifts;
        };
        // Whether subtotals appear depends on the conditions and not on how many groups come out:
        // ledger class 01 leaves 总馆 alone and still gets its subtotal, while naming one subscriber
        // or one fund gives none. The balance belongs to the account and stays 1200.50 whatever
        // part of the arrivals is chosen.
        const Case cases[] = {
            {"ledger class 01", {kFrom, kTo, {}, {}, u"01"_s},
             {u"+总馆|2|3|9|3.00|75.50|36.00||"_s, u"总馆|购书经费|2|3|1.50|45.50|36.00|1200.50|"_s,
              u"总馆|购书经费|1|6|6.00|30.00||1200.50|送赠交换无财产验收"_s},
             u" 总 计: 3 种, 9 册, 码洋 75.50元, 实洋 36.00元"_s, true},
            {"one subscriber: code order, no subtotals", {kFrom, kTo, u"L2"_s, {}, {}},
             {u"分馆|购书经费|1|1|1.00|12.00|0.00|-50.25|"_s, u"分馆|捐赠基金|1|1|1.00|30.00|24.00||"_s,
              u"分馆|购书经费|1|2|2.00|-8.00||-50.25|送赠交换无财产验收"_s},
             u" 总 计: 3 种, 4 册, 码洋 34.00元, 实洋 24.00元"_s, true},
            {"one fund", {kFrom, kTo, {}, u"F2"_s, {}},
             {u"分馆|捐赠基金|1|1|1.00|30.00|24.00||"_s}, u" 总 计: 1 种, 1 册, 码洋 30.00元, 实洋 24.00元"_s, false},
            {"start and end on one day", {kTo, kTo, {}, {}, {}},
             {u"+分馆|3|3|4|1.33|34.00|24.00||"_s, u"分馆|捐赠基金|1|1|1.00|30.00|24.00||"_s,
              u"分馆|购书经费|1|1|1.00|12.00|0.00|-50.25|"_s, u"分馆|购书经费|1|2|2.00|-8.00||-50.25|送赠交换无财产验收"_s,
              u"+总馆|1|1|1|1.00|-5.00|-4.00||"_s, u"总馆|购书经费|1|1|1.00|-5.00|-4.00|1200.50|"_s},
             u" 总 计: 4 种, 5 册, 码洋 29.00元, 实洋 20.00元"_s, true},
            {"a negative correction alone, no gifts", {kTo, kTo, u"L1"_s, {}, u"02"_s},
             {u"总馆|购书经费|1|1|1.00|-5.00|-4.00|1200.50|"_s}, u" 总 计: 1 种, 1 册, 码洋 -5.00元, 实洋 -4.00元"_s, false},
            {"nothing arrived", {u"2024-01-01"_s, u"2024-12-31"_s, {}, {}, {}}, {}, u" 总 计: 0 种, 0 册, 码洋 0.00元, 实洋 0.00元"_s,
             false},
        };
        for (const Case &c : cases) {
            const FundArrivals a = countFundArrivals(c.conditions);
            // Checked before the rows, because a counting that failed could otherwise look like
            // the case in which nothing arrived. The name tells which case of the loop broke.
            QVERIFY2(a.counted, c.name);
            QCOMPARE(joined(fundArrivalGrid(a, FundGrouping::Subscriber)), c.rows);
            QCOMPARE(fundTotalLine(a.titles, a.volumes, a.listCents, a.netCents), c.total);
            QCOMPARE(a.anyGift, c.gifts);
        }
        // With no titles and no volumes there is nothing to divide by, so the line is empty.
        QCOMPARE(fundAverageLine(countFundArrivals({u"2024-01-01"_s, u"2024-12-31"_s, {}, {}, {}})), QString());
        QCOMPARE(subscriberAccountCount(), std::optional<int>(3));
        // The choices come from the accounts and not from the arrivals: L2 bought C5 on F2 but has
        // an account for F1 alone.
        QCOMPARE(fundChoices(u"L2"_s), std::optional<QStringList>(QStringList{u"F1"_s}));
        // F1 has accounts with both subscribers and is listed once.
        QCOMPARE(fundChoices({}), std::optional<QStringList>(QStringList{u"F1"_s, u"F2"_s}));
    }

    // Order by order, the arrivals numbered, then the gift rows, with the records' title data
    // (M3 cannot be read: its title cells stay empty); a fund list restricts both.
    void detail_data() { ravstat::test::addEngineRows(); }
    void detail()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFundLibrary(engine));
        // Here the fourth condition is a list of funds, and an empty list means all of them.
        const FundDetail d = countFundArrivalDetail({kFrom, kTo, {}, {}, {}});
        QVERIFY(d.rows.counted);
        // Counts the numbered arrival rows; the two gift rows after them are left out.
        QCOMPARE(d.arrivals, 5);
        // One row per order: O1 has two copies, so the unit price 10.00 becomes 20.00 list and 2 x
        // 8.00 = 16.00 net. Subscribers and funds follow their codes, which puts O7 on F1 before
        // O4 on F2. Unlike in the grid, a gift shows 0.00 as its net price.
        const QStringList rows = {
            u"1|总馆|购书经费|O1|数据结构|严蔚敏|9787302147510|清华大学出版社|2|10.00|20.00|16.00|新华书店|M1"_s,
            u"2|总馆|购书经费|O2|红楼梦|曹雪芹|9787020002207|人民文学出版社|1|25.50|25.50|20.00|新华书店|M2"_s,
            u"3|总馆|购书经费|O3|||||1|-5.00|-5.00|-4.00|新华书店|M3"_s,
            u"4|分馆|购书经费|O7|||||1|12.00|12.00|0.00|新华书店|M3"_s,
            u"5|分馆|捐赠基金|O4|红楼梦|曹雪芹|9787020002207|人民文学出版社|1|30.00|30.00|24.00|新华书店|M2"_s,
            u"|总馆|购书经费|G1|||||6|15.00|30.00|0.00|新华书店|M3"_s,
            u"|分馆|购书经费|G2|红楼梦|曹雪芹|9787020002207|人民文学出版社|2|-8.00|-8.00|0.00|新华书店|M2"_s,
        };
        QCOMPARE(joined(d.rows.rows), rows);
        // The same line as in arrivalGroups(): both countings must agree on the period.
        QCOMPARE(d.rows.totalLine, u" 总 计: 7 种, 14 册, 码洋 104.50元, 实洋 56.00元"_s);

        const FundDetail f2 = countFundArrivalDetail({kFrom, kTo, {}, {u"F2"_s}, {}});
        // mid(1) cuts off the number 5, which becomes 1 when the order is the sole one found.
        QCOMPARE(joined(f2.rows.rows), QStringList{u"1"_s + rows.at(4).mid(1)}); // numbered in its own run
        // The order in which the funds are listed makes no difference to what is found, and naming
        // both equals naming none.
        const FundDetail both = countFundArrivalDetail({kFrom, kTo, {}, {u"F2"_s, u"F1"_s}, {}});
        QCOMPARE(both.rows.rows.size(), size_t(7));
        // On the first day only batch B1 counts, which leaves O1, O2 and the gift G1.
        const FundDetail gifts = countFundArrivalDetail({kFrom, kFrom, u"L1"_s, {}, u"01"_s});
        QCOMPARE(joined(gifts.rows.rows), (QStringList{rows.at(0), rows.at(1), rows.at(5)}));
        const FundDetail none = countFundArrivalDetail({u"2024-01-01"_s, u"2024-01-31"_s, {}, {}, {}});
        QVERIFY(none.rows.counted);
        QCOMPARE(none.arrivals, 0);
        QCOMPARE(none.rows.totalLine, u" 总 计: 0 种, 0 册, 码洋 0.00元, 实洋 0.00元"_s);
    }

    // The links of a period and search, ordered by invoice; the total takes each invoice once.
    void invoices_data() { ravstat::test::addEngineRows(); }
    void invoices()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFundLibrary(engine));
        struct Case
        {
            const char *name;
            reports::Period period;
            InvoiceSearch search;
            QString value;
            QStringList invoices; // invoice and batch of each row
            qint64 total;
        };
        // The total in cents takes I1 once although it hangs on three batches: for 2025 that is
        // 70.00 + 100.00 + 50.50 - 20.00 = 200.50. For W2 the one link I1|B3 brings in the whole
        // 100.00. I2 is stored with 16:30 on the last day, so the end of a period has to cover
        // that whole day. The value with the quote is compared as plain text and matches no
        // invoice.
        const Case cases[] = {
            {"a year", year(u"2025"_s), InvoiceSearch::Invoice, {},
             {u"I0|B4"_s, u"I1|B1"_s, u"I1|B2"_s, u"I1|B3"_s, u"I2|B1"_s, u"I3|B2"_s}, 20050},
            {"a month", month(u"2025"_s, u"03"_s), InvoiceSearch::Invoice, {},
             {u"I1|B1"_s, u"I1|B2"_s, u"I1|B3"_s, u"I2|B1"_s, u"I3|B2"_s}, 13050},
            {"a span ending on a timed invoice", span(QDate(2025, 3, 6), QDate(2025, 3, 31)), InvoiceSearch::Invoice, {},
             {u"I2|B1"_s, u"I3|B2"_s}, 3050},
            {"a span of one day: one invoice on three batches", span(QDate(2025, 3, 5), QDate(2025, 3, 5)),
             InvoiceSearch::Invoice, {}, {u"I1|B1"_s, u"I1|B2"_s, u"I1|B3"_s}, 10000},
            {"one batch", year(u"2025"_s), InvoiceSearch::Batch, u"B1"_s, {u"I1|B1"_s, u"I2|B1"_s}, 15050},
            {"one worker", month(u"2025"_s, u"03"_s), InvoiceSearch::Worker, u"W2"_s, {u"I1|B3"_s, u"I2|B1"_s}, 15050},
            {"one invoice", year(u"2024"_s), InvoiceSearch::Invoice, u"I4"_s, {u"I4|B1"_s}, 1000},
            {"a quote in the value", year(u"2025"_s), InvoiceSearch::Invoice, u"I1' or '1'='1"_s, {}, 0},
        };
        for (const Case &c : cases) {
            const BatchInvoices found = countBatchInvoices(c.search, c.period, c.value);
            QVERIFY2(found.counted, c.name);
            QStringList keys;
            for (const QStringList &row : found.rows)
                keys << row.at(0) + u'|' + row.at(1);
            QCOMPARE(keys, c.invoices);
            // A search without rows may come back without a total, which is read as 0 here.
            QCOMPARE(found.totalCents.value_or(0), c.total);
        }
        const BatchInvoices month3 = countBatchInvoices(InvoiceSearch::Invoice, month(u"2025"_s, u"03"_s), u"I2"_s);
        // The full row in its column order: invoice, batch, amount, date, worker, recording time.
        // The last cell repeats the time because the fixture appends 09:00 to the date text as
        // given.
        QCOMPARE(joined(month3.rows), QStringList{u"I2|B1|50.50|2025-03-31 16:30:00|W2|2025-03-31 16:30:00 09:00"_s});
        // The date of the invoice link decides and not that of the batch: B3 is dated 2025-04-01
        // but is offered for March because I1 was linked to it on 2025-03-05. B1 has two links in
        // March and is listed once.
        QCOMPARE(invoiceSearchValues(InvoiceSearch::Batch, month(u"2025"_s, u"03"_s)),
                 std::optional<QStringList>(QStringList{u"B1"_s, u"B2"_s, u"B3"_s}));
        // In 2024 there is just the link of I4, made by W1, so W2 is not offered.
        QCOMPARE(invoiceSearchValues(InvoiceSearch::Worker, year(u"2024"_s)),
                 std::optional<QStringList>(QStringList{u"W1"_s}));
    }
};

RAVSTAT_TEST(tst_FundCounting);
#include "tst_fundcounting.moc"
