// The circulation statistics counted on the hand-counted library of CirculationFixture.h.

#include "CirculationFixture.h"

#include "reports/circulation/CirculationCounting.h"
#include "reports/common/ReportRun.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::circulation;
using ravstat::test::Engine;

// Makes Period known to Qt's meta-type system, which carries it as a column of test data below.
// The macro has to stand outside every namespace and ahead of the first addColumn<Period>.
Q_DECLARE_METATYPE(reports::Period)

namespace {

// "class rank title copies count ratio" per ranked title, in the held order.
QStringList rankingRows(const Ranking &ranking)
{
    // Column 10 holds the class, 11 the rank, 0 the title, 7 the copies, 8 the count and 9 the
    // ratio. The tests compare whole lines, so a change of column in the counting shows here
    // first.
    QStringList rows;
    // Rows of a result are numbered from 2, so the last one is recordCount() + 1 and an empty
    // result gives an empty list. The column comes before the row in text() and number().
    for (int r = 2; r < ranking.recordCount() + 2; ++r)
        rows << u"%1 %2 %3 %4 %5 %6"_s.arg(ranking.text(10, r), ranking.text(11, r), ranking.text(0, r))
                    .arg(ranking.number(7, r))
                    .arg(ranking.number(8, r))
                    .arg(ranking.number(9, r));
    return rows;
}

// "class title period-copies copies loans ratio" per row of the lending rate.
QStringList rateRows(const LendRateResult &result)
{
    // Works like rankingRows, but the third field does not come from the row: it is looked up in
    // the result beside it.
    QStringList rows;
    const QueryResult &q = result.rows;
    for (int r = 2; r < q.recordCount() + 2; ++r) {
        // The copies that arrived in the period are kept apart from the rows and found by columns
        // 0 and 6. A pair without an entry prints "-", so a missing figure cannot pass for a zero.
        const std::optional<double> copies = result.periodCopiesOf(q.text(0, r), q.text(6, r));
        rows << u"%1 %2 %3 %4 %5 %6"_s.arg(q.text(10, r), q.text(0, r), copies ? QString::number(*copies) : u"-"_s)
                    .arg(q.number(7, r))
                    .arg(q.number(8, r))
                    .arg(q.number(9, r));
    }
    return rows;
}

// Gives the three figures in the order requests, arrivals, arrivals lent; "4 2 1" means four
// requests, two copies that arrived and one of them lent.
QString counts(const RequestCounts &c)
{
    return u"%1 %2 %3"_s.arg(c.requests).arg(c.arrivals).arg(c.lent);
}

} // namespace

// Each test connects a fresh library for its engine, starts from the conditions of year2024(),
// changes what it is about, runs one of the counting functions and compares the result as lines of
// text. The fresh library matters because runs write to it: the lending rate changes an accession
// date that a later test would otherwise find already changed.
class tst_CirculationCounting final : public QObject
{
    Q_OBJECT

private slots:
    // Loans per title and class (classes in the text order of their codes: 1, 10, 2); equal
    // counts follow the call number; R6 lies in no class, class 3 has no loan and no row.
    void lendingRanking_data()
    {
        // A lendMode of 0 takes the loans of both copy flags, 1 those with flag 0 and 2 those for
        // copying, flag 1. An empty readerType or grade sets no limit.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("byRatio");
        QTest::addColumn<int>("lendMode");
        QTest::addColumn<bool>("renewals");
        QTest::addColumn<QString>("readerType");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QStringList>("expected");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *e = ravstat::test::engineName(engine);
            // R1 has three loans of 2024 on two copies, 3 / 2 = 1.5; its loan of 2023-04-01 lies
            // outside the year. R2 has two loans on three copies, 0.67. In class 10, R2 and R5
            // both have two loans, and I242/2 comes before Z228/1.
            QTest::addRow("%s: by loans", e)
                << engine << false << 0 << false << QString() << QString()
                << QStringList{u"1 1 R1 2 3 1.5"_s, u"1 2 R2 3 2 0.67"_s, u"10 1 R1 2 3 1.5"_s, u"10 2 R2 3 2 0.67"_s,
                               u"10 3 R5 2 2 1"_s, u"2 1 R3 1 2 2"_s, u"2 2 R4 1 1 1"_s};
            // Only class 10 changes its order against the row above: R5 with 2 / 2 = 1 now passes
            // R2 with 2 / 3.
            QTest::addRow("%s: by ratio, on the unrounded quotient", e)
                << engine << true << 0 << false << QString() << QString()
                << QStringList{u"1 1 R1 2 3 1.5"_s, u"1 2 R2 3 2 0.67"_s, u"10 1 R1 2 3 1.5"_s, u"10 2 R5 2 2 1"_s,
                               u"10 3 R2 3 2 0.67"_s, u"2 1 R3 1 2 2"_s, u"2 2 R4 1 1 1"_s};
            // R2 gains its two renewals of 2024, 2 + 2 = 4 and 4 / 3 = 1.33, and passes R1 in both
            // classes although its ratio is lower. R3 gains one and has three. The renewal of R1
            // is from 2023 and adds nothing.
            QTest::addRow("%s: renewals count as loans", e)
                << engine << false << 0 << true << QString() << QString()
                << QStringList{u"1 1 R2 3 4 1.33"_s, u"1 2 R1 2 3 1.5"_s, u"10 1 R2 3 4 1.33"_s, u"10 2 R1 2 3 1.5"_s,
                               u"10 3 R5 2 2 1"_s, u"2 1 R3 1 3 3"_s, u"2 2 R4 1 1 1"_s};
            // Only the loan of C2 is for copying, so R1 stands alone with 1 / 2. If the renewals
            // were added here, R2 and R3 would appear although they have no loan for copying.
            QTest::addRow("%s: renewals add nothing to loans for copying", e)
                << engine << false << 2 << true << QString() << QString()
                << QStringList{u"1 1 R1 2 1 0.5"_s, u"10 1 R1 2 1 0.5"_s};
            // Without the loan for copying R1 falls to two loans, so class 10 has three titles
            // with equal counts, which follow their call numbers I242/1, I242/2, Z228/1.
            QTest::addRow("%s: ordinary loans", e)
                << engine << false << 1 << false << QString() << QString()
                << QStringList{u"1 1 R1 2 2 1"_s, u"1 2 R2 3 2 0.67"_s, u"10 1 R1 2 2 1"_s, u"10 2 R2 3 2 0.67"_s,
                               u"10 3 R5 2 2 1"_s, u"2 1 R3 1 2 2"_s, u"2 2 R4 1 1 1"_s};
            // Type 03 is reader B, who borrowed C2, C4, C6 and C9: one loan each for R1, R2, R3
            // and R5. R4 was lent to A only and drops out. The copies are still counted in full,
            // so R2 has 1 / 3 = 0.33.
            QTest::addRow("%s: loans of one reader type", e)
                << engine << false << 0 << false << u"03"_s << QString()
                << QStringList{u"1 1 R1 2 1 0.5"_s, u"1 2 R2 3 1 0.33"_s, u"10 1 R1 2 1 0.5"_s, u"10 2 R2 3 1 0.33"_s,
                               u"10 3 R5 2 1 0.5"_s, u"2 1 R3 1 1 1"_s};
            // Two blanks must give the same lines as no grade at all; compared as they stand with
            // the readers' grades, they would match nobody.
            QTest::addRow("%s: a grade of blanks adds no condition", e)
                << engine << false << 0 << false << QString() << u"  "_s
                << QStringList{u"1 1 R1 2 3 1.5"_s, u"1 2 R2 3 2 0.67"_s, u"10 1 R1 2 3 1.5"_s, u"10 2 R2 3 2 0.67"_s,
                               u"10 3 R5 2 2 1"_s, u"2 1 R3 1 2 2"_s, u"2 2 R4 1 1 1"_s};
            // No loan is left, yet the run still has to return 0: an empty ranking is a result and
            // not a failure.
            QTest::addRow("%s: a grade no reader has", e)
                << engine << false << 0 << false << QString() << u"1999级"_s << QStringList{};
        }
    }
    // The library has to be connected before year2024() is called, because that function loads the
    // template U001 from it. If the load fails, the template sets stay empty and the counting then
    // returns -1.
    void lendingRanking()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        LendingConditions l;
        l.common = ravstat::test::year2024();
        QFETCH(bool, byRatio);
        QFETCH(int, lendMode);
        QFETCH(bool, renewals);
        QFETCH(QString, readerType);
        QFETCH(QString, grade);
        l.byRatio = byRatio;
        l.lendMode = lendMode;
        l.renewals = renewals;
        l.readerType = readerType;
        l.grade = grade;
        Ranking ranking;
        QCOMPARE(countLendingRanking(l, ranking), 0);
        QFETCH(QStringList, expected);
        QCOMPARE(rankingRows(ranking), expected);
    }

    // The location limits the copies only: R2, with one copy in ZW01, ranks by both its loans;
    // R3 has no copy there. The language is compared in upper case on both sides.
    void lendingByLocationAndLanguage_data() { ravstat::test::addEngineRows(); }
    // Counts twice into the same Ranking, so the second comparison also shows that a run replaces
    // the rows of the one before.
    void lendingByLocationAndLanguage()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        LendingConditions l;
        l.common = ravstat::test::year2024();
        l.common.location = {LocationChoice::One, {u"ZW01"_s}, u"中文书库"_s};
        Ranking ranking;
        QCOMPARE(countLendingRanking(l, ranking), 0);
        // The order is by loans, so R1 with three stays ahead of R2 although R2 now has 2 / 1 = 2
        // against 1.5. With R3 gone from class 2, R4 moves up to rank 1.
        QCOMPARE(rankingRows(ranking), (QStringList{u"1 1 R1 2 3 1.5"_s, u"1 2 R2 1 2 2"_s, u"10 1 R1 2 3 1.5"_s,
                                                    u"10 2 R2 1 2 2"_s, u"10 3 R5 2 2 1"_s, u"2 1 R4 1 1 1"_s}));
        // The room is opened again so that the language is the only limit. R4 is the one title
        // stored as eng.
        l.common.location = {LocationChoice::All, {}, {}};
        l.common.languageName = u"英文"_s;
        l.common.languageCode = u"eng"_s;
        QCOMPARE(countLendingRanking(l, ranking), 0);
        QCOMPARE(rankingRows(ranking), QStringList{u"2 1 R4 1 1 1"_s});
    }

    // The copies in one room of the titles lent in a month or a span of days: a short period's
    // titles have their copies looked up, a long one's come from one pass over the collection,
    // with the same figures either way (R2 holds one copy in ZW01, R5 two).
    void lendingOverPeriods_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Period>("period");
        QTest::addColumn<QStringList>("expected");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *e = ravstat::test::engineName(engine);
            // March has the loan of C1 on the 1st and of C3 on the 5th. Both titles have one loan,
            // so the call number decides and R1 comes first in spite of its lower ratio, 1 / 2
            // against 1 / 1.
            QTest::addRow("%s: a month", e)
                << engine << Period{PeriodKind::Month, u"2024"_s, u"03"_s, {}, {}, {}}
                << QStringList{u"1 1 R1 2 1 0.5"_s, u"1 2 R2 1 1 1"_s, u"10 1 R1 2 1 0.5"_s, u"10 2 R2 1 1 1"_s};
            // From 1 March to 31 May are 31 + 30 + 31 = 92 days, both ends included. R1 has its
            // loans of 1 March and 1 May, R2 one, R5 the loan of C8 on 1 April and R4 that of 10
            // May.
            QTest::addRow("%s: 92 days", e)
                << engine << Period{PeriodKind::Span, {}, {}, QDate(2024, 3, 1), QDate(2024, 5, 31), {}}
                << QStringList{u"1 1 R1 2 2 1"_s, u"1 2 R2 1 1 1"_s, u"10 1 R1 2 2 1"_s, u"10 2 R2 1 1 1"_s,
                               u"10 3 R5 2 1 0.5"_s, u"2 1 R4 1 1 1"_s};
            // The 30 days of June add only the loan of C2 on the 1st, so R1 goes from two loans to
            // three. The loan of C4 on 1 July falls one day after the end, and R2 keeps one.
            QTest::addRow("%s: 122 days", e)
                << engine << Period{PeriodKind::Span, {}, {}, QDate(2024, 3, 1), QDate(2024, 6, 30), {}}
                << QStringList{u"1 1 R1 2 3 1.5"_s, u"1 2 R2 1 1 1"_s, u"10 1 R1 2 3 1.5"_s, u"10 2 R2 1 1 1"_s,
                               u"10 3 R5 2 1 0.5"_s, u"2 1 R4 1 1 1"_s};
        }
    }
    void lendingOverPeriods()
    {
        QFETCH(Engine, engine);
        QFETCH(Period, period);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        LendingConditions l;
        l.common = ravstat::test::year2024();
        // Only the period and the room are replaced; the template that year2024() loaded stays in
        // place.
        l.common.period = period;
        l.common.location = {LocationChoice::One, {u"ZW01"_s}, u"中文书库"_s};
        Ranking ranking;
        QCOMPARE(countLendingRanking(l, ranking), 0);
        QFETCH(QStringList, expected);
        QCOMPARE(rankingRows(ranking), expected);
    }

    // A title lent under two schemes that one class covers ranks once in it, with the loans of
    // both: R3 (two loans under 01) gets a third under 02, which class 2 covers too.
    void lendingUnderTwoSchemes_data() { ravstat::test::addEngineRows(); }
    void lendingUnderTwoSchemes()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        // Both rows go in before year2024() loads the template. The new pattern TP puts scheme 02
        // under class 2 as well, and C6 gets a loan recorded under that scheme.
        QVERIFY(ravstat::test::executeAll(
            {u"insert into stat_cls_comp (stat_type_code, sub_stat_code, cls_id, comp_cls) values ('U001', '2', '02', 'TP')"_s,
             u"insert into lend_hist (prop_no_f, cert_id_f, marc_rec_no_f, call_no, cls_id, lend_date, copy_flag) "
             u"values ('C6', 'A', 'R3', 'TP312/1', '02', '2024-10-01 10:00:00', '0')"_s}));
        LendingConditions l;
        l.common = ravstat::test::year2024();
        Ranking ranking;
        QCOMPARE(countLendingRanking(l, ranking), 0);
        // R3 has 2 + 1 = 3 loans on its one copy, ratio 3. Grouped by scheme it would take two
        // lines of class 2, with two loans and with one, and push R4 down to rank 3.
        QCOMPARE(rankingRows(ranking), (QStringList{u"1 1 R1 2 3 1.5"_s, u"1 2 R2 3 2 0.67"_s, u"10 1 R1 2 3 1.5"_s,
                                                    u"10 2 R2 3 2 0.67"_s, u"10 3 R5 2 2 1"_s, u"2 1 R3 1 3 3"_s,
                                                    u"2 2 R4 1 1 1"_s}));
    }

    // A template without classes counts nothing and reports once; the result stays.
    void templateWithoutClasses_data() { ravstat::test::addEngineRows(); }
    void templateWithoutClasses()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        // The recorder has to exist before the counting runs, since it collects the message boxes
        // that are shown; at the end it must hold exactly one.
        ravstat::test::BoxRecorder boxes;
        LendingConditions l;
        l.common = ravstat::test::year2024();
        Ranking ranking;
        // This run fills the ranking, so that the comparison after the failed run is made against
        // rows that could have been lost.
        QCOMPARE(countLendingRanking(l, ranking), 0);
        const int before = ranking.recordCount();
        l.common.templateSets = TemplateSets{};
        QCOMPARE(countLendingRanking(l, ranking), -1);
        QCOMPARE(ranking.recordCount(), before);
        QCOMPARE(boxes.boxes().size(), 1);
    }

    // Kind 0 ranks the reservations and kind 1 the entrusts. The number of requests stands in
    // column 7, where the lending ranking has its copies; columns 8 and 9 read 0 and 1 in every
    // expected line.
    void requestRanking_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *e = ravstat::test::engineName(engine);
            // R1 has the three reservations of I242/1 in 2024, without the one of 2023; R2 has one
            // and R3 two. The reservation of O1/1 belongs to no class and gives no line.
            QTest::addRow("%s: reservations", e)
                << engine << 0 << QStringList{u"1 1 R1 3 0 1"_s, u"1 2 R2 1 0 1"_s, u"10 1 R1 3 0 1"_s,
                                              u"10 2 R2 1 0 1"_s, u"2 1 R3 2 0 1"_s};
            // TP312/2 was entrusted twice and I242/1 once, so R4 has two and R1 one, which counts
            // in both classes that cover I.
            QTest::addRow("%s: entrusts", e)
                << engine << 1 << QStringList{u"1 1 R1 1 0 1"_s, u"10 1 R1 1 0 1"_s, u"2 1 R4 2 0 1"_s};
        }
    }
    void requestRanking()
    {
        QFETCH(Engine, engine);
        QFETCH(int, kind);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        Ranking ranking;
        QCOMPARE(countRequestRanking(kind, ravstat::test::year2024(), ranking), 0);
        QFETCH(QStringList, expected);
        QCOMPARE(rankingRows(ranking), expected);
    }

    // Requests, arrivals and arrivals lent per class (1, 2, 3, 10 in the template's order) and
    // in total: the total counts O1/1 of no class and I242/1 once, so it is not the classes' sum.
    void requestStatistics_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *e = ravstat::test::engineName(engine);
            // Class 1 has 3 + 1 = 4 reservations, the arrivals C1 and C2, and C1 lent; class 10
            // covers the same titles. The total is 3 + 1 + 2 + 1 = 7 requests, four arrivals and
            // three lent, while the classes add up to ten requests.
            QTest::addRow("%s: reservations", e)
                << engine << 0 << QStringList{u"4 2 1"_s, u"2 1 1"_s, u"0 0 0"_s, u"4 2 1"_s, u"7 4 3"_s};
            // An arrival with end flag 3 counts as lent and one with flag 2 does not: C7 gives
            // class 2 its last 1, C1 leaves classes 1 and 10 with 0. The total is 1 + 2 = 3
            // requests.
            QTest::addRow("%s: entrusts", e)
                << engine << 1 << QStringList{u"1 1 0"_s, u"2 1 1"_s, u"0 0 0"_s, u"1 1 0"_s, u"3 2 1"_s};
        }
    }
    void requestStatistics()
    {
        QFETCH(Engine, engine);
        QFETCH(int, kind);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        RequestStatistics statistics;
        QCOMPARE(countRequestStatistics(kind, ravstat::test::year2024(), statistics), 0);
        QStringList rows;
        // A class without requests keeps its line of zeros here, unlike in the rankings, so there
        // are four lines of classes with the total as the fifth.
        for (const RequestCounts &c : statistics.classes)
            rows << counts(c);
        rows << counts(statistics.total);
        QFETCH(QStringList, expected);
        QCOMPARE(rows, expected);
    }

    // Uses in the reading rooms; one room limits both the copies and the uses.
    // Runs in one session count from their own rows: what a run copied for its classes is gone
    // when the next begins, ranking or statistics.
    void repeatedRunsInOneSession_data() { ravstat::test::addEngineRows(); }
    void repeatedRunsInOneSession()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        const QStringList reservations{u"4 2 1"_s, u"2 1 1"_s, u"0 0 0"_s, u"4 2 1"_s, u"7 4 3"_s};
        const QStringList ranked{u"1 1 R1 3 0 1"_s, u"1 2 R2 1 0 1"_s, u"10 1 R1 3 0 1"_s, u"10 2 R2 1 0 1"_s,
                                 u"2 1 R3 2 0 1"_s};
        // Two rounds bring each kind of run after the other: a ranking after statistics, and
        // statistics after a ranking. Rows left over from an earlier run would raise the figures.
        // The result objects are new in each round, so a difference can come only from the
        // session.
        for (int run = 0; run < 2; ++run) {
            RequestStatistics statistics;
            QCOMPARE(countRequestStatistics(0, ravstat::test::year2024(), statistics), 0);
            QStringList rows;
            for (const RequestCounts &c : statistics.classes)
                rows << counts(c);
            rows << counts(statistics.total);
            QCOMPARE(rows, reservations);
            Ranking ranking;
            QCOMPARE(countRequestRanking(0, ravstat::test::year2024(), ranking), 0);
            QCOMPARE(rankingRows(ranking), ranked);
        }
    }

    // The requests' period as a range of texts selects the texts that the leading characters
    // select, at the edges of a year, a month and a span of days.
    void periodAsRange_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Period>("period");
        QTest::addColumn<QStringList>("expected");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *e = ravstat::test::engineName(engine);
            // "20240" belongs to the year because its first four characters are 2024. It sorts
            // behind every "2024-" text, as "-" comes before "0", so the upper end of the range
            // has to lie beyond it.
            QTest::addRow("%s: year", e) << engine << Period{PeriodKind::Year, u"2024"_s, {}, {}, {}, {}}
                                         << QStringList{u"2024"_s, u"2024-03"_s, u"2024-03-01"_s, u"2024-03-31 23:59"_s,
                                                        u"2024-04-01"_s, u"2024-12-31 23:59:59"_s, u"20240"_s};
            // The bare "2024" is too short to hold the month and stays out, as does "2024-04-01",
            // the first text after it.
            QTest::addRow("%s: month", e) << engine << Period{PeriodKind::Month, u"2024"_s, u"03"_s, {}, {}, {}}
                                          << QStringList{u"2024-03"_s, u"2024-03-01"_s, u"2024-03-31 23:59"_s};
            // The last day counts in full, with any time after the date: "2024-03-31 23:59" is in.
            // "2024-03" sorts before the first day and is out.
            QTest::addRow("%s: span", e)
                << engine << Period{PeriodKind::Span, {}, {}, QDate(2024, 3, 1), QDate(2024, 3, 31), {}}
                << QStringList{u"2024-03-01"_s, u"2024-03-31 23:59"_s};
        }
    }
    void periodAsRange()
    {
        QFETCH(Engine, engine);
        QFETCH(Period, period);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        // Declared before the inserts and alive until the end of the test, so the rows are written
        // and read within one transaction.
        RunTransaction transaction;
        for (const QString &text : {u"2023-12-31 23:59:59"_s, u"2024"_s, u"2024-03"_s, u"2024-03-01"_s,
                                    u"2024-03-31 23:59"_s, u"2024-04-01"_s, u"2024-12-31 23:59:59"_s, u"20240"_s,
                                    u"2025-01-01"_s, u"2"_s})
            QCOMPARE(LIB_DB_Execute(u"insert into tj_tmp_table (text) values ("_s + LIB_Quote(text) + u')'), 0);
        QFETCH(QStringList, expected);
        // Both forms run over the same rows and must give the same list. Each is appended straight
        // after a complete condition, so it has to bring its own leading "and".
        for (const QString &condition : {periodRange(u"text"_s, period), periodCondition(u"text"_s, period)}) {
            QueryResult result;
            QCOMPARE(LIB_DB_Select(u"select text from tj_tmp_table where text is not null"_s + condition
                                       + u" order by text"_s,
                                   result),
                     0);
            QStringList texts;
            for (int r = 2; r < result.recordCount() + 2; ++r)
                texts << result.text(0, r);
            QCOMPARE(texts, expected);
        }
    }

    // The uses are all of 6 June 2024: two of C1, three of C8 and one of C6.
    void readingRanking_data() { ravstat::test::addEngineRows(); }
    void readingRanking()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        CommonConditions c = ravstat::test::year2024();
        Ranking ranking;
        QCOMPARE(countReadingRanking(c, false, ranking), 0);
        // The ratio is uses per copy of the title: R5 has 3 / 2 = 1.5 and leads class 10 before R1
        // with 2 / 2 = 1.
        QCOMPARE(rankingRows(ranking), (QStringList{u"1 1 R1 2 2 1"_s, u"10 1 R5 2 3 1.5"_s, u"10 2 R1 2 2 1"_s,
                                                    u"2 1 R3 1 1 1"_s}));
        // ZW01 drops R3, whose only copy and use are in XW01. R1 and R5 have all their copies in
        // ZW01 and keep their figures.
        c.location = {LocationChoice::One, {u"ZW01"_s}, u"中文书库"_s};
        c.period = {PeriodKind::Month, u"2024"_s, u"06"_s, {}, {}, u"2024年6月"_s};
        QCOMPARE(countReadingRanking(c, true, ranking), 0);
        QCOMPARE(rankingRows(ranking), (QStringList{u"1 1 R1 2 2 1"_s, u"10 1 R5 2 3 1.5"_s, u"10 2 R1 2 2 1"_s}));
        // May has no uses: the run succeeds and must leave the ranking empty, though it still held
        // three rows from June.
        c.period.month = u"05"_s;
        QCOMPARE(countReadingRanking(c, false, ranking), 0);
        QCOMPARE(ranking.recordCount(), 0);
    }

    // The lending rate over the lendable copies (every run first gives C7 its account's
    // accession date, so R4 counts in January); the filter tests the unrounded quotient
    // (R2: 2 loans on 3 copies shows 0.67 but is below 0.67).
    void lendRate_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QDate>("inFrom");
        QTest::addColumn<QString>("oper");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("value2");
        QTest::addColumn<QStringList>("expected");
        const QDate january(2024, 1, 1), all(2023, 1, 1);
        for (Engine engine : ravstat::test::testEngines()) {
            const char *e = ravstat::test::engineName(engine);
            // R1 shows one copy of January, C1, but its ratio divides by both its copies, 3 / 2 =
            // 1.5. R3 has 2 / 1 = 2. R4 and R5 have 1 and fail the filter.
            QTest::addRow("%s: above 1.2", e) << engine << january << u">"_s << 1.2 << 0.0
                                              << QStringList{u"1 R1 1 2 3 1.5"_s, u"10 R1 1 2 3 1.5"_s,
                                                             u"2 R3 1 1 2 2"_s};
            // Both ends belong to the interval: R1 with exactly 1.5 and R4 and R5 with exactly 1
            // are listed, R3 with 2 is not.
            QTest::addRow("%s: interval", e) << engine << january << u"区间"_s << 1.0 << 1.5
                                             << QStringList{u"1 R1 1 2 3 1.5"_s, u"10 R1 1 2 3 1.5"_s,
                                                            u"10 R5 2 2 2 1"_s, u"2 R4 1 1 1 1"_s};
            // Nothing equals 0.67, since the quotient of R2 is 0.666..., which only its display
            // rounds. The row below finds R2 for the same reason.
            QTest::addRow("%s: equal to the rounded ratio", e) << engine << all << u"="_s << 0.67 << 0.0 << QStringList{};
            QTest::addRow("%s: below the rounded ratio", e) << engine << all << u"<"_s << 0.67 << 0.0
                                                            << QStringList{u"1 R2 3 3 2 0.67"_s, u"10 R2 3 3 2 0.67"_s};
        }
    }
    void lendRate()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        LendRateConditions l;
        l.common = ravstat::test::year2024();
        QFETCH(QDate, inFrom);
        QFETCH(QString, oper);
        QFETCH(double, value);
        QFETCH(double, value2);
        l.inFrom = inFrom;
        l.inTo = QDate(2024, 1, 31);
        // A start in 2023 means every copy: the end moves from 31 January to the end of 2024, so
        // all three copies of R2 count, the one of May 2023 and the two of March 2024.
        if (inFrom.year() == 2023)
            l.inTo = QDate(2024, 12, 31);
        l.lendFrom = QDate(2024, 1, 1);
        l.lendTo = QDate(2024, 12, 31);
        l.oper = oper;
        l.value = value;
        l.value2 = value2;
        LendRateResult result;
        QCOMPARE(countLendRate(l, result), 0);
        QFETCH(QStringList, expected);
        QCOMPARE(rateRows(result), expected);
    }

    // The corrective update gives C7 the accession date of its account (2024-01-25), so that R4
    // joins the copies of January; the zero-loan branch lists the titles never lent.
    void lendRateCorrectionAndZeroLoans_data() { ravstat::test::addEngineRows(); }
    // The second run works on the library the first one has changed and reuses its conditions, so
    // the order of the two halves matters.
    void lendRateCorrectionAndZeroLoans()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectCirculationLibrary(engine));
        LendRateConditions l;
        l.common = ravstat::test::year2024();
        l.inFrom = QDate(2024, 1, 1);
        l.inTo = QDate(2024, 1, 31);
        l.lendFrom = QDate(2024, 1, 1);
        l.lendTo = QDate(2024, 12, 31);
        l.oper = u"区间"_s;
        l.value = 0.9;
        l.value2 = 1.1;
        LendRateResult result;
        QCOMPARE(countLendRate(l, result), 0);
        QCOMPARE(rateRows(result), (QStringList{u"10 R5 2 2 2 1"_s, u"2 R4 1 1 1 1"_s}));
        // C7 was stored in item with 2024-04-01, so reading 2024-01-25 shows that the counting
        // itself wrote the date. Row 2 is the first row of the result.
        QCOMPARE(LIB_DB_Select(u"select in_date from item where prop_no = 'C7'"_s, g_arrResult), 0);
        QCOMPARE(g_arrResult.text(0, 2), u"2024-01-25"_s);

        // No loan of the data falls in 2025, so every title in a class with a copy from the new
        // span has to appear. R2 comes in through C3 of May 2023, as the end is still 31 January
        // 2024. The interval 0.9 to 1.1 is still set, yet titles with ratio 0 are listed, so this
        // branch does not filter by it.
        l.zeroLoans = true;
        l.inFrom = QDate(2023, 1, 1);
        l.lendFrom = QDate(2025, 1, 1);
        l.lendTo = QDate(2025, 12, 31);
        QCOMPARE(countLendRate(l, result), 0);
        QStringList titles;
        for (const QString &row : rateRows(result)) {
            const QStringList f = row.split(u' ');
            // Fields 4 and 5 are the loans and the ratio; both must be zero.
            QCOMPARE(f.mid(4), (QStringList{u"0"_s, u"0"_s}));
            titles << f[0] + u' ' + f[1];
        }
        // Sorted because this check is about which titles are listed and not about their order.
        titles.sort();
        QCOMPARE(titles, (QStringList{u"1 R1"_s, u"1 R2"_s, u"10 R1"_s, u"10 R2"_s, u"10 R5"_s, u"2 R3"_s, u"2 R4"_s}));
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class, under the name of
// this source file; renaming the file means changing that include too.
RAVSTAT_TEST(tst_CirculationCounting);
#include "tst_circulationcounting.moc"
