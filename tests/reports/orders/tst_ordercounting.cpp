// The order statistics counted on the hand-counted order book of OrderFixture.h.

#include "OrderFixture.h"

#include "reports/orders/OrderClassCounting.h"
#include "reports/orders/OrderCounting.h"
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

QStringList joined(const OrderRows &rows)
{
    QStringList lines;
    for (const QStringList &row : rows.rows)
        lines << row.mid(1).join(u'|');
    return lines;
}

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
