// The holdings statistics counted on the hand-counted collection of HoldingsFixture.h.

#include "HoldingsFixture.h"

#include "reports/holdings/AssetCardCounting.h"
#include "reports/holdings/HoldingsCond.h"
#include "reports/holdings/HoldingsCounting.h"
#include "reports/holdings/ItemStatusCounting.h"
#include "reports/holdings/TransferCounting.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::holdings;
using ravstat::test::Engine;

namespace {

// Joins titles, copies, price and real price into one string, so a single comparison checks all
// four. Whole sums print without decimals: 33.0 becomes "33", and copies with no price add up to
// "0".
QString figures(const HoldingsFigures &f)
{
    return u"%1 %2 %3 %4"_s.arg(f.titles).arg(f.copies).arg(f.price).arg(f.realPrice);
}

// The widest settings, which the tests then narrow one field at a time. With them the condition
// text is empty, so all eight copies of the fixture are counted.
HoldingsSettings anyCopy()
{
    HoldingsSettings s;
    s.anyIntake = true;
    s.languageName = u"[全部]"_s;
    return s;
}

// Takes the settings by value because BuildHoldingsCond writes the normalised property numbers
// back into its argument, and the caller's copy should stay as typed. A refusal comes back as the
// word "refused", which no expected condition matches.
QString condition(HoldingsSettings s, CondForm form = CondForm::ByLocation, Grouping g = Grouping::Location)
{
    const auto cond = BuildHoldingsCond(s, form, g);
    return cond ? cond->full : u"refused"_s;
}

// One line per group in the order the count returned them, then the total, so the comparison
// checks order as well as figures. A group with an empty code starts with ": ", as the copies
// without a location do.
QStringList groupLines(const GroupCount &count)
{
    QStringList lines;
    for (const GroupRow &row : count.rows)
        lines << row.code + u": "_s + figures(row.figures);
    lines << u"total: "_s + figures(count.total);
    return lines;
}

} // namespace

// Expected figures are worked out by hand from the eight copies listed in HoldingsFixture.h. Each
// test that counts in the database calls connectHoldingsLibrary itself before adding rows or
// dropping a table. A change to the fixture's copies, prices or dates means recounting the numbers
// here.
class tst_HoldingsCounting final : public QObject
{
    Q_OBJECT

private slots:
    // The condition step: refusals, and which terms reach the condition and the detail lists.
    void conditionStep()
    {
        // Counts the message boxes from here on, so the test can tell a refusal that informs the
        // user from a silent one.
        ravstat::test::BoxRecorder boxes;
        HoldingsSettings s = anyCopy();
        s.limitProp = true;
        s.propFrom = u" a0001 "_s;
        s.propTo = u"A0100"_s;
        auto cond = BuildHoldingsCond(s, CondForm::ByLocation, Grouping::Location);
        QVERIFY(cond);
        // The step trims and upper-cases the number in the settings themselves: " a0001 " is now
        // "A0001", and the condition below uses that form.
        QCOMPARE(s.propFrom, u"A0001"_s);
        // Text order alone is not enough for a range of numbers: "A01" sorts between "A0001" and
        // "A0100". The length term, taken from the five characters of the bounds, keeps it out.
        QCOMPARE(cond->full, u" AND prop_no >= 'A0001' AND substr(prop_no,1,5) <='A0100' AND length(indi_acct.prop_no)=5"_s);

        // "A100" has four characters and "A0001" five. Since the range works on one common length,
        // bounds of different lengths are refused, this time with a message.
        s.propTo = u"A100"_s;
        Refusal why = Refusal::None;
        QVERIFY(!BuildHoldingsCond(s, CondForm::ByLocation, Grouping::Location, &why));
        QCOMPARE(why, Refusal::PropertyLength);
        QCOMPARE(boxes.boxes().size(), 1);
        s.propTo.clear();
        QVERIFY(!BuildHoldingsCond(s, CondForm::ByLocation, Grouping::Location, &why));
        QCOMPARE(why, Refusal::EmptyProperty);
        QCOMPARE(boxes.boxes().size(), 1); // refused without a message
        s.limitProp = false; // the texts stay, the term goes
        QCOMPARE(condition(s), QString());

        // A limit switched on with nothing chosen is refused instead of being read as "no limit".
        s.limitLocations = true;
        QVERIFY(!BuildHoldingsCond(s, CondForm::ByLocation, Grouping::Location, &why));
        QCOMPARE(why, Refusal::EmptyList);
        s.locationCodes = {u"ZW01"_s};
        s.locationNames = {u"中文书库"_s};
        s.limitDocTypes = true;
        s.docTypeCodes = {u"M"_s, u"J"_s};
        s.docTypeNames = {u"图书"_s, u"期刊"_s};
        // With both intake flags off, the condition asks for copies without an acceptance batch,
        // hence "chk_batch_no is null".
        s.anyIntake = false;
        s.newIntake = false;
        // When grouping by document type with a location limit, sqlCond carries both the type and
        // the location term, while docType and locType hold the same codes as quoted lists.
        cond = BuildHoldingsCond(s, CondForm::ByLocation, Grouping::DocType);
        QCOMPARE(cond->sqlCond, u" AND indi_acct.chk_batch_no is null And marc.doc_type_code IN ('M','J')"
                                u" And indi_acct.dis_location IN ('ZW01')"_s);
        QCOMPARE(cond->docType, u"'M','J'"_s);
        QCOMPARE(cond->locType, u"'ZW01'"_s);
        s.limitLocations = false;
        // Without the location limit, sqlCond keeps only the intake term. The document type term
        // leaves it too, although limitDocTypes is still on.
        cond = BuildHoldingsCond(s, CondForm::ByLocation, Grouping::DocType);
        QCOMPARE(cond->sqlCond, u" AND indi_acct.chk_batch_no is null"_s);
        // In the class form sqlCond and the full condition are the same text, and docType holds
        // the display names instead of quoted codes. With no location limit, locName reads "all
        // locations".
        cond = BuildHoldingsCond(s, CondForm::ByClass, Grouping::Location);
        QCOMPARE(cond->sqlCond, cond->full);
        QCOMPARE(cond->docType, u"图书,期刊"_s);
        QCOMPARE(cond->locName, u"所有馆藏地"_s);
    }

    // By location and by document type, with the distinct-title total.
    void byGroup_data()
    {
        // The settings column is a case number that byGroup() turns into real settings: 0 leaves
        // every copy in, 1 limits the property numbers, 2 combines intake, dates and library
        // status. Each case runs once per available engine.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("settings");
        QTest::addColumn<QStringList>("expected");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = engine == Engine::Sqlite ? "sqlite" : "postgres";
            QTest::addRow("%s: every copy by location", name)
                << engine << 0
                << QStringList{u"XW01: 2 2 22 0"_s, u"ZW01: 4 5 68 33"_s, u": 1 1 0 0"_s, u"total: 5 8 90 33"_s};
            // A01 sorts between A0001 and A0100 but has three characters.
            QTest::addRow("%s: property numbers of five characters", name)
                << engine << 1
                << QStringList{u"XW01: 2 2 22 0"_s, u"ZW01: 4 4 63 33"_s, u": 1 1 0 0"_s, u"total: 5 7 85 33"_s};
            // Leaves A0001, A0003, A0005 and A0007 as M (10 + 20 + 0 + 3 = 33) and A01 as J. A0004
            // has no batch, A0002 has status 38, and A0006 has both a February date and status 3C.
            QTest::addRow("%s: new intake by document type, in March, in the library", name)
                << engine << 2 << QStringList{u"J: 1 1 5 0"_s, u"M: 4 4 33 8"_s, u"total: 5 5 38 8"_s};
        }
    }
    void byGroup()
    {
        QFETCH(Engine, engine);
        QFETCH(int, settings);
        QFETCH(QStringList, expected);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        HoldingsSettings s = anyCopy();
        Grouping grouping = Grouping::Location;
        if (settings == 1) {
            s.limitProp = true;
            s.propFrom = u"a0001"_s;
            s.propTo = u"A0100"_s;
        } else if (settings == 2) {
            // Only anyIntake is cleared. newIntake keeps its default, which selects copies that
            // have an acceptance batch, so A0004 drops out.
            s.anyIntake = false;
            s.limitDates = true;
            s.dateFrom = u"2025-03-01"_s;
            s.dateTo = u"2025-03-31"_s;
            s.inLibraryOnly = true;
            grouping = Grouping::DocType;
        }
        GroupCount count;
        QCOMPARE(countByGroup(condition(s, CondForm::ByLocation, grouping), grouping, count), Outcome::Counted);
        // The title total is counted anew, not added up from the groups. In case 0 the groups show
        // 2 + 4 + 1 = 7 titles but the total is 5, because R1 and R4 each have copies in two
        // groups. Copies and prices do add up.
        QCOMPARE(groupLines(count), expected);
        QVERIFY(count.hasTitleTotal);
    }

    // By class: a call number shared by two records counts each copy once, copies in no class
    // only in the total, so the shares need not add up to one; a class holds every copy of its
    // call numbers, whichever record lists them.
    void byClass_data() { ravstat::test::addEngineRows(); }
    void byClass()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        const reports::TemplateSets sets = ravstat::test::holdingsTemplate();
        QCOMPARE(sets.classCount(), 3);
        ClassCount count;
        QCOMPARE(countByClass(condition(anyCopy(), CondForm::ByClass), sets, count), Outcome::Counted);
        QCOMPARE(count.classes.size(), 3);
        // Both R1 and R2 list I242/1. Joining copies to that list by call number alone would give
        // each of the three copies twice; the expected 3 copies and 10 + 10 + 20 = 40 show each
        // one taken once.
        QCOMPARE(figures(count.classes[0]), u"2 3 40 8"_s);
        QCOMPARE(figures(count.classes[1]), u"1 2 35 25"_s);
        QCOMPARE(figures(count.classes[2]), u"0 0 0 0"_s);
        // A0005 and A0006, both of R4, have no call number and are kept apart from the classes.
        // A0007 has one, O1/1, that no class covers, so it appears only in the total.
        QCOMPARE(figures(count.noCallNo), u"1 2 12 0"_s);
        QCOMPARE(figures(count.total), u"5 8 90 33"_s);
        // 3/8 + 2/8 + 2/8 = 7/8; the missing eighth is A0007.
        QCOMPARE(shareOf(count.classes[0].copies, count.total.copies) + shareOf(count.classes[1].copies, count.total.copies)
                     + shareOf(count.noCallNo.copies, count.total.copies),
                 7.0 / 8.0);
        // A total of zero gives a share of 0 instead of a division by zero.
        QCOMPARE(shareOf(count.classes[2].price, 0), 0.0);

        // A copy whose call number only another record lists counts in that number's class.
        QVERIFY(ravstat::test::executeAll({u"insert into indi_acct (prop_no, marc_rec_no, call_no, price, real_price, "
                                           u"in_date, dis_location, book_stat_code) values "
                                           u"('A0008', 'R5', 'TP312/1', 4, 1, '2025-03-07', 'ZW01', '41')"_s}));
        // The same count object is filled again. Class 01 still shows 3 copies below, so a run
        // replaces the earlier figures and does not add to them.
        QCOMPARE(countByClass(condition(anyCopy(), CondForm::ByClass), sets, count), Outcome::Counted);
        // A0008 belongs to R5, which lists only O1/1, yet its own call number TP312/1 decides the
        // class. Titles rise from 1 to 2, copies from 2 to 3, price from 35 to 39 and real price
        // from 25 to 26.
        QCOMPARE(figures(count.classes[1]), u"2 3 39 26"_s);
        QCOMPARE(figures(count.classes[0]), u"2 3 40 8"_s);

        ravstat::test::BoxRecorder boxes;
        // A template without classes fails the run and shows one message; it does not count as an
        // empty result.
        QCOMPARE(countByClass(QString(), reports::TemplateSets{}, count), Outcome::Failed);
        QCOMPARE(boxes.boxes().size(), 1);
    }

    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty piece") << QString() << 0.0;
        QTest::newRow("decimals") << u"12.50"_s << 12.5;
        QTest::newRow("number then text") << u"3abc"_s << 3.0;
        QTest::newRow("no number") << u"abc"_s << 0.0;
    }
    // Reads the number at the start of a text and ignores what follows, so "3abc" gives 3. Text
    // without a leading number gives 0, not an error.
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(leadingNumber(text), value);
    }

    // The status columns in code order; the cross table has a row of its own, last, for the
    // copies without a location.
    void itemStatus_data() { ravstat::test::addEngineRows(); }
    void itemStatus()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        StatusConditions c;
        c.limitDates = false;
        QList<StatusColumn> columns;
        QCOMPARE(countByStatus(c, columns), Outcome::Counted);
        QStringList lines;
        for (const StatusColumn &col : columns)
            lines << u"%1 %2 %3"_s.arg(col.code).arg(col.copies).arg(col.price);
        // Codes sort as text, so "38" comes before "3C". Status 41 holds A0001, A0003, A01 and
        // A0007: 10 + 20 + 5 + 3 = 38. The unpriced copy of status 42 still counts, with a price
        // of 0.
        QCOMPARE(lines, (QStringList{u"38 1 10"_s, u"3C 1 12"_s, u"41 4 38"_s, u"42 1 0"_s, u"43 1 30"_s}));

        c.limitDates = true;
        c.dateFrom = u"2025-03-01"_s;
        c.dateTo = u"2025-03-03"_s;
        c.locationCode = u"ZW01"_s;
        QCOMPARE(countByStatus(c, columns), Outcome::Counted);
        // In ZW01 up to 3 March there are A0001, A0003 and A01 with status 41 and A0004 with 43. A
        // status without copies in the selection gets no column.
        QCOMPARE(columns.size(), 2);
        QCOMPARE(columns[0].copies + columns[1].copies, 4.0);
        c.dateFrom = u"2026-01-01"_s;
        c.dateTo = u"2026-01-31"_s;
        QCOMPARE(countByStatus(c, columns), Outcome::Empty);

        c.limitDates = false;
        StatusTable table;
        // locationCode is still "ZW01" from above, but the cross table lists XW01 and the blank
        // location as well: this count does not apply the location choice.
        QCOMPARE(countStatusByLocation(c, table), Outcome::Counted);
        QCOMPARE(table.statuses, (QStringList{u"38"_s, u"3C"_s, u"41"_s, u"42"_s, u"43"_s}));
        QCOMPARE(table.locations, (QStringList{u"XW01"_s, u"ZW01"_s, QString()}));
        QCOMPARE(table.cells[0][0].section(u'/', 0, 0), u"1"_s);
        QCOMPARE(table.cells[0][0].section(u'/', 1).toDouble(), 10.0);
        QCOMPARE(table.cells[1][2].section(u'/', 1).toDouble(), 38.0);
        QCOMPARE(table.cells[1][2].section(u'/', 0, 0), u"4"_s);
        // A cell without copies is an empty string, whereas a cell with copies but no price is
        // "1/", as in the last row.
        QCOMPARE(table.cells[0][3], QString());
        QCOMPARE(table.cells[1][3], QString());
        QCOMPARE(table.cells[2], (QStringList{{}, {}, {}, u"1/"_s, {}}));
    }

    // The copies without a location (NULL, '' or blanks) make one row, whose cells add up the
    // groups the engine keeps apart, so that both modes count the same copies; a period with
    // only such copies still has its row.
    void statusWithoutLocation_data() { ravstat::test::addEngineRows(); }
    void statusWithoutLocation()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        QStringList sql;
        // Each line gives number, location, price and status. The location and price are SQL text
        // with their own quotes, so that null goes in as NULL and not as the word.
        for (const QString &line : {u"N01|''|4.5|41"_s, u"N02|null|2|41"_s, u"N03|'  '|null|38"_s, u"N04|''|1.25|42"_s})
        {
            const QStringList f = line.split(u'|');
            sql << u"insert into indi_acct (prop_no, marc_rec_no, price, in_date, dis_location, book_stat_code) "
                   u"values ('%1', 'R1', %3, '2025-04-01', %2, '%4')"_s.arg(f[0], f[1], f[2], f[3]);
        }
        QVERIFY(ravstat::test::executeAll(sql));
        StatusConditions c;
        c.limitDates = false;
        StatusTable table;
        QCOMPARE(countStatusByLocation(c, table), Outcome::Counted);
        QCOMPARE(table.statuses, (QStringList{u"38"_s, u"3C"_s, u"41"_s, u"42"_s, u"43"_s}));
        QCOMPARE(table.locations, (QStringList{u"XW01"_s, u"ZW01"_s, QString()}));
        QCOMPARE(table.cells[0], (QStringList{u"1/10"_s, u"1/12"_s, {}, {}, {}}));
        QCOMPARE(table.cells[1], (QStringList{{}, {}, u"4/38"_s, {}, u"1/30"_s}));
        // The row merges the three kinds of missing location. Status 41 has N01 and N02, 4.5 + 2 =
        // 6.5; status 42 has N04 and the fixture's unpriced A0005, so 2 copies at 1.25; status 38
        // has only N03, without a price.
        QCOMPARE(table.cells[2], (QStringList{u"1/"_s, {}, u"2/6.5"_s, u"2/1.25"_s, {}}));

        // Column by column, the table holds the copies and prices of the status mode.
        QList<StatusColumn> columns;
        QCOMPARE(countByStatus(c, columns), Outcome::Counted);
        QCOMPARE(columns.size(), table.statuses.size());
        for (qsizetype k = 0; k < columns.size(); ++k) {
            double copies = 0;
            double price = 0;
            for (const QStringList &cells : std::as_const(table.cells)) {
                // Empty cells and a missing price after "/" convert to 0, so they need no special
                // case in the sums.
                copies += cells[k].section(u'/', 0, 0).toDouble();
                price += cells[k].section(u'/', 1).toDouble();
            }
            QCOMPARE(table.statuses[k], columns[k].code);
            QCOMPARE(copies, columns[k].copies);
            // Prices are compared as rounded text, because adding doubles in a different order may
            // leave a different last digit.
            QCOMPARE(priceSumText(price), priceSumText(columns[k].price));
        }

        c.limitDates = true;
        // A0005 is the only copy of that day and has no location, so the table shrinks to one row
        // and one column.
        c.dateFrom = u"2025-03-04"_s;
        c.dateTo = u"2025-03-04"_s;
        QCOMPARE(countStatusByLocation(c, table), Outcome::Counted);
        QCOMPARE(table.statuses, QStringList{u"42"_s});
        QCOMPARE(table.locations, QStringList{QString()});
        QCOMPARE(table.cells, QList<QStringList>{QStringList{u"1/"_s}});
        c.dateFrom = c.dateTo = u"2026-01-01"_s;
        QCOMPARE(countStatusByLocation(c, table), Outcome::Empty);
    }

    // Price sums to the cent on both engines: 28 copies at 3.30 add up to 92.4 (not the
    // 92.3999999999999 of summed binary doubles), and a cell whose copies have no price
    // shows the count and "/" alone.
    void statusPriceSums_data() { ravstat::test::addEngineRows(); }
    void statusPriceSums()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        QStringList sql{u"insert into indi_acct (prop_no, marc_rec_no, price, in_date, dis_location, book_stat_code) "
                        u"values ('N01', 'R1', null, '2025-03-01', 'XW01', '45')"_s};
        for (int i = 1; i <= 28; ++i)
            sql << u"insert into indi_acct (prop_no, marc_rec_no, price, in_date, dis_location, book_stat_code) "
                   u"values ('P%1', 'R1', 3.30, '2025-03-01', 'ZW01', '44')"_s.arg(i, 2, 10, QChar(u'0'));
        QVERIFY(ravstat::test::executeAll(sql));
        StatusConditions c;
        c.limitDates = false;
        QList<StatusColumn> columns;
        QCOMPARE(countByStatus(c, columns), Outcome::Counted);
        QCOMPARE(columns.size(), 7);
        QCOMPARE(columns[5].code, u"44"_s);
        QCOMPARE(priceSumText(columns[5].price), u"92.4"_s);
        StatusTable table;
        QCOMPARE(countStatusByLocation(c, table), Outcome::Counted);
        QCOMPARE(table.statuses, (QStringList{u"38"_s, u"3C"_s, u"41"_s, u"42"_s, u"43"_s, u"44"_s, u"45"_s}));
        QCOMPARE(table.locations, (QStringList{u"XW01"_s, u"ZW01"_s, QString()}));
        // The new statuses 44 and 45 add columns at the end and leave the earlier cells as they
        // were. Status 44 exists only in ZW01 and 45 only in XW01.
        QCOMPARE(table.cells[1], (QStringList{{}, {}, u"4/38"_s, {}, u"1/30"_s, u"28/92.4"_s, {}}));
        QCOMPARE(table.cells[0], (QStringList{u"1/10"_s, u"1/12"_s, {}, {}, {}, {}, u"1/"_s}));
    }

    // Transfers per location pair; the last day counts whole, also with a time of day.
    void transfers_data() { ravstat::test::addEngineRows(); }
    void transfers()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        TransferConditions c;
        c.limitDates = false;
        TransferCount count;
        QCOMPARE(countTransfers(c, count), Outcome::Counted);
        // dropUnmoved is on by default, so A0001 in batch T1, from ZW01 to ZW01, makes no row.
        // What remains is XW01 to ZW01 with 10 + 12 = 22, and ZW01 to XW01 with 20 + 10 = 30.
        QCOMPARE(count.rows.size(), 2);
        QCOMPARE(count.rows[0].source, u"XW01"_s);
        QCOMPARE(count.rows[0].copies, 2.0);
        QCOMPARE(count.rows[0].price, 22.0);
        QCOMPARE(count.rows[1].titles, 2.0);
        // The sum of the rows' titles, 2 + 2, and not the number of different titles: R1 moved in
        // both directions and counts twice, so only R1, R2 and R4 are involved. This differs from
        // the title total of countByGroup.
        QCOMPARE(count.titles, 4);
        QCOMPARE(count.copies, 4);
        QCOMPARE(count.price, 52.0);

        c.dropUnmoved = false;
        QCOMPARE(countTransfers(c, count), Outcome::Counted);
        QCOMPARE(count.rows.size(), 3);
        QCOMPARE(count.copies, 5);

        c.dropUnmoved = true;
        c.limitDates = true;
        c.dateFrom = u"2025-03-01"_s;
        c.dateTo = u"2025-03-10"_s;
        QCOMPARE(countTransfers(c, count), Outcome::Counted);
        QCOMPARE(count.rows.size(), 1);
        // A0002 and A0006 of batch T1. A0006 was moved at 15:00 on the last day, so a plain
        // comparison with "2025-03-10" as upper bound would lose it.
        QCOMPARE(count.copies, 2);

        c.limitDates = false;
        c.sourceCode = u"ZW01"_s;
        c.destinationCode = u"ZW01"_s;
        // The only move from ZW01 to ZW01 is the unmoved A0001, which dropUnmoved removes, so
        // nothing is left.
        QCOMPARE(countTransfers(c, count), Outcome::Empty);
    }

    // Asset cards: one per class, document type and date; copies without a call number
    // after them; a copy in no class on no card.
    void assetCards_data() { ravstat::test::addEngineRows(); }
    void assetCards()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectHoldingsLibrary(engine));
        const reports::TemplateSets sets = ravstat::test::holdingsTemplate();
        CardConditions c;
        QList<AssetCard> cards;
        QCOMPARE(countAssetCards(c, sets, cards), Outcome::Counted);
        QStringList lines;
        for (const AssetCard &card : cards)
            lines << u"%1 %2 %3 %4 %5"_s.arg(card.classCode, card.docType, card.date, card.copies)
                         .arg(card.price.toDouble());
        // For new intake the date on the card is that of the acceptance batch, not of the copy:
        // A01 came in on 3 March but stands under 5 March, the date of B2. A0004 has no batch and
        // A0007 no class, so neither appears.
        QCOMPARE(lines, (QStringList{u"01 M 2025-03-01 3 40"_s, u"02 J 2025-03-05 1 5"_s, u" M 2025-03-05 2 12"_s}));

        // The limit holds the class cards; one card more than it fails the run, reported.
        c.maxRows = 2;
        QCOMPARE(countAssetCards(c, sets, cards), Outcome::Counted);
        // Two class cards fit the limit of 2; the third card, for copies without a call number, is
        // not counted against it.
        QCOMPARE(cards.size(), 3);
        {
            ravstat::test::BoxRecorder boxes;
            c.maxRows = 1;
            QCOMPARE(countAssetCards(c, sets, cards), Outcome::Failed);
            QCOMPARE(boxes.boxes().size(), 1);
            // The failed run leaves the caller's list as it was, with the three cards of the run
            // before.
            QCOMPARE(cards.size(), 3);
        }
        c.maxRows = 10000;

        c.newIntake = false;
        QCOMPARE(countAssetCards(c, sets, cards), Outcome::Counted);
        QCOMPARE(cards.size(), 1);
        // Without new intake only copies that have no batch are taken, here A0004, and the card is
        // dated by the copy's own in_date.
        QCOMPARE(cards[0].date, u"2025-03-03"_s);

        c.newIntake = true;
        c.anyLocation = false;
        c.locationCode.clear(); // a name the location table does not know
        // An empty code matches no copy, not even A0005, which has no location. It does not mean
        // "every location"; anyLocation does.
        QCOMPARE(countAssetCards(c, sets, cards), Outcome::Empty);

        c.anyLocation = true;
        c.statusCodes = {u"38"_s};
        QCOMPARE(countAssetCards(c, sets, cards), Outcome::Counted);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].copies, u"1"_s);

        // A failed step rolls its transaction back: the session can count again at once.
        QVERIFY(ravstat::test::executeAll({u"drop table check_acct"_s}));
        ravstat::test::BoxRecorder boxes;
        // The run for new intake reads batch dates from check_acct, so dropping the table makes it
        // fail partway.
        QCOMPARE(countAssetCards(c, sets, cards), Outcome::Failed);
        QCOMPARE(boxes.boxes().size(), 1);
        c.newIntake = false;
        c.statusCodes.clear();
        // The run without new intake does not need check_acct. PostgreSQL refuses further
        // statements in a failed transaction until it is rolled back, so this count would fail too
        // if the one before had left its transaction open.
        QCOMPARE(countAssetCards(c, sets, cards), Outcome::Counted);
    }

    void cardAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rows"); // -1: refused
        QTest::newRow("negative") << u"-500"_s << 500;
        // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
        QTest::newRow("half down to even") << u"12.5"_s << 12;
        QTest::newRow("half up to even") << u"13.5"_s << 14;
        QTest::newRow("zero") << u"0"_s << 0;
        QTest::newRow("letters") << u"abc"_s << -1;
        QTest::newRow("empty") << QString() << -1;
        // Above 2147483647, the largest 32-bit signed value, the answer is refused and not cut
        // down.
        QTest::newRow("beyond 32 bits") << u"3000000000"_s << -1;
    }
    void cardAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(int, rows);
        // The value -1 can stand for a refusal because accepted answers lose their sign ("-500"
        // gives 500) and are never negative.
        QCOMPARE(maxRowsAnswer(answer).value_or(-1), rows);
    }

    void yearsOfUse()
    {
        // Counts the step from one calendar year to the next, not elapsed time: one day apart
        // across New Year gives "1". A blank start date gives the word for "unknown".
        QCOMPARE(yearsInUse(u"2019-12-31"_s, u"2020-01-01"_s), u"1"_s);
        QCOMPARE(yearsInUse(u"  "_s, u"2020-01-01"_s), u"未知"_s);
    }
};

RAVSTAT_TEST(tst_HoldingsCounting);
#include "tst_holdingscounting.moc"
