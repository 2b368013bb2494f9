// The old holdings list on the hand-counted collection of OldListFixture.h: which copies each
// condition admits, the title rows with their property-number runs, a cancelled read, and the
// in-date correction that every run makes first.

#include "OldListFixture.h"

#include "codes/basStatItems.h"
#include "reports/common/ReportRun.h"
#include "reports/holdingslists/OldHoldingsList.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace reports::holdingslists;
using ravstat::test::Engine;

namespace {

// One condition and what it must admit. set starts from default conditions and changes only what
// the case is about; name appears in the message when the case fails.
struct Case
{
    const char *name;
    std::function<void(OldListConditions &)> set;
    QString copies; // the listed property numbers, sorted
};

// Joins the shown property numbers into one text that can be compared with Case::copies. The sort
// is by character code, so the expected texts must be in that order too, with A0050 before A00500.
// An empty list gives an empty text, which equals the QString() of a case that admits nothing.
QString listedCopies(const OldList &list)
{
    QStringList copies;
    for (int r = 0; r < list.shown; ++r)
        copies << list.text(CPropNo, r);
    copies.sort();
    return copies.join(u' ');
}

// The shown rows of a column source, sorted by their first column.
QList<QStringList> cells(const std::shared_ptr<const OldList> &list, int columns)
{
    // The parentheses create one empty row per shown record, which the loop then fills column by
    // column.
    QList<QStringList> rows(list->shown);
    QString text;
    // Columns count from 1, while the strings of a finished row count from 0: column 2 is
    // row.at(1).
    for (int col = 1; col <= columns; ++col) {
        const auto source = oldListColumn(list, col);
        for (int r = 0; r < source->size(); ++r) {
            // The source writes into the same text each time, and the row keeps its own copy.
            source->text(r, text);
            rows[r] << text;
        }
    }
    // Rows compare string by string, so equal first columns fall back on the next one. In copyRow
    // three copies share record and call column, and the property number decides.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The fifteen copies of the collection in the order listedCopies gives them.
const QString all = u"A0050 A00500 P001001 P005002 P009003 P010998 P010999 P011000 P012001 P012002 P012003 P012101 "
                    u"P012103 P020001 Q9"_s;

} // namespace

class tst_OldHoldingsList final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no test depends on a
    // setup made by another.
    void init() { InitItemStatus(); }

    void copies_data() { ravstat::test::addEngineRows(); }
    void copies()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOldListLibrary(engine));
        // The cases share one connection, as reading changes none of the copies they count. Each
        // starts from fresh conditions, so no range carries over from the case before.
        for (const Case &one : cases()) {
            OldListConditions c;
            c.mode = OldListMode::ByCopy;
            one.set(c);
            OldList list;
            QCOMPARE(readOldList(c, list), OldListRead::Done);
            const QString listed = listedCopies(list);
            QVERIFY2(listed == one.copies, qPrintable(u"%1: %2"_s.arg(QLatin1StringView(one.name), listed)));
        }
    }

    // Every column of a copy row, and the totals with prices shown to the cent.
    void copyRow_data() { ravstat::test::addEngineRows(); }
    void copyRow()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOldListLibrary(engine));
        OldListConditions c;
        c.mode = OldListMode::ByCopy;
        // Both ends are included, so a range from a number to itself admits that one record.
        c.marc = {true, u"0000000001"_s, u"0000000001"_s};
        auto list = std::make_shared<OldList>();
        QCOMPARE(readOldList(c, *list), OldListRead::Done);
        // After the sort the first row is P012001. The price keeps its two decimals here, while a
        // title row shows the sum as 31.
        QCOMPARE(cells(list, 18).first(),
                 (QStringList{u"0000000001"_s, u"C1"_s, u"P012001"_s, u"BP012001"_s, u"红楼梦"_s, u"作者1"_s,
                              u"出版社1"_s, u"2001"_s, u"ISBN1"_s, u"2025-第1期"_s, u"10.50"_s, u"中文书库"_s,
                              u"印刷型"_s, u"已编"_s, u"0009"_s, u"2025-03-01"_s, u"RP012001"_s, u"可借"_s}));
        // The three copies of record 1 together.
        QCOMPARE(oldListTotals(*list), u"总计:(册)3 (价)31.00"_s);
    }

    // One row per record: runs of property numbers only where they are consecutive under one
    // prefix, a flag without a word shown as it is, and the copies limited as the rows are.
    void titles_data() { ravstat::test::addEngineRows(); }
    void titles()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOldListLibrary(engine));
        // The same collection twice, unrestricted and then limited to copies in the library. The
        // limit must change the counts, the prices and the property numbers of a title alike, not
        // just decide whether the title appears. The mode is left at its default, which lists
        // titles.
        for (const bool inLibrary : {false, true}) {
        OldListConditions c;
        if (inLibrary)
            c.bookState = BookState::InLibrary;
        auto list = std::make_shared<OldList>();
        QCOMPARE(readOldList(c, *list), OldListRead::Done);
        const QList<QStringList> rows = cells(list, 12);
        // Builds the twelve columns of a title row. Several fixture fields contain the record's
        // digit, so n = 1 gives 0000000001, C1, 作者1, 出版社1, 2001, ISBN1 and 0001; the arguments
        // supply the rest.
        const auto row = [](const QString &n, const QString &runs, const QString &title, const QString &copies,
                            const QString &price, const QString &flag) {
            return QStringList{u"000000000"_s + n, runs, u"C"_s + n, title, u"作者"_s + n, u"出版社"_s + n,
                               u"200"_s + n, u"ISBN"_s + n, copies, price, flag, u"000"_s + n};
        };
        if (!inLibrary) {
            // P010998 to P011000 is a run although the digits carry over, while P012101 and
            // P012103 are listed one by one because P012102 is absent. A0050 and A00500 differ in
            // width and cannot form a run.
            QCOMPARE(rows, (QList<QStringList>{
                               row(u"1"_s, u"P012001 - P012003"_s, u"红楼梦"_s, u"3"_s, u"31"_s, u"已编"_s),
                               row(u"2"_s, u"P012101 , P012103"_s, u"围城"_s, u"2"_s, u"40"_s, u"待订"_s),
                               row(u"3"_s, u"P010998 - P011000"_s, u"The Art"_s, u"3"_s, u"15"_s, u"审校"_s),
                               row(u"4"_s, u"Q9"_s, u"家"_s, u"1"_s, u"30"_s, u"5"_s),
                               row(u"5"_s, u"P001001 , P005002 , P009003"_s, u"春"_s, u"3"_s, u"21"_s, u"待订"_s),
                               row(u"6"_s, u"A0050 , A00500"_s, u"秋"_s, u"2"_s, u"24"_s, u"订购"_s),
                               row(u"7"_s, u"P020001"_s, u"雾"_s, u"1"_s, u"0"_s, u"待编"_s)}));
            // The sums of the rows above: 3+2+3+1+3+2+1 = 15 copies and 31+40+15+30+21+24+0 = 161.
            QCOMPARE(oldListTotals(*list), u"总计:(种)7(册)15 (价)161.00"_s);
        } else {
            // lost (38) and 33 are out, 3C and 17 stay
            QCOMPARE(rows, (QList<QStringList>{
                               row(u"1"_s, u"P012001 - P012003"_s, u"红楼梦"_s, u"3"_s, u"31"_s, u"已编"_s),
                               row(u"2"_s, u"P012101"_s, u"围城"_s, u"1"_s, u"20"_s, u"待订"_s),
                               row(u"3"_s, u"P010998 - P010999"_s, u"The Art"_s, u"2"_s, u"10"_s, u"审校"_s),
                               row(u"4"_s, u"Q9"_s, u"家"_s, u"1"_s, u"30"_s, u"5"_s),
                               row(u"5"_s, u"P001001 , P005002 , P009003"_s, u"春"_s, u"3"_s, u"21"_s, u"待订"_s),
                               row(u"6"_s, u"A00500"_s, u"秋"_s, u"1"_s, u"12"_s, u"订购"_s),
                               row(u"7"_s, u"P020001"_s, u"雾"_s, u"1"_s, u"0"_s, u"待编"_s)}));
            // Every title keeps a copy, so there are still seven; three copies are gone, and with
            // them 20+5+12 = 37 of the price.
            QCOMPARE(oldListTotals(*list), u"总计:(种)7(册)12 (价)124.00"_s);
        }
        }
    }

    // What can be told from the two ends, the number of copies and the number of forms alone. An
    // empty result means that this is not enough and the property numbers have to be read one by
    // one.
    void quickRuns_data()
    {
        QTest::addColumn<QString>("lowest");
        QTest::addColumn<QString>("highest");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("forms");
        QTest::addColumn<QString>("run");
        // From 1 to 3 in the last digits is three numbers, and there are three copies, so none can
        // be absent.
        QTest::newRow("consecutive") << u"P012001"_s << u"P012003"_s << 3 << 1 << u"P012001 - P012003"_s;
        // The same ends with two copies: one number between them is missing.
        QTest::newRow("gap") << u"P012001"_s << u"P012003"_s << 2 << 1 << QString();
        // The last digits 001 and 003 would suit three copies, but as whole numbers the ends are
        // 1001 and 9003, far too wide apart.
        QTest::newRow("last digits alike") << u"P001001"_s << u"P009003"_s << 3 << 1 << QString();
        QTest::newRow("two prefixes") << u"A001"_s << u"B003"_s << 3 << 1 << QString();
        // The digits are four and five characters long, so the ends are not of one form.
        QTest::newRow("two widths") << u"A0050"_s << u"A00500"_s << 2 << 1 << QString();
        // Three numbers from 10998 to 11000 and three copies would make a run; the second form is
        // the sole sign that one copy is numbered differently.
        QTest::newRow("ends alike, a member of another form") << u"P010998"_s << u"P011000"_s << 3 << 2 << QString();
        QTest::newRow("no digits") << u"ABC"_s << u"ABD"_s << 2 << 1 << QString();
        // A single copy is shown as its number alone, without a dash.
        QTest::newRow("one copy") << u"Q9"_s << u"Q9"_s << 1 << 1 << u"Q9"_s;
    }
    void quickRuns()
    {
        QFETCH(QString, lowest);
        QFETCH(QString, highest);
        QFETCH(int, count);
        QFETCH(int, forms);
        QFETCH(QString, run);
        QCOMPARE(quickPropertyRun(lowest, highest, count, forms), run);
    }

    // Numbers between the ends that differ from them in width or in prefix break the run that
    // the ends and the count alone would give.
    void membersBreakARun_data() { ravstat::test::addEngineRows(); }
    void membersBreakARun()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOldListLibrary(engine));
        QStringList sql;
        // Each title has three copies and ends that are three numbers wide, so ends and count
        // agree with a run. R01100 is a digit short and S0109A9 has a letter among its digits, so
        // those two titles must be listed one by one. The third has no prefix and is a true run.
        const std::pair<int, QStringList> titles[] = {{8, {u"R010998"_s, u"R01100"_s, u"R011000"_s}},
                                                      {9, {u"S010998"_s, u"S0109A9"_s, u"S011000"_s}},
                                                      {10, {u"010998"_s, u"010999"_s, u"011000"_s}}};
        for (const auto &[record, numbers] : titles) {
            // Width 10, base 10, filled with zeros: 8 becomes 0000000008 and 10 becomes
            // 0000000010.
            const QString recNo = u"%1"_s.arg(record, 10, 10, QChar(u'0'));
            sql << u"insert into marc (marc_rec_no, doc_type_code, marc_use_flag, m_title) values ('%1', '01', '3', 'T')"_s
                       .arg(recNo);
            // One call of arg with both values fills %1 in both places, so the barcode is the
            // property number with a B before it.
            for (const QString &number : numbers)
                sql << u"insert into indi_acct (prop_no, marc_rec_no, bar_code, price, dis_location, book_stat_code) "
                       u"values ('%1', '%2', 'B%1', 1, 'ZW01', '41')"_s.arg(number, recNo);
        }
        QVERIFY(ravstat::test::executeAll(sql));
        OldListConditions c;
        // Restricts the list to the three new records and leaves out the seven of the fixture.
        c.marc = {true, u"0000000008"_s, u"0000000010"_s};
        auto list = std::make_shared<OldList>();
        QCOMPARE(readOldList(c, *list), OldListRead::Done);
        QStringList runs;
        // The rows are sorted by record number, so the runs come in the order of the titles above.
        for (const QStringList &row : cells(list, 2))
            runs << row.at(1);
        QCOMPARE(runs, (QStringList{u"R010998 , R01100 , R011000"_s, u"S010998 , S0109A9 , S011000"_s,
                                    u"010998 - 011000"_s}));
    }

    // The ranges are checked without a library. An open end is refused silently, and ends of
    // different length are refused with a message.
    void refusals()
    {
        OldListConditions c;
        QCOMPARE(checkRanges(c), OldListRefusal::None);
        c.marc = {true, u"0000000001"_s, QString()};
        QCOMPARE(checkRanges(c), OldListRefusal::Silent);
        // Each range is cleared before the next is tried, or the refusal of the earlier one would
        // be returned again.
        c.marc = {};
        // Four characters against five.
        c.prop = {true, u"A100"_s, u"A2000"_s};
        QCOMPARE(checkRanges(c), OldListRefusal::PropLength);
        QCOMPARE(refusalMessage(OldListRefusal::PropLength), u"E财产号的起、止长度需要保持一致！"_s);
        c.prop = {};
        c.barCode = {true, u"B1"_s, u"B22"_s};
        QCOMPARE(checkRanges(c), OldListRefusal::BarLength);
        // The lengths differ here too, 0 against 3, yet the answer is Silent: an empty end is
        // looked at before the lengths.
        c.barCode = {true, QString(), u"B22"_s};
        QCOMPARE(checkRanges(c), OldListRefusal::Silent);
    }

    // A stop while the runs are folded keeps the leading rows that are whole.
    void cancelled_data() { ravstat::test::addEngineRows(); }
    void cancelled()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOldListLibrary(engine));
        OldListConditions c;
        OldList list;
        // stopped at the first ask once the rows have come: before the first folded batch
        const OldListRead read = readOldList(c, list, [&list](int) { return list.fetched() == 0; });
        QCOMPARE(read, OldListRead::Cancelled);
        QVERIFY(!list.complete);
        // The seven title rows had been fetched; the stop limits how many are shown, not how many
        // came.
        QCOMPARE(list.fetched(), 7);
        QVERIFY(list.shown < 7);
        // A shown row must have its property numbers in place, because complete is false and
        // nothing will fill them later.
        for (int r = 0; r < list.shown; ++r)
            QVERIFY(!list.runs.at(r).isEmpty());
        // the first row left out is one whose numbers had to be folded
        QVERIFY(quickPropertyRun(list.text(TLowest, list.shown), list.text(THighest, list.shown),
                                 qint64(list.number(TCopies, list.shown)), qint64(list.number(TForms, list.shown)))
                    .isEmpty());

        OldList none;
        // Refusing from the first question leaves nothing to show.
        QCOMPARE(readOldList(c, none, [](int) { return false; }), OldListRead::Cancelled);
        QCOMPARE(none.shown, 0);
    }

    // The first rows are handed over while the rest is read: the same rows the whole list
    // begins with; by title only those whose property numbers need no folding.
    void firstRows_data() { ravstat::test::addEngineRows(); }
    void firstRows()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOldListLibrary(engine));
        // Adds copies until the list has 502, so that it is longer than the part handed over
        // early.
        QVERIFY(ravstat::test::executeAll(ravstat::test::oldListLongRows()));
        OldListConditions c;
        c.mode = OldListMode::ByCopy;
        std::shared_ptr<const OldList> first;
        OldList list;
        // The empty third argument means that nobody can stop the reading; the last one receives
        // the early rows.
        QCOMPARE(readOldList(c, list, {}, [&first](std::shared_ptr<const OldList> rows) { first = std::move(rows); }),
                 OldListRead::Done);
        QVERIFY(first);
        QCOMPARE(first->shown, FirstRowsShown);
        QCOMPARE(list.shown, 502);
        // The order must not change between the early part and the whole list, or rows would move
        // under the reader.
        for (int r = 0; r < first->shown; ++r)
            QCOMPARE(first->text(CPropNo, r), list.text(CPropNo, r));

        // seven titles come in fewer rows than are handed over early: nothing early
        c.mode = OldListMode::ByTitle;
        // Without this the pointer from the copy list would look like an early delivery of titles.
        first.reset();
        QCOMPARE(readOldList(c, list, {}, [&first](std::shared_ptr<const OldList> rows) { first = std::move(rows); }),
                 OldListRead::Done);
        QVERIFY(!first);
    }

    // The item records take the accession records' in-dates where both have one and they
    // differ; the changed copies are logged.
    void inDates_data() { ravstat::test::addEngineRows(); }
    void inDates()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectOldListLibrary(engine));
        ravstat::test::LogFolder log;
        // The result is a status, not a count: it is 0 although this call changes one copy.
        QCOMPARE(reports::correctItemInDates(), 0);
        QueryResult items;
        QCOMPARE(LIB_DB_Select(u"select prop_no, in_date from item order by prop_no"_s, items), 0);
        QStringList dates;
        for (int r = 2; r < items.recordCount() + 2; ++r)
            dates << items.text(0, r) + u'=' + items.text(1, r);
        // P012001 takes the date of its accession record. P012002 stays without a date, since a
        // missing one is not filled in.
        QCOMPARE(dates, (QStringList{u"P012001=2025-03-01"_s, u"P012002="_s, u"P012003=2025-03-02"_s,
                                     u"P020001=2025-06-01"_s}));
        QCOMPARE(log.texts(), QStringList{u"item.in_date P012001: 2025-02-28 -> 2025-03-01"_s});
        // nothing left to change: nothing written, nothing logged
        QCOMPARE(reports::correctItemInDates(), 0);
        // A second run finds the dates equal and adds no line to the log.
        QCOMPARE(log.texts().size(), 1);
    }

private:
    // Built once, on the first call, and then shared by the rows for each engine. The lambdas
    // capture nothing, so they stay valid for as long as the list does.
    static const QList<Case> &cases()
    {
        // A0001 to A0100 admits A0050 but not A00500, which lies between the ends as text but is
        // longer. The start date is included, as P012001 came in on 2025-03-01. A picked location
        // that no copy has, GONE, adds nothing and does no harm. The apostrophe must reach the
        // query as part of the value: the read still ends as Done, with no copies.
        static const QList<Case> list{
            {"everything", [](OldListConditions &) {}, all},
            {"property range of one length",
             [](OldListConditions &c) { c.prop = {true, u"A0001"_s, u"A0100"_s}; }, u"A0050"_s},
            {"barcode range", [](OldListConditions &c) { c.barCode = {true, u"BP012001"_s, u"BP012003"_s}; },
             u"P012001 P012002 P012003"_s},
            {"record range",
             [](OldListConditions &c) { c.marc = {true, u"0000000002"_s, u"0000000003"_s}; },
             u"P010998 P010999 P011000 P012101 P012103"_s},
            {"in-dates", [](OldListConditions &c) { c.inDate = {true, u"2025-03-01"_s, u"2025-03-05"_s}; },
             u"P012001 P012002 P012003 P012101 P012103"_s},
            {"in the library", [](OldListConditions &c) { c.bookState = BookState::InLibrary; },
             u"A00500 P001001 P005002 P009003 P010998 P010999 P012001 P012002 P012003 P012101 P020001 Q9"_s},
            {"lost copies",
             [](OldListConditions &c) { c.bookState = BookState::One, c.bookStateCode = u"38"_s; },
             u"A0050 P012103"_s},
            {"document type", [](OldListConditions &c) { c.docType = u"02"_s; },
             u"P001001 P005002 P009003 P010998 P010999 P011000"_s},
            {"one location", [](OldListConditions &c) { c.location = CodeChoice::one(u"XW01"_s, u"外文书库"_s); },
             u"P012003 Q9"_s},
            {"picked locations",
             [](OldListConditions &c) { c.location = CodeChoice::many(u"'XW01','GONE'"_s, u"外文书库,旧库"_s); },
             u"P012003 Q9"_s},
            {"a value with an apostrophe", [](OldListConditions &c) { c.docType = u"0'1"_s; }, QString()},
        };
        return list;
    }
};

RAVSTAT_TEST(tst_OldHoldingsList);
#include "tst_oldholdingslist.moc"
