// The order statistics counted on the hand-counted order book of OrderFixture.h.

#include "OrderFixture.h"

#include "reports/orders/OrderClassCounting.h"
#include "reports/orders/OrderCounting.h"
#include "reports/orders/OrderDetailCounting.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::orders;
using ravstat::test::Engine;

namespace {

const QString kFrom = u"2025-03-01"_s;
const QString kTo = u"2025-03-31"_s;

// Class numbers of the lines (before the tidying): in scope " b12 " and "B12" become B12;
// L123 takes TP312 from its record's class index; K81 is a letter without a main class; 9X
// is cleared, takes L5 from its record and is cleared again; A8 has none. A4 lies outside
// the period and keeps its " b12 ".
QStringList classRows()
{
    return {u"insert into chilibclass values ('A', '马列主义', 1)"_s,
            u"insert into chilibclass values ('B', '哲学', 1)"_s,
            u"insert into chilibclass values ('T', '工业技术', 1)"_s,
            u"insert into chilibclass values ('TP', '自动化技术', 2)"_s,
            u"update order_record set kind_no = ' b12 ' where asord_no in ('A1', 'A4')"_s,
            u"update order_record set kind_no = 'B12' where asord_no = 'A2'"_s,
            u"update order_record set kind_no = 'L123' where asord_no = 'A3'"_s,
            u"update order_record set kind_no = 'K81' where asord_no = 'A6'"_s,
            u"update order_record set kind_no = '9X' where asord_no = 'A7'"_s,
            u"insert into marc_idx values ('MA3', '07', '690a', 'TP312')"_s,
            u"insert into marc_idx values ('MA7', '07', '093a', 'L5')"_s,
            u"insert into marc_idx values ('MA8', '08', '690a', 'B1')"_s}; // another index group
}

QString classNumbers()
{
    QueryResult result;
    g_strSQL = u"select asord_no, kind_no from order_record order by asord_no"_s;
    if (LIB_DB_Select(g_strSQL, result) < 0)
        return {};
    QStringList numbers;
    for (int r = 2; r < result.recordCount() + 2; ++r)
        numbers << result.text(0, r) + u'=' + result.text(1, r);
    return numbers.join(u',');
}

QStringList joined(const std::vector<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines << row.mid(1).join(u'|');
    return lines;
}

QStringList joined(const OrderRows &rows)
{
    return joined(rows.rows);
}

const QString kBook1 = u"数据结构|严蔚敏|清华大学出版社|2011|9787302147510"_s;
const QString kBook2 = u"红楼梦|曹雪芹|人民文学出版社|1982|9787020002207"_s;
const QString kNoBook = u"||||"_s;

} // namespace

class tst_OrderCounting final : public QObject
{
    Q_OBJECT

private slots:
    // Catalogues first ordered in the period with all their lines, in order of their first
    // date; C2 began the day before the start and is left out although A5 lies inside.
    void vendorOrders_data() { ravstat::test::addEngineRows(); }
    void vendorOrders()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        const OrderRows result = countVendorOrders(kFrom, kTo);
        QVERIFY(result.counted);
        const QStringList expected = {
            u"P3|2025-03-01 至 2025-03-01|C3||1||2|2.00|30.00|30.00"_s,
            u"新华书店|2025-03-05 至 2025-04-10|C1|7|3|43%|6|2.00|77.50|62.00"_s,
            u"新华书店|2025-03-15 至 2025-03-15|C4||1||1|1.00|9.99|5.00"_s, // 4.995 to the odd cent
            u"图书进出口|2025-03-31 至 2025-03-31|C1|7|1|14%|4|4.00|32.00|32.00"_s,
        };
        QCOMPARE(joined(result), expected);
        QCOMPARE(result.totalLine, u"总计：征订14种， 订购6种，13套，码洋149.49元，预估实洋129.00元"_s);
    }

    // Each share of a subscriber and fund counts once; the titles count takes every line of
    // the period once, with shares or without (A3, A8).
    void subscriberOrders_data() { ravstat::test::addEngineRows(); }
    void subscriberOrders()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        const OrderRows result = countSubscriberOrders(kFrom, kTo);
        QVERIFY(result.counted);
        const QString c1 = u"2025-03-05～2025-04-10"_s; // over both vendors' lines of C1
        const QStringList expected = {
            u"总馆|购书经费|新华书店|C1|"_s + c1 + u"|2|3|1.50|32.50|26.00"_s,
            u"总馆|F2|图书进出口|C1|"_s + c1 + u"|1|4|4.00|32.00|32.00"_s,
            u"分馆|购书经费|新华书店|C1|"_s + c1 + u"|1|2|2.00|25.00|20.00"_s,
            u"分馆|购书经费|P3|C3|2025-03-01～2025-03-01|1|2|2.00|30.00|30.00"_s,
        };
        QCOMPARE(joined(result), expected);
        QCOMPARE(result.totalLine, u"总计： 订购 6 种 11 套，码洋119.50元，预估实洋108.00元"_s);
    }

    // One row per catalogue over its order states: not arrived 0, 1, 4; cancelled 3, 5.
    void overdueOrders_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("rate");
        const QStringList all = {
            u"新华书店|2025-03-05|C1|3|2||66.67%|77.50|40.00|32.00"_s,
            u"图书进出口|2025-03-31|C1|1|1||100.00%|32.00|24.00|24.00"_s,
            u"P3|2025-03-01|C3|1|0|1|0.00%|30.00|0.00|0.00"_s,
            u"新华书店|2025-03-15|C4|1|0|1|0.00%|9.99|0.00|0.00"_s,
        };
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s all vendors", name)
                << engine << QString() << all
                << u" 总 计:  订购 6 种, 未到 3 种, 退订 2 种,未到码洋64.00 元,预估未到实洋56.00 元"_s
                << u" 平均未到率: 50.00%"_s;
            QTest::addRow("%s one vendor", name)
                << engine << u"P1"_s << all.mid(0, 1)
                << u" 总 计:  订购 3 种, 未到 2 种, 退订 0 种,未到码洋40.00 元,预估未到实洋32.00 元"_s
                << u" 平均未到率: 66.67%"_s;
        }
    }
    void overdueOrders()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, vendor);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        const OrderRows result = countOverdueOrders(vendor, kFrom, kTo);
        QVERIFY(result.counted);
        QTEST(joined(result), "rows");
        QTEST(result.totalLine, "total");
        QTEST(result.secondLine, "rate");
    }

    // P4 (discount 0.5) gets C5: a cent in state 0 and a cent in state 1, whose halves the total
    // rounds apart, each to the even cent (0.00 + 0.00), and column 10 together (0.01); a state
    // without a meaning, which counts only as ordered, and a cancelled line. The progress takes
    // a step per state of a catalogue, and a Cancel counts nothing.
    void overdueStates_data() { ravstat::test::addEngineRows(); }
    void overdueStates()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QStringList sql;
        for (const char *line : {"A11|2025-03-02|1|0.01|0|0", "A12|2025-03-03|1|0.01|0|1", "A13|2025-03-04|2|1.50|2|7",
                                 "A14|2025-03-05|1|2.00|0|3"}) {
            const QStringList f = QString::fromLatin1(line).split(u'|');
            sql << u"insert into order_record (asord_no, asord_cata_no, publ_code, ord_date, order_set_qty, price, "
                   u"alr_arri_set_qty, finish_flag) values ('%1', 'C5', 'P4', '%2', %3, %4, %5, '%6')"_s.arg(
                       f[0], f[1], f[2], f[3], f[4], f[5]);
        }
        QVERIFY(ravstat::test::executeAll(sql));
        QList<int> steps;
        int stepCount = 0;
        const OrderRows result = countOverdueOrders(u"P4"_s, kFrom, kTo, [&](int step, int count) {
            steps << step;
            stepCount = count;
            return true;
        });
        QVERIFY(result.counted);
        QCOMPARE(joined(result), (QStringList{u"新华书店|2025-03-15|C4|1|0|1|0.00%|9.99|0.00|0.00"_s,
                                              u"新华书店|2025-03-02|C5|4|2|1|50.00%|5.02|0.02|0.01"_s}));
        QCOMPARE(result.totalLine, u" 总 计:  订购 5 种, 未到 2 种, 退订 2 种,未到码洋0.02 元,预估未到实洋0.00 元"_s);
        QCOMPARE(result.secondLine, u" 平均未到率: 40.00%"_s);
        QCOMPARE(steps, (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(stepCount, 5);

        const OrderRows cancelled = countOverdueOrders(u"P4"_s, kFrom, kTo, [](int step, int) { return step < 2; });
        QVERIFY(!cancelled.counted);
        QVERIFY(cancelled.rows.empty());
    }

    // The rows come by vendor code, then catalogue number: P2 gets C0, whose number comes
    // before every other catalogue's, and its row stands after P1's.
    void overdueOrder_data() { ravstat::test::addEngineRows(); }
    void overdueOrder()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QVERIFY(ravstat::test::executeAll(
            {u"insert into order_record (asord_no, asord_cata_no, publ_code, ord_date, order_set_qty, price, "
             u"alr_arri_set_qty, finish_flag) values ('A20', 'C0', 'P2', '2025-03-09', 1, 3.00, 0, '1')"_s}));
        QStringList order;
        for (const QStringList &row : countOverdueOrders({}, kFrom, kTo).rows)
            order << row[1] + u' ' + row[3];
        QCOMPARE(order, (QStringList{u"新华书店 C1"_s, u"图书进出口 C0"_s, u"图书进出口 C1"_s, u"P3 C3"_s, u"新华书店 C4"_s}));
    }

    // The class numbers of the lines in scope are tidied and filled before the count; the
    // main classes group them.
    void orderClasses_data() { ravstat::test::addEngineRows(); }
    void orderClasses()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QVERIFY(ravstat::test::executeAll(classRows()));
        QueryResult mainClasses;
        g_strSQL = u"select cls_no,cls_name from chilibclass where lvl=1 order by cls_no"_s;
        QCOMPARE(LIB_DB_Select(g_strSQL, mainClasses), 0);
        const OrderRows result = countOrderClasses({{}, {}, kFrom, kTo, {}}, mainClasses);
        QVERIFY(result.counted);
        const QStringList expected = {u"B 哲学|B12|2|5|2.50|57.50"_s, u"不正确的类号|K81|1|4|4.00|32.00"_s,
                                      u"T 工业技术|TP312|1|1|1.00|20.00"_s, u"未分配类号||2|3|1.50|39.99"_s};
        QCOMPARE(joined(result), expected);
        QCOMPARE(result.totalLine, u"总计：6 种，13 套，149.49 元"_s);
        QCOMPARE(classNumbers(), u"A1=B12,A2=B12,A3=TP312,A4= b12,A5=,A6=K81,A7=,A8="_s);

        // one catalogue of one vendor, whatever the dates
        const OrderRows c1 = countOrderClasses({u"P2"_s, u"C1"_s, {}, {}, {}}, mainClasses);
        QCOMPARE(joined(c1), (QStringList{u"不正确的类号|K81|1|4|4.00|32.00"_s}));
    }

    // A failing tidying statement rolls every change of the run back.
    void orderClassesFailed_data() { ravstat::test::addEngineRows(); }
    void orderClassesFailed()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QVERIFY(ravstat::test::executeAll(classRows()));
        const QString before = classNumbers();
        QVERIFY(ravstat::test::executeAll({u"drop table marc_idx"_s})); // the third statement fails
        ravstat::test::BoxRecorder boxes;
        QVERIFY(!countOrderClasses({{}, {}, kFrom, kTo, {}}, QueryResult()).counted);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(classNumbers(), before);
    }

    // The lines of a subscriber, one per share, sorted by fund, catalogue and order number; a
    // fund limits them, and a catalogue first ordered before the start is left out.
    void subscriberDetail_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("fund");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            QTest::addRow("%s all funds, a line split over two", name)
                << engine << u"L1"_s << QString() << kFrom
                << QStringList{u"购书经费|新华书店|C1|A1|TP312|"_s + kBook1 + u"|1|10.00|2|20.00"_s,
                               u"购书经费|新华书店|C1|A2||"_s + kBook2 + u"|1|12.50|1|12.50"_s,
                               u"F2|新华书店|C1|A1|TP312|"_s + kBook1 + u"|1|10.00|1|10.00"_s,
                               u"F2|图书进出口|C1|A6||"_s + kNoBook + u"|1|8.00|4|32.00"_s}
                << u" 总 计: 4 种, 8 套, 8 册, 总价 74.50元"_s;
            QTest::addRow("%s one fund, sets of two volumes", name)
                << engine << u"L2"_s << u"F1"_s << kFrom
                << QStringList{u"购书经费|新华书店|C1|A2||"_s + kBook2 + u"|2|12.50|3|37.50"_s,
                               u"购书经费|P3|C3|A7||"_s + kNoBook + u"|1|15.00|2|30.00"_s}
                << u" 总 计: 2 种, 5 套, 8 册, 总价 67.50元"_s;
            QTest::addRow("%s catalogue begun before the start", name)
                << engine << u"L1"_s << QString() << u"2025-03-06"_s
                << QStringList{u"F2|图书进出口|C1|A6||"_s + kNoBook + u"|1|8.00|4|32.00"_s}
                << u" 总 计: 1 种, 4 套, 4 册, 总价 32.00元"_s;
            QTest::addRow("%s no lines", name) << engine << u"L1"_s << u"F9"_s << kFrom << QStringList()
                                               << u" 总 计: 0 种, 0 套, 0 册, 总价 0.00元"_s;
        }
    }
    void subscriberDetail()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, location);
        QFETCH(QString, fund);
        QFETCH(QString, from);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QVERIFY(ravstat::test::executeAll(ravstat::test::detailRows()));
        const OrderRows result = countSubscriberDetail(location, fund, from, kTo);
        QVERIFY(result.counted);
        QTEST(joined(result), "rows");
        QTEST(result.totalLine, "total");
        for (std::size_t i = 0; i < result.rows.size(); ++i)
            QCOMPARE(result.rows[i].at(0), QString::number(i + 1));
        QCOMPARE(subscriberFunds(location), (std::optional<QStringList>{location == u"L1"_s ? QStringList{u"F1"_s, u"F2"_s}
                                                                                          : QStringList{u"F1"_s}}));
    }

    // The periods as typed: full-width commas, the list ending at an empty piece, fractions
    // to the nearest whole day (halves to even), negative days; a piece that is no number
    // refuses the whole text.
    void arrivalPeriods_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<qint32>>("days");
        QTest::addRow("default") << u"7,30,60,180"_s << true << QStringList{u"7"_s, u"30"_s, u"60"_s, u"180"_s}
                                 << QList<qint32>{7, 30, 60, 180};
        QTest::addRow("full-width comma") << u"7，30"_s << true << QStringList{u"7"_s, u"30"_s} << QList<qint32>{7, 30};
        QTest::addRow("empty piece ends") << u"7,,30"_s << true << QStringList{u"7"_s} << QList<qint32>{7};
        QTest::addRow("trailing comma") << u"7,30,"_s << true << QStringList{u"7"_s, u"30"_s} << QList<qint32>{7, 30};
        QTest::addRow("empty") << QString() << true << QStringList() << QList<qint32>();
        QTest::addRow("blanks, halves, negative")
            << u" 7 ,2.5,3.5,-1,7"_s << true << QStringList{u" 7 "_s, u"2.5"_s, u"3.5"_s, u"-1"_s, u"7"_s}
            << QList<qint32>{7, 2, 4, -1, 7};
        QTest::addRow("no number") << u"7,abc"_s << false << QStringList{u"abc"_s} << QList<qint32>();
        QTest::addRow("too large") << u"99999999999"_s << false << QStringList{u"99999999999"_s} << QList<qint32>();
    }
    void arrivalPeriods()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QStringList, texts);
        QString bad;
        const std::optional<ArrivalPeriods> periods = parseArrivalPeriods(text, &bad);
        QCOMPARE(periods.has_value(), valid);
        if (!valid) {
            QCOMPARE(bad, texts.at(0));
            return;
        }
        QCOMPARE(periods->texts, texts);
        QTEST(periods->days, "days");
    }

    // The lines of P1's catalogue C1 against the assessment date 2025-04-03: A2 arrived 7 days
    // after it, A1 8 days, A9 19 days before; A3 not at all; A10's batch has no date, so it
    // counts as arrived but in no period. P2's line of the same number stays out.
    void arrivals_data() { ravstat::test::addEngineRows(); }
    void arrivals()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        QVERIFY(ravstat::test::executeAll(ravstat::test::detailRows()));
        QCOMPARE(arrivalCatalogues(u"P1"_s, kFrom, kTo), (std::optional<QStringList>{{u"C1"_s, u"C2"_s}}));
        QCOMPARE(arrivalCatalogues(u"P1"_s, kTo, kFrom), (std::optional<QStringList>{QStringList()}));
        const auto dates = catalogueOrderDates(u"P1"_s, u"C1"_s);
        QVERIFY(dates);
        QCOMPARE(dates->size(), 5);
        QCOMPARE(dates->first(), (std::pair<QString, qint64>{u"2025-04-10"_s, 1}));

        const ArrivalPeriods periods = *parseArrivalPeriods(u"7,30,60,180"_s);
        const ArrivalResult result = countArrivals(u"P1"_s, u"C1"_s, QDate(2025, 4, 3), periods);
        QVERIFY(result.counted);
        const QStringList lines = {
            u"A1|2025-03-05|2025-04-11|8|已发订|2|0|数据结构|严蔚敏|清华大学出版社|9787302147510|MA1"_s,
            u"A10|2025-03-07|||部分退订|1|0|||||MA10"_s,
            u"A2|2025-03-20|2025-04-10|7|验收完成|3|3|红楼梦|曹雪芹|人民文学出版社|9787020002207|MA2"_s,
            u"A3|2025-04-10|||未发订|1|0|||||MA3"_s,
            u"A9|2025-03-06|2025-03-15|-19||1|0|||||MA9"_s,
        };
        QCOMPARE(joined(result.lines), lines);
        QCOMPARE(result.red, (std::vector<bool>{true, false, false, true, false}));
        QCOMPARE(result.rate, (QStringList{QString(), u"C1"_s, u"5"_s, u"4"_s, u"80.00%"_s, u"2"_s, u"40.00%"_s, u"3"_s,
                                           u"60.00%"_s, u"3"_s, u"60.00%"_s, u"3"_s, u"60.00%"_s}));

        // no vendor to tell them apart: the catalogue number alone, P2's line with it
        const ArrivalResult both = countArrivals(QString(), u"C1"_s, QDate(2025, 4, 3), periods);
        QCOMPARE(both.lines.size(), std::size_t(6));
        QCOMPARE(both.rate.mid(2, 3), (QStringList{u"6"_s, u"5"_s, u"83.33%"_s}));
        // a catalogue without lines ends the run
        const ArrivalResult none = countArrivals(u"P1"_s, u"C9"_s, QDate(2025, 4, 3), periods);
        QVERIFY(!none.detailed);
        QVERIFY(!none.counted);
    }

    // A period without catalogues counts zero totals; a failed statement is reported once
    // and counts nothing.
    void emptyAndFailed_data() { ravstat::test::addEngineRows(); }
    void emptyAndFailed()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOrderLibrary(engine));
        const OrderRows empty = countVendorOrders(u"2024-01-01"_s, u"2024-12-31"_s);
        QVERIFY(empty.counted);
        QVERIFY(empty.rows.empty());
        QCOMPARE(empty.totalLine, u"总计：征订0种， 订购0种，0套，码洋0.00元，预估实洋0.00元"_s);
        QCOMPARE(countOverdueOrders({}, u"2024-01-01"_s, u"2024-12-31"_s).secondLine, QString());

        QVERIFY(ravstat::test::executeAll({u"drop table location_fund_detl"_s}));
        ravstat::test::BoxRecorder boxes;
        QVERIFY(!countSubscriberOrders(kFrom, kTo).counted);
        QCOMPARE(boxes.boxes().size(), 1);
    }
};

RAVSTAT_TEST(tst_OrderCounting);
#include "tst_ordercounting.moc"
