// The desk's money counted on the hand-counted ledger of FinesFixture.h: the compensation and
// fine lists per period, location, type and state, the cashier sums per worker, item and type,
// and the account grid laid out from sums.

#include "FinesFixture.h"

#include "reports/fines/AccountLayout.h"
#include "reports/fines/CompensationCounting.h"
#include "reports/fines/FineListCounting.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::fines;
using ravstat::test::Engine;
using reports::LocationChoice;
using reports::Period;
using reports::PeriodKind;

// Period and LocationChoice travel through the test tables as columns. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(reports::Period)
Q_DECLARE_METATYPE(reports::LocationChoice)

namespace {

// The fields are kind, year, month, first day, last day and text. Each helper fills just those its
// kind needs.
Period year2024() { return {PeriodKind::Year, u"2024"_s, {}, {}, {}, u"2024年"_s}; }
Period month(const QString &number) { return {PeriodKind::Month, u"2024"_s, number, {}, {}, {}}; }
Period span(const QString &from, const QString &to)
{
    return {PeriodKind::Span, {}, {}, QDate::fromString(from, Qt::ISODate), QDate::fromString(to, Qt::ISODate), {}};
}
// A default choice restricts nothing: with it the rows of both L1 and L2 are expected.
LocationChoice all() { return {}; }
LocationChoice several(const QStringList &codes) { return {LocationChoice::Several, codes, {}}; }

// Joins a row into one text, so a failed comparison shows the whole row. The order of the fields
// must stay that of the constants C1 to C5. The ninth field is computed by subtotal() and not read
// from the ledger.
QString compensationLine(const CompensationRow &r)
{
    return QStringList{r.propNo, r.date, r.certId, r.readerName, moneyText(r.price), moneyText(r.techFee),
                       moneyText(r.servFee), moneyText(r.recoup), moneyText(r.subtotal()), r.typeWord, r.location,
                       r.workerName, r.title, r.barCode}
        .join(u'|');
}

QString fineLine(const FineRow &r)
{
    return QStringList{r.certId, r.readerName, r.readerType, r.department, r.propNo, r.title, r.returnDate,
                       moneyText(r.due), moneyText(r.paid), r.location, r.workerName, r.state}
        .join(u'|');
}

// The worker comes first and may be empty, so the payment without a worker reads "|2|2|-5.00".
QString sumLine(const AccountSum &s)
{
    return u"%1|%2|%3|%4"_s.arg(s.worker, s.item, s.type, moneyText(s.amount));
}

// The subtotal adds both fees and the compensation, without the price: 2.00 + 1.00 + 30.00 =
// 33.00.
const QString C1 = u"P1|2024-01-05|R1|张三|30.00|2.00|1.00|30.00|33.00|赔款|总馆|赵流通|题一|B1"_s;
// The ledger stores this refund as 10.00 and 5.00. Both come out negative, while the price keeps
// its sign, which gives -15.00.
const QString C2 = u"P2|2024-02-10|R2|李四|20.00|-10.00|0.00|-5.00|-15.00|退赔|分馆|孙兼职|题二|B2"_s;
// Reader R9, copy P3 and worker 0099 have no records. The row is still listed, with the names,
// title and barcode empty.
const QString C3 = u"P3|2024-02-28|R9||15.50|0.00|0.00|15.50|15.50|赔书|总馆|||"_s;
// Type 4 has no word, so that field is empty, and its amounts count as positive.
const QString C5 = u"P2|2024-03-15|R2|李四|8.00|0.50|0.25|8.00|8.75||分馆|赵流通|题二|B2"_s;
// This refund is stored negative already and stays so. The sign is therefore set and not flipped;
// flipping would turn -13.00 into 13.00.
const QString C4 = u"P1|2024-03-31|R1|张三|12.00|-1.00|0.00|-12.00|-13.00|退赔|总馆|赵流通|题一|B1"_s;

const QString F4 = u"R9||||P3||2024-02-2912:00:00|0.70|0.70|总馆||已交"_s;
const QString F1 = u"R1|张三|本科生|数学系|P1|题一|2024-03-0100:00:00|1.50|1.50|总馆|赵流通|已交"_s;
// The state follows the flag before the amount: flag 0 reads as unpaid although 3.00 was paid.
const QString F3 = u"R1|张三|本科生|数学系|P2|题二|2024-03-1510:00:00|3.00|3.00|分馆|赵流通|未交"_s;
// Flag 2 with nothing paid gets the same state as flag 1 with nothing paid in F2.
const QString F6 = u"R1|张三|本科生|数学系|P1|题一|2024-03-20|0.30|0.00|总馆|孙兼职|已处理,免交"_s;
const QString F2 = u"R2|李四|研究生||P2|题二|2024-03-3123:59:59|2.00|0.00|分馆|孙兼职|已处理,免交"_s;
// A worker number without a name is shown as it is here, unlike in the compensation list, where C3
// leaves the worker empty.
const QString F5 = u"R2|李四|研究生||P1|题一|2024-04-0100:00:00|5.00|5.00|总馆|0099|已交"_s;

// The sums of the two days, in the order of the statement: the empty worker number, a null to
// the database, last.
std::vector<AccountSum> ledgerSums()
{
    // Amounts are in cents, so 5000 is 50.00. This list is both the expected result of accountSums
    // and the input of accountLayout; a change here touches both tests.
    return {{u"0001"_s, u"2"_s, u"2"_s, 500}, {u"0004"_s, u"1"_s, u"0"_s, 5000}, {u"0004"_s, u"1"_s, u"9"_s, 400},
            {u"0004"_s, u"6"_s, u"0"_s, 2000}, {u"0004"_s, u"A"_s, u"1"_s, 300}, {u"0006"_s, u"6"_s, u"1"_s, 700},
            {u""_s, u"2"_s, u"2"_s, -500}};
}

// Stands in for the name lookup handed to layoutAccounts. The added W shows that the name column
// comes from this function and not from the number.
QString workerName(const QString &no)
{
    return no.isEmpty() ? QString() : u"W"_s + no;
}

} // namespace

// The list and sum tests run once per engine and build the ledger anew for each row, so no row
// depends on another. The tests of money, layout and codes work on values alone and need no
// database.
class tst_FineCounting final : public QObject
{
    Q_OBJECT

private slots:
    void money()
    {
        QCOMPARE(moneyText(0), u"0.00"_s);
        // Less than one unit of money must keep its minus sign, although the whole part is 0.
        QCOMPARE(moneyText(-5), u"-0.05"_s);
        QCOMPARE(moneyText(123456789), u"1234567.89"_s);
        // Binary fractions are rounded to the nearest cent: 0.1 + 0.2 is slightly over 0.30 and
        // gives 30, and -1234.5000001 cents goes to -1235.
        QCOMPARE(toCents(0.1 + 0.2), Cents(30));
        QCOMPARE(toCents(-12.345000001), Cents(-1235));
    }

    // The rows vary the period, location and type over the same ledger. The code L'9 matches no
    // record; it is there for its quote, which must not break the statement.
    void compensation_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Period>("period");
        QTest::addColumn<LocationChoice>("location");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total"); // price, fee 1, fee 2, compensation, subtotal
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString name = QString::fromLatin1(ravstat::test::engineName(engine)) + u' ';
            // Opens a data row and fills its first column with the engine. It returns a pointer
            // because a lambda with a deduced return type would copy the row object, and the
            // values streamed after it must reach the row in the table. The engine name in front
            // keeps the titles apart.
            const auto row = [&](const char *title) { return &(QTest::newRow(qPrintable(name + QLatin1StringView(title))) << engine); };
            *row("2024, every type: refunds negative, unknown type positive, missing names empty")
                << year2024() << all() << int(CompensationType::All) << QStringList{C1, C2, C3, C5, C4}
                << u"85.50|-8.50|1.25|36.50|29.25"_s;
            *row("refunds only") << year2024() << all() << int(CompensationType::Refund) << QStringList{C2, C4}
                                 << u"32.00|-11.00|0.00|-17.00|-28.00"_s;
            *row("money: code 2") << year2024() << all() << int(CompensationType::Money) << QStringList{C1}
                                  << u"30.00|2.00|1.00|30.00|33.00"_s;
            *row("books: code 1") << year2024() << all() << int(CompensationType::Book) << QStringList{C3}
                                  << u"15.50|0.00|0.00|15.50|15.50"_s;
            *row("february") << month(u"02"_s) << all() << int(CompensationType::All) << QStringList{C2, C3}
                             << u"35.50|-10.00|0.00|10.50|0.50"_s;
            *row("span with both end days") << span(u"2024-03-15"_s, u"2024-03-31"_s) << all()
                                            << int(CompensationType::All) << QStringList{C5, C4}
                                            << u"20.00|-0.50|0.25|-4.00|-4.25"_s;
            *row("one location") << year2024() << LocationChoice{LocationChoice::One, {u"L2"_s}, {}}
                                 << int(CompensationType::All) << QStringList{C2, C5}
                                 << u"28.00|-9.50|0.25|3.00|-6.25"_s;
            *row("picked locations, quote in a code") << year2024() << several({u"L1"_s, u"L'9"_s})
                                                      << int(CompensationType::All) << QStringList{C1, C3, C4}
                                                      << u"57.50|1.00|1.00|33.50|35.50"_s;
            *row("nothing in the period") << month(u"05"_s) << all() << int(CompensationType::All) << QStringList{}
                                          << u"0.00|0.00|0.00|0.00|0.00"_s;
        }
    }
    void compensation()
    {
        QFETCH(Engine, engine);
        QFETCH(Period, period);
        QFETCH(LocationChoice, location);
        QFETCH(int, type);
        // Must come before the listing: it inserts the ledger and also fills the global code
        // tables with the names of readers' types, locations and workers.
        QVERIFY(ravstat::test::connectLedger(engine));
        const std::optional<CompensationList> list = listCompensation({period, location, CompensationType(type)});
        // A period without records still gives a list, one with no rows and totals of 0.00. A
        // missing value is a failure, not an empty result.
        QVERIFY(list);
        QStringList lines;
        for (const CompensationRow &r : list->rows)
            lines << compensationLine(r);
        QTEST(lines, "rows");
        // The subtotal of the total row is derived from its own sums. For the refunds it is -11.00
        // + 0.00 - 17.00 = -28.00, with the price of 32.00 left out.
        const CompensationRow &t = list->total;
        QTEST(QStringList({moneyText(t.price), moneyText(t.techFee), moneyText(t.servFee), moneyText(t.recoup),
                           moneyText(t.subtotal())})
                  .join(u'|'),
              "total");
    }

    // March is framed by its neighbours: F4 on 29 February and F5 at the first second of April
    // stay out, F1 and F2 at the month's first and last second are in. F6, with flag 2, appears
    // under All but in neither the paid nor the unpaid list.
    void fines_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Period>("period");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("totals");
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString name = QString::fromLatin1(ravstat::test::engineName(engine)) + u' ';
            const auto row = [&](const char *title) { return &(QTest::newRow(qPrintable(name + QLatin1StringView(title))) << engine); };
            *row("2024: a fine without reader or copy listed") << year2024() << int(FineState::All)
                                                             << QStringList{F4, F1, F3, F6, F2, F5} << u"12.50|10.20"_s;
            *row("march, from the first to the last second") << month(u"03"_s) << int(FineState::All)
                                                             << QStringList{F1, F3, F6, F2} << u"6.80|4.50"_s;
            *row("span of march") << span(u"2024-03-01"_s, u"2024-03-31"_s) << int(FineState::All)
                                  << QStringList{F1, F3, F6, F2} << u"6.80|4.50"_s;
            *row("the last day alone") << span(u"2024-03-31"_s, u"2024-03-31"_s) << int(FineState::All)
                                       << QStringList{F2} << u"2.00|0.00"_s;
            *row("unpaid: flag 0 whatever was paid") << year2024() << int(FineState::Unpaid) << QStringList{F3}
                                                     << u"3.00|3.00"_s;
            *row("paid: flag 1, waived when nothing paid") << year2024() << int(FineState::Paid)
                                                           << QStringList{F4, F1, F2, F5} << u"9.20|7.20"_s;
        }
    }
    void fines()
    {
        QFETCH(Engine, engine);
        QFETCH(Period, period);
        QFETCH(int, state);
        QVERIFY(ravstat::test::connectLedger(engine));
        // The location is left at its default here; fineLocations covers the choice.
        const std::optional<FineList> list = listFines({period, {}, FineState(state)});
        QVERIFY(list);
        QStringList lines;
        for (const FineRow &r : list->rows)
            lines << fineLine(r);
        QTEST(lines, "rows");
        // The sum is wrapped in QString so that its type is exactly that of the column it is
        // compared with.
        QTEST(QString(moneyText(list->due) + u'|' + moneyText(list->paid)), "totals");
    }

    void fineLocations_data() { ravstat::test::addEngineRows(); }
    void fineLocations()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectLedger(engine));
        // In March, F1 and F6 belong to L1 and must drop out, which leaves F3 and F2 in the order
        // of their return dates.
        const std::optional<FineList> list = listFines({month(u"03"_s), several({u"L2"_s}), FineState::All});
        QVERIFY(list);
        // QCOMPARE leaves the test on a mismatch, so the two rows indexed below exist.
        QCOMPARE(list->rows.size(), size_t(2));
        QCOMPARE(fineLine(list->rows[0]), F3);
        QCOMPARE(fineLine(list->rows[1]), F2);
    }

    // Both end days count whole. The two payments of 100.00 lie one second before and right at the
    // end of the two days, so a bound that is off by a second changes the 50.00 of worker 0004.
    // The chosen workers are given as 0006, 0001 and come back sorted by number.
    void accountSums_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("workers"); // "*": all
        QTest::addColumn<QStringList>("types");   // "*": all
        QTest::addColumn<QStringList>("sums");
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString name = QString::fromLatin1(ravstat::test::engineName(engine)) + u' ';
            const auto row = [&](const char *title) { return &(QTest::newRow(qPrintable(name + QLatin1StringView(title))) << engine); };
            QStringList every;
            for (const AccountSum &s : ledgerSums())
                every << sumLine(s);
            *row("two whole days, a payment without worker last") << u"2024-03-01"_s << u"2024-03-02"_s
                                                                 << QStringList{u"*"_s} << QStringList{u"*"_s} << every;
            *row("the first day's first and last second") << u"2024-03-01"_s << u"2024-03-01"_s << QStringList{u"*"_s}
                                                           << QStringList{u"*"_s}
                                                           << QStringList{u"0004|1|0|50.00"_s, u"0004|6|0|20.00"_s};
            *row("a time stored as its day alone") << u"2024-03-03"_s << u"2024-03-05"_s << QStringList{u"*"_s}
                                                   << QStringList{u"*"_s}
                                                   << QStringList{u"0004|1|0|100.00"_s, u"0007|8|0|1.00"_s};
            *row("chosen workers") << u"2024-03-01"_s << u"2024-03-02"_s << QStringList{u"0006"_s, u"0001"_s}
                                   << QStringList{u"*"_s} << QStringList{u"0001|2|2|5.00"_s, u"0006|6|1|7.00"_s};
            *row("chosen types") << u"2024-03-01"_s << u"2024-03-02"_s << QStringList{u"*"_s} << QStringList{u"1"_s}
                                 << QStringList{u"0004|A|1|3.00"_s, u"0006|6|1|7.00"_s};
            *row("no worker chosen") << u"2024-03-01"_s << u"2024-03-02"_s << QStringList{} << QStringList{u"*"_s}
                                     << QStringList{};
        }
    }
    void accountSums()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, workers);
        QFETCH(QStringList, types);
        QVERIFY(ravstat::test::connectLedger(engine));
        AccountConditions c{QDate::fromString(from, Qt::ISODate), QDate::fromString(to, Qt::ISODate), {}, {}};
        // Conditions left unset mean everybody, whereas a list that is set but empty means nobody
        // and gives no sums. The marker "*" keeps the two cases apart in the table.
        if (workers != QStringList{u"*"_s})
            c.workers = workers;
        if (types != QStringList{u"*"_s})
            c.types = types;
        const auto sums = sumAccounts(c);
        QVERIFY(sums);
        QStringList lines;
        for (const AccountSum &s : *sums)
            lines << sumLine(s);
        QTEST(lines, "sums");
    }

    // The expected grid has three heading lines, one line per worker and a total line. Columns 0
    // to 2 hold number, name and subtotal, 3 to 6 the sums per item, 7 to 9 the sums per type, and
    // 10 to 14 the combinations of item and type that occur.
    void accountLayout_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<bool>("hideZero");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList headings{u"工号"_s, u"姓名"_s, u"小计"_s, u"手续费"_s, u"违章处理"_s, u"超期免交"_s,
                                   u"加工费1"_s, u"现金"_s, u"刷卡"_s, u"预付款扣除"_s, {}, {}, {}, {}, {}};
        const QStringList items{u"收费项目"_s, {}, {}, u"手续费"_s, u"违章处理"_s, u"超期免交"_s, u"加工费1"_s,
                                u"所有"_s, u"所有"_s, u"所有"_s, u"手续费"_s, u"违章处理"_s, u"超期免交"_s,
                                u"超期免交"_s, u"加工费1"_s};
        const QStringList types{u"收费方式"_s, {}, {}, u"所有"_s, u"所有"_s, u"所有"_s, u"所有"_s, u"现金"_s,
                                u"刷卡"_s, u"预付款扣除"_s, u"现金"_s, u"预付款扣除"_s, u"现金"_s, u"刷卡"_s, u"刷卡"_s};
        // Splits 13 amounts into the cells from the subtotal on. For worker 0004 the subtotal is
        // 50.00 + 4.00 + 3.00 = 57.00, without the waived 20.00 of item 6, yet the cash column
        // counts it: 50.00 + 20.00 = 70.00. The 4.00 of type 9 is in the subtotal and the item's
        // 54.00 but in no type or combination column.
        const auto amounts = [](const QString &worker, const QString &name, const QString &line) {
            return QStringList{worker, name} + line.split(u' ');
        };
        // Item 2 and type 2 total 0 and stay, as their cells are not 0; type 9 has no column;
        // worker 0006 has only waived payments, a subtotal of 0, and stays.
        const QList<QStringList> full{
            headings, items, types,
            amounts(u"0001"_s, u"W0001"_s, u"5.00 0.00 5.00 0.00 0.00 0.00 0.00 5.00 0.00 5.00 0.00 0.00 0.00"_s),
            amounts(u"0004"_s, u"W0004"_s, u"57.00 54.00 0.00 20.00 3.00 70.00 3.00 0.00 50.00 0.00 20.00 0.00 3.00"_s),
            amounts(u"0006"_s, u"W0006"_s, u"0.00 0.00 0.00 7.00 0.00 0.00 7.00 0.00 0.00 0.00 0.00 7.00 0.00"_s),
            amounts(u"（无工号）"_s, {}, u"-5.00 0.00 -5.00 0.00 0.00 0.00 0.00 -5.00 0.00 -5.00 0.00 0.00 0.00"_s),
            amounts({}, u"合计"_s, u"57.00 54.00 0.00 27.00 3.00 70.00 10.00 0.00 50.00 0.00 20.00 7.00 3.00"_s)};
        QTest::newRow("groups, zeros shown") << true << false << false << full;

        QList<QStringList> hidden = full;
        for (int r = 3; r <= 6; ++r) {
            for (int c = 3; c < int(hidden[r].size()); ++c) {
                if (hidden[r][c] == u"0.00")
                    hidden[r][c].clear();
            }
        }
        QTest::newRow("zeros hidden, not the subtotal or totals") << true << true << false << hidden;

        QList<QStringList> combinations;
        // Without groups the seven columns 3 to 9 disappear; the first three and the combinations
        // from column 10 remain.
        for (const QStringList &line : full)
            combinations << line.mid(0, 3) + line.mid(10);
        QTest::newRow("combinations only") << false << false << false << combinations;

        // Groups are asked for, but without payments no item or type has a column. The headings
        // and a total of 0.00 are still laid out.
        QTest::newRow("no payment") << true << true << true
                                    << QList<QStringList>{{u"工号"_s, u"姓名"_s, u"小计"_s},
                                                          {u"收费项目"_s, {}, {}},
                                                          {u"收费方式"_s, {}, {}},
                                                          {{}, u"合计"_s, u"0.00"_s}};
    }
    void accountLayout()
    {
        QFETCH(bool, groups);
        QFETCH(bool, hideZero);
        QFETCH(bool, empty);
        const AccountGrid grid = layoutAccounts(empty ? std::vector<AccountSum>{} : ledgerSums(), {hideZero, groups},
                                                workerName);
        QFETCH(QList<QStringList>, rows);
        // Copied into a QList so that both sides of the comparison have the type of the data
        // column.
        QCOMPARE(QList<QStringList>(grid.rows.cbegin(), grid.rows.cend()), rows);
    }

    // The records of one worker sum into one row, and the first record opens a row even when
    // its worker number is empty; that row says so in place of a number.
    void accountRows()
    {
        const AccountGrid grid = layoutAccounts({{u""_s, u"1"_s, u"0"_s, 100}, {u""_s, u"1"_s, u"1"_s, 200}},
                                                {false, false}, workerName);
        QCOMPARE(grid.workerCount(), 1);
        QCOMPARE(grid.rows[3], (QStringList{u"（无工号）"_s, {}, u"3.00"_s, u"1.00"_s, u"2.00"_s}));
        QCOMPARE(grid.rows[4], (QStringList{{}, u"合计"_s, u"3.00"_s, u"1.00"_s, u"2.00"_s}));
    }

    void paymentCodes()
    {
        QCOMPARE(paymentItemCode(u"超期免交"_s), u"6"_s);
        QCOMPARE(paymentItemCode(u"加工费1"_s), u"A"_s);
        // A text that is no known item comes back unchanged instead of empty.
        QCOMPARE(paymentItemCode(u"别的"_s), u"别的"_s);
        QCOMPARE(accountRowColor(1), QColor(Qt::white));
        QCOMPARE(accountRowColor(2), QColor(166, 202, 240));
    }
};

RAVSTAT_TEST(tst_FineCounting);
#include "tst_finecounting.moc"
