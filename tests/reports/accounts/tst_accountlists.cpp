// The property-account lists built on the hand-counted batches of AccountFixture.h.

#include "AccountFixture.h"

#include "core/LibOraParams.h"
#include "reports/accounts/AccountMoney.h"
#include "reports/accounts/AccountSelection.h"
#include "reports/accounts/BatchSearch.h"
#include "reports/accounts/IndividualRegister.h"
#include "reports/accounts/NonPropertyList.h"
#include "reports/accounts/SummaryRegister.h"
#include "reports/common/ReportRun.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace reports::accounts;
using ravstat::test::Engine;

namespace {

using Builder = std::function<std::optional<AccountSheet>(const AccountSelection &)>;

// The list of the chosen batches, built inside the transaction that holds their numbers, as
// the window builds it.
std::optional<AccountSheet> printChosen(const Builder &builder, const QStringList &batches)
{
    // The transaction is opened before the batch numbers are stored and stays open while the
    // builder reads them. A failed store returns before the commit, whereas a builder that gives
    // no sheet still reaches it. scratchTable checks that no number remains in either case.
    reports::RunTransaction transaction;
    if (storeChosenBatches(batches) < 0)
        return std::nullopt;
    // The argument is only the caption of the selection and comes back in info[3] as
    // "验收批次：chosen". The batches themselves reach the builder through the stored numbers.
    auto sheet = builder(AccountSelection::chosenBatches(u"chosen"_s));
    transaction.commit();
    return sheet;
}

// Each row becomes one string with a bar between its cells, so two bars side by side in an
// expected row mean an empty cell there.
QStringList joined(const AccountSheet &sheet)
{
    QStringList rows;
    for (const QStringList &row : sheet.rows)
        rows << row.join(u'|');
    return rows;
}

QStringList column(const AccountSheet &sheet, int index)
{
    QStringList cells;
    // value() gives an empty string when a row has no such cell, so a short row shows up as a
    // failed comparison and not as an index out of range.
    for (const QStringList &row : sheet.rows)
        cells << row.value(index);
    return cells;
}

// The answer is -1 when the count itself fails, so a broken query can never pass for the empty
// table that the tests compare with 0.
int scratchRows()
{
    QueryResult result;
    g_strSQL = u"select count(*) from tj_tmp_table"_s;
    return LIB_DB_Select(g_strSQL, result) < 0 ? -1 : int(result.number(0, 2));
}

// Each constant is five neighbouring cells of a register row: title, author, publisher, ISBN and
// year. The third record has an empty ISBN, hence its double bar. The non-property list has no
// ISBN cell and writes its cells out instead.
const QString kBook1 = u"数据结构|严蔚敏|清华大学出版社|9787302147510|2011"_s;
const QString kBook2 = u"红楼梦|曹雪芹|人民文学出版社|9787020002207|1982"_s;
const QString kBook3 = u"读者|读者杂志社|读者出版集团||2025"_s;

} // namespace

// The tests that need the database build the account library anew for every data row, so the
// renamed table or a bound parameter in scratchTable cannot carry over into the stored data of the
// next row.
class tst_AccountLists final : public QObject
{
    Q_OBJECT

private slots:
    // Amounts are whole cents and the ratio is net over list with four decimals: 6400 / 8000 is
    // 0.8000, and -1482 / 1980 = -0.74848 becomes -0.7485. A list amount of zero gives 0.0000 and
    // no division.
    void money_data()
    {
        QTest::addColumn<qint64>("net");
        QTest::addColumn<qint64>("list");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << qint64(6400) << qint64(8000) << u"0.8000"_s << u"64.00"_s;
        QTest::newRow("half to even down") << qint64(1) << qint64(8) << u"0.1250"_s << u".01"_s;
        QTest::newRow("half to even up") << qint64(3) << qint64(8) << u"0.3750"_s << u".03"_s;
        QTest::newRow("no list") << qint64(500) << qint64(0) << u"0.0000"_s << u"5.00"_s;
        QTest::newRow("negative correction") << qint64(-1482) << qint64(1980) << u"-0.7485"_s << u"-14.82"_s;
    }
    void money()
    {
        QFETCH(qint64, net);
        QFETCH(qint64, list);
        QFETCH(QString, ratio);
        QFETCH(QString, shown);
        QCOMPARE(ratioText(ratio4(net, list)), ratio);
        // The pattern ".00" demands no digit before the point, so 1 cent reads ".01" while 500
        // cents read "5.00". The summary register shows .50 in the same way, but the title
        // register writes 0.50.
        QCOMPARE(centsText(net, u".00"), shown);
    }

    // Successive numbers collapse into a run shown by its two ends. A hyphen joins the ends when
    // the run is the whole text; the wide tilde joins them when other parts stand beside it, as in
    // "A00101 ～ A00102 , A00105".
    void titleNumbers_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QStringList{u"A00101"_s} << u"A00101"_s;
        QTest::newRow("run") << QStringList{u"A00101"_s, u"A00102"_s, u"A00103"_s, u"A00104"_s, u"A00105"_s}
                             << u"A00101 - A00105"_s;
        QTest::newRow("gap") << QStringList{u"A00101"_s, u"A00102"_s, u"A00105"_s} << u"A00101 ～ A00102 , A00105"_s;
        // The number is compared as a whole, so A00999 is followed by A01000 although three digits
        // change, and all three copies form one run.
        QTest::newRow("carry") << QStringList{u"A00999"_s, u"A01000"_s, u"A01001"_s} << u"A00999 - A01001"_s;
        QTest::newRow("prefix change") << QStringList{u"B0001"_s, u"C0002"_s} << u"B0001 , C0002"_s;
        // The last two digits go from 01 to 02, but 101 is not followed by 1102, so looking at the
        // tail alone would wrongly join these two.
        QTest::newRow("same tail, other middle") << QStringList{u"A00101"_s, u"A01102"_s} << u"A00101 , A01102"_s;
        QTest::newRow("width change") << QStringList{u"B099"_s, u"B100"_s, u"B1000"_s} << u"B099 ～ B100 , B1000"_s;
    }
    void titleNumbers()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, text);
        QCOMPARE(titleNumbersText(numbers, 0, numbers.size()), text);
    }

    // One row per batch by serial number; the batch without vendor stays, named by its code;
    // invoices in number order; foreign totals per currency.
    void summaryRegister_data() { ravstat::test::addEngineRows(); }
    void summaryRegister()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAccountLibrary(engine));
        // The batches are passed as B1, B3, B2 while their serial numbers are S002, S003, S001, so
        // neither the order given nor the order of batch numbers could produce the expected rows.
        const auto sheet = printChosen(PrintSummaryRegister, {u"B1"_s, u"B3"_s, u"B2"_s});
        QVERIFY(sheet);
        QCOMPARE(sheet->headings.size(), 17);
        // For B1 the list amount is 2 x 30.00 + 1 x 20.00 = 80.00, the volumes are 2 x 1 + 1 x 2 =
        // 4 and the foreign amount is 2 x 100.00 + 50.00 = 250.00. The discount is the recorded
        // one: B2 shows 0.7500 although 10.00 was paid on a list amount of .50. The last three
        // cells count the non-property items, for B1 one title, 7 volumes and 3 x 2.50 + 2.10 =
        // 9.60.
        const QStringList expected = {
            u"B2|2025-05-12|S001|P9|2025-05-12 : INV3 : ￥15.00|1|1|.50|10.00|0.7500|欧元:.00|欧元:12.3500|"
            u"B0001 , B099 ～ B100 , B1000 , C0002||2|7|12.20"_s,
            u"B1|2025-05-10|S002|新华书店|2025-05-10 : INV1 : ￥.50 ; 2025-05-11 : INV2 : ￥12.50|2|4|80.00|64.00|"
            u"0.8000|美元:250.00|美元:237.5000|A00101 ～ A00103 , A00105 , A00107 , A00999 ～ A01001|首批|1|7|9.60"_s,
            u"B3|2025-05-20|S003|新华书店||0|0|.00|-5.00|1.0000|.00|0.0000||更正|1|1|-2.00"_s,
        };
        QCOMPARE(joined(*sheet), expected);
        QCOMPARE(sheet->info[3], u"验收批次：chosen"_s);
        // M2 is ordered in both B1 and B2 but counts once, which makes 2 titles and not 3. The
        // volumes are 4 + 1 + 0 = 5.
        QCOMPARE(sheet->info[5], u"  本次统计共计：3批，2种，5册。"_s);
        // Paid is 64.00 + 10.00 - 5.00 = 69.00, so a negative correction lowers the total. Unlike
        // the ordered titles, the non-property titles are the sum of the rows, 2 + 1 + 1 = 4, with
        // M1 counted for B1 and again for B3.
        QCOMPARE(sheet->info[6], u"  码洋：80.50元， 实洋：69.00元。 外币码洋：欧元:0.00、美元:250.00， "
                                 u"外币实洋：欧元:12.35、美元:237.50。不记财产：4 种，15 册， 总价：19.80"_s);
        QCOMPARE(sheet->app, u"总括登录帐"_s);
        QCOMPARE(sheet->simplePrint, qint16(1));
    }

    // By location code, the net amount through the money rounding (5.625 to 5.62, 3.525 to
    // 3.52); an item without a record shows no title; a batch without acceptance record is
    // left out, since its discount is unknown.
    void nonPropertyList_data() { ravstat::test::addEngineRows(); }
    void nonPropertyList()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAccountLibrary(engine));
        const auto sheet = printChosen(PrintNonPropertyList, {u"B1"_s, u"B2"_s, u"B3"_s, u"B9"_s});
        QVERIFY(sheet);
        // The price is per set, so 3 sets of 2 volumes at 2.50 cost 7.50 and not 15.00. The net
        // amount applies the discount of the batch, 7.50 x 0.8 = 6.00 for B1. L9 is missing from
        // the location table and is shown by its code.
        const QStringList expected = {
            u"2025-05-13|3 * 2|红楼梦|曹雪芹|人民文学出版社|1982|7.50|5.62|总馆"_s,
            u"2025-05-13|1 * 1|||||4.70|3.52|总馆"_s,
            u"2025-05-21|1 * 1|数据结构|严蔚敏|清华大学出版社|2011|-2.00|-2.00|总馆"_s,
            u"2025-05-11|3 * 2|数据结构|严蔚敏|清华大学出版社|2011|7.50|6.00|分馆"_s,
            u"2025-05-11|1 * 1|数据结构|严蔚敏|清华大学出版社|2011|2.10|1.68|L9"_s,
        };
        QCOMPARE(joined(*sheet), expected);
        // The keys run parallel to the rows and hold the record number even where the record is
        // missing, so the blank title in the second row still has its M9.
        QCOMPARE(sheet->keys, (QStringList{u"M2"_s, u"M9"_s, u"M1"_s, u"M1"_s, u"M1"_s}));
        // The net total adds the rounded rows, 5.62 + 3.52 - 2.00 + 6.00 + 1.68 = 14.82; the
        // unrounded amounts would give 14.83 and a ratio of 0.7490. B9 adds nothing to the 15
        // volumes.
        QCOMPARE(sheet->info[6], u"本批清单共 15 册，码洋价:19.80 元， 实洋价:14.82 元,实际折扣率:0.7485"_s);
    }

    void titleRegister_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("batches"); // empty: the range
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("docType");     // "*": any
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("closing");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            // A title has one row per batch, so M1 and M2 appear twice and the closing line counts
            // 5 titles. B0001 and C0002 share a row although their net prices differ by a cent:
            // 9.38 + 9.37 = 18.75.
            QTest::addRow("%s two batches", name)
                << engine << QStringList{u"B1"_s, u"B2"_s} << QString() << QString() << QString()
                << QStringList{u"2025-05-10|A00101 - A00103|"_s + kBook1 + u"|30.00|90.00|72.00|3"_s,
                               u"2025-05-10|A00105 , A00107|"_s + kBook2 + u"|20.00|40.00|32.00|2"_s,
                               u"2025-05-10|A00999 - A01001|"_s + kBook3 + u"|10.00|30.00|24.00|3"_s,
                               u"2025-05-12|B0001 , C0002|"_s + kBook1 + u"|12.50|25.00|18.75|2"_s,
                               u"2025-05-12|B099 ～ B100 , B1000|"_s + kBook2 + u"|0.50|1.50|1.14|3"_s}
                << u"本批清单共 5 种，13 册，码洋: 186.50 元，实洋: 147.89 元。"_s;
            // A0015 sorts between the bounds but has another length; A01000 lies above.
            QTest::addRow("%s range", name)
                << engine << QStringList() << u" A00101"_s << u"A00999 "_s << u"*"_s
                << QStringList{u"2025-05-10|A00101 - A00103|"_s + kBook1 + u"|30.00|90.00|72.00|3"_s,
                               u"2025-05-10|A00105 , A00107|"_s + kBook2 + u"|20.00|40.00|32.00|2"_s,
                               u"2025-05-10|A00999|"_s + kBook3 + u"|10.00|10.00|8.00|1"_s}
                << u"本批清单共 3 种，6 册，码洋: 140.00 元，实洋: 112.00 元。"_s;
            // Bounds of five characters pass over A00101 and its neighbours, which have six. The
            // range reads the copies themselves, so A0015 is found without an acceptance record
            // and shows its in-date.
            QTest::addRow("%s range of a batch without record", name)
                << engine << QStringList() << u"A0010"_s << u"A0020"_s << u"*"_s
                << QStringList{u"2025-04-01|A0015|"_s + kBook1 + u"|5.00|5.00|4.00|1"_s}
                << u"本批清单共 1 种，1 册，码洋: 5.00 元，实洋: 4.00 元。"_s;
            // A00101 to A00107 lie within the bounds too, but their records have type 01; only
            // A00999 belongs to a record of type 11.
            QTest::addRow("%s range of one type", name)
                << engine << QStringList() << u"A00101"_s << u"A00999"_s << u"11"_s
                << QStringList{u"2025-05-10|A00999|"_s + kBook3 + u"|10.00|10.00|8.00|1"_s}
                << u"本批清单共 1 种，1 册，码洋: 10.00 元，实洋: 8.00 元。"_s;
        }
    }
    void titleRegister()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, batches);
        QFETCH(QString, docType);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, rows);
        QFETCH(QString, closing);
        QVERIFY(ravstat::test::connectAccountLibrary(engine));
        // A range stores no batch numbers and therefore needs no transaction around it. For "*"
        // the flag decides, and the code passed beside it does not narrow the result.
        const auto sheet = batches.isEmpty()
                               ? PrintIndiRegisterByTitle(AccountSelection::propertyRange(from, to, docType == u"*"_s, docType))
                               : printChosen(PrintIndiRegisterByTitle, batches);
        QVERIFY(sheet);
        QCOMPARE(joined(*sheet), rows);
        QCOMPARE(sheet->info[6], closing);
        // The two names differ in their brackets as well: full-width for the range, plain for the
        // batches. The comparison is exact, so both forms have to stay.
        QCOMPARE(sheet->app, batches.isEmpty() ? u"个别财产帐清单区间打印（按种）"_s : u"个别财产帐清单批次打印(按种)"_s);
    }

    // Nothing to print: the information message, or for a range without both bounds nothing.
    void nothingToPrint_data() { ravstat::test::addEngineRows(); }
    void nothingToPrint()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAccountLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        // B4 has an acceptance record but neither copies nor non-property items, so these two
        // lists are empty. The summary would still have a row for it, which is why that list is
        // asked for B8, a number no table holds.
        QVERIFY(!printChosen(PrintIndiRegisterByCopy, {u"B4"_s}));
        QVERIFY(!printChosen(PrintNonPropertyList, {u"B4"_s}));
        QVERIFY(!printChosen(PrintSummaryRegister, {u"B8"_s}));
        // An unknown type name reaches the list as an empty code.
        QVERIFY(!PrintIndiRegisterByTitle(AccountSelection::propertyRange(u"A00101"_s, u"A00999"_s, false, {})));
        QCOMPARE(boxes.texts(), QStringList(4, u"打印无数据！"_s));
        QVERIFY(!PrintIndiRegisterByCopy(AccountSelection::propertyRange({}, {}, true, {})));
        // A bound of blanks counts as missing, just like an empty one. The count below stays at 4,
        // so these two calls returned nothing without showing a message.
        QVERIFY(!PrintIndiRegisterByTitle(AccountSelection::propertyRange(u"A1"_s, u" "_s, true, {})));
        QCOMPARE(boxes.texts().size(), 4);
    }

    // Copies in number order over the batches; a copy of a batch without acceptance record
    // shows its in-date; the invoice numbers of the batch in number order.
    void copyRegister_data() { ravstat::test::addEngineRows(); }
    void copyRegister()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAccountLibrary(engine));
        const auto sheet = printChosen(PrintIndiRegisterByCopy, {u"B9"_s, u"B1"_s});
        QVERIFY(sheet);
        QCOMPARE(sheet->headings.size(), 17);
        QCOMPARE(sheet->rows.size(), 9);
        QCOMPARE(sheet->rows.first().join(u'|'),
                 u"2025-05-10|A00101|"_s + kBook1.section(u'|', 0, 2) + u"|9787302147510|2011|TP31/M1|30.00|24.00|2025|"
                                                                          u"v.1|总馆|可借|B1|MV1|INV1,INV2"_s);
        // The numbers sort as text: A0015 comes after A00107 and before A00999 because the fourth
        // character decides. A numeric order would put it first.
        QCOMPARE(column(*sheet, 1).mid(5),
                 (QStringList{u"A0015"_s, u"A00999"_s, u"A01000"_s, u"A01001"_s}));
        QCOMPARE(sheet->rows.at(5).first(), u"2025-04-01"_s);
        // B9 has no invoice, which leaves the last cell empty but keeps the copy in the list.
        QCOMPARE(sheet->rows.at(5).last(), QString());
        QCOMPARE(sheet->keys.at(5), u"M1"_s);
        QCOMPARE(sheet->info[6], u"本批清单共 9 本，码洋价:165.00 元， 实洋价:132.00 元,实际折扣率:0.8000"_s);

        const auto range = PrintIndiRegisterByCopy(AccountSelection::propertyRange(u"B0001"_s, u"C0002"_s, true, {}));
        QVERIFY(range);
        // The range form has one column fewer than the batch form; the invoice numbers are the
        // last column in both.
        QCOMPARE(range->headings.size(), 16);
        // B1000 has the bounds' length and sorts between them; B099 and B100 have not.
        QCOMPARE(column(*range, 1), (QStringList{u"B0001"_s, u"B1000"_s, u"C0002"_s}));
        QCOMPARE(range->rows.first().last(), u"INV3"_s);
        QCOMPARE(range->info[3], QString());
        // The net total is 9.38 + 9.37 + 0.38 = 19.13, and 19.13 / 25.50 gives 0.7502. The colon
        // before the ratio is full-width here and plain in the batch form above.
        QCOMPARE(range->info[6], u"本批清单共 3 本，码洋价:25.50 元， 实洋价:19.13 元,实际折扣率：0.7502"_s);
    }

    // Each print sees only its own numbers; a failed store is undone at once and a failed
    // build leaves neither numbers nor bound parameters behind.
    void scratchTable_data() { ravstat::test::addEngineRows(); }
    void scratchTable()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectAccountLibrary(engine));
        auto first = printChosen(PrintSummaryRegister, {u"B1"_s});
        QVERIFY(first);
        QCOMPARE(column(*first, 0), QStringList{u"B1"_s});
        auto second = printChosen(PrintSummaryRegister, {u"B3"_s});
        QVERIFY(second);
        QCOMPARE(column(*second, 0), QStringList{u"B3"_s});
        QCOMPARE(scratchRows(), 0);

        ravstat::test::BoxRecorder boxes;
        // With arg1 already bound, storing the batch numbers fails before the builder runs. The
        // test's own parameter must be removed afterwards, or the later prints would fail on it
        // too.
        QCOMPARE(LIB_ORA_BindParam(u"arg1"_s, u"X"_s, 1), 0); // a name already taken
        QVERIFY(!printChosen(PrintSummaryRegister, {u"B1"_s}));
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(LIB_ORA_ParamRemove(u"arg1"_s), 0);
        QVERIFY(!g_oraDatabase->inTransaction());
        QCOMPARE(scratchRows(), 0);

        // Without the invoice table the numbers are stored but the builder fails, which is the
        // other way out of printChosen. The message count of 2 includes the one from the failed
        // store.
        QVERIFY(ravstat::test::executeAll({u"alter table invo rename to invo_gone"_s}));
        QVERIFY(!printChosen(PrintSummaryRegister, {u"B1"_s}));
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(scratchRows(), 0);
        QVERIFY(ravstat::test::executeAll({u"alter table invo_gone rename to invo"_s}));
        const auto again = printChosen(PrintSummaryRegister, {u"B2"_s});
        QVERIFY(again);
        QCOMPARE(column(*again, 0), QStringList{u"B2"_s});
        // Binding arg1 succeeds only if the failed build left that name free. It is removed again
        // because the parameters are shared by the whole process and the next engine row would
        // meet it.
        QCOMPARE(LIB_ORA_BindParam(u"arg1"_s, u"X"_s, 1), 0);
        QCOMPARE(LIB_ORA_ParamRemove(u"arg1"_s), 0);
    }

    void batchSearch_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("classType");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<int>("invoices");
        QTest::addColumn<QString>("invoiceNo");
        QTest::addColumn<QString>("invoiceCode");
        QTest::addColumn<QStringList>("batches");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            const QDate june(2025, 6, 1);
            QTest::addRow("%s all", name) << engine << june << QString() << QString() << 0 << QString() << QString()
                                          << QStringList{u"B1"_s, u"B2"_s, u"B3"_s, u"B4"_s};
            // The end date is the very day of B3 and the fixed start date in batchSearch the day
            // of B1, so both ends belong to the period.
            QTest::addRow("%s end inclusive", name) << engine << QDate(2025, 5, 20) << QString() << QString() << 0
                                                    << QString() << QString()
                                                    << QStringList{u"B1"_s, u"B2"_s, u"B3"_s};
            QTest::addRow("%s class", name) << engine << june << u"C2"_s << QString() << 0 << QString() << QString()
                                            << QStringList{u"B3"_s, u"B4"_s};
            QTest::addRow("%s vendor", name) << engine << june << QString() << u"P1"_s << 0 << QString() << QString()
                                             << QStringList{u"B1"_s, u"B3"_s, u"B4"_s};
            QTest::addRow("%s invoiced", name) << engine << june << QString() << QString() << 1 << QString()
                                               << QString() << QStringList{u"B1"_s, u"B2"_s, u"B4"_s};
            QTest::addRow("%s not invoiced", name) << engine << june << QString() << QString() << 2 << QString()
                                                   << QString() << QStringList{u"B3"_s};
            // B1 has two invoices with code K1 and must still appear only once.
            QTest::addRow("%s code alone", name) << engine << june << QString() << QString() << 0 << QString()
                                                 << u"K1"_s << QStringList{u"B1"_s, u"B4"_s};
            QTest::addRow("%s number and code", name) << engine << june << QString() << QString() << 1 << u"INV1"_s
                                                      << u"K1"_s << QStringList{u"B1"_s};
            // The quote has to be matched as plain text: no invoice has this number, so the search
            // succeeds with an empty list.
            QTest::addRow("%s quote in the number", name) << engine << june << QString() << QString() << 0
                                                          << u"INV1' or 'a'='a"_s << QString() << QStringList();
        }
    }
    void batchSearch()
    {
        QFETCH(Engine, engine);
        QFETCH(QDate, to);
        QFETCH(QString, classType);
        QFETCH(QString, vendor);
        QFETCH(int, invoices);
        QFETCH(QString, invoiceNo);
        QFETCH(QString, invoiceCode);
        QFETCH(QStringList, batches);
        QVERIFY(ravstat::test::connectAccountLibrary(engine));
        BatchSearchConditions conditions{QDate(2025, 5, 10), to, classType, vendor, InvoiceState(invoices), invoiceNo,
                                         invoiceCode};
        const auto found = searchCheckBatches(conditions);
        QVERIFY(found);
        QStringList numbers;
        for (const FoundBatch &batch : *found)
            numbers << batch.batchNo;
        // The batches come in a different order from the summary register: B1 with serial S002
        // stands before B2 with S001.
        QCOMPARE(numbers, batches);
        // The invoice text lists both invoices of B1 even when the search asked for INV1 alone;
        // the condition selects batches and does not shorten their invoices.
        for (const FoundBatch &batch : *found) {
            if (batch.batchNo == u"B1"_s)
                QCOMPARE(batch.invoices, u"2025-05-10 : INV1 : ￥.50 ; 2025-05-11 : INV2 : ￥12.50"_s);
        }
    }
};

RAVSTAT_TEST(tst_AccountLists);
#include "tst_accountlists.moc"
