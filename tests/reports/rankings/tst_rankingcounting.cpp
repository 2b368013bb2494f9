// The reader rankings counted on the hand-counted library of RankingFixture.h.

#include "RankingFixture.h"

#include "reports/rankings/RankingCounting.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::rankings;
using ravstat::test::Engine;
using reports::LocationChoice;
using reports::Period;
using reports::PeriodKind;

namespace {

// The year is given twice, as the second field and as the last; the month and both dates stay
// empty.
Period yearOf(const QString &year)
{
    return {PeriodKind::Year, year, {}, {}, {}, year};
}

Period monthOf(const QString &year, const QString &month)
{
    return {PeriodKind::Month, year, month, {}, {}, {}};
}

// Both days belong to the span: 2023-05-01 to 2023-05-31 has to give the same ranking as the month
// "05".
Period spanOf(const QDate &from, const QDate &to)
{
    return {PeriodKind::Span, {}, {}, from, to, {}};
}

// "cert figure rank" per ranked reader.
QStringList ranked(const QueryResult &rows, int figure = 5, int rank = 6)
{
    QStringList lines;
    // Records are read from row 2 on, so three records stand in rows 2, 3 and 4.
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        lines << u"%1 %2 %3"_s.arg(rows.text(1, r)).arg(rows.number(figure, r)).arg(rows.number(rank, r));
    return lines;
}

// The given fields of every row, joined by blanks.
QStringList fields(const QueryResult &rows, const QList<int> &which)
{
    QStringList lines;
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f : which)
            cells << rows.text(f, r);
        // An empty field still gets its blank: "2", "X9" and four empty fields give "2 X9" with
        // four blanks after it, which the expected texts have to carry.
        lines << cells.join(u' ');
    }
    return lines;
}

} // namespace

// The data tables store values of these types with << and hand them back through QFETCH. The macro
// specialises a template of Qt, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Activity)
Q_DECLARE_METATYPE(ActivityConditions)
Q_DECLARE_METATYPE(CreditConditions)
Q_DECLARE_METATYPE(VisitConditions)

class tst_RankingCounting final : public QObject
{
    Q_OBJECT

private slots:
    // Loans, reservations and entrustments ranked: ties at the N-th place kept, ranks skipped
    // after a tie, a certificate without a reader not counted, and each condition.
    void activity_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Activity>("activity");
        QTest::addColumn<ActivityConditions>("conditions");
        QTest::addColumn<QStringList>("expected");
        // Starts from the year 2023 and N with no other condition, so each c = loans(10) below
        // drops what the cases before it have set.
        const auto loans = [](qint32 n) {
            ActivityConditions c;
            c.period = yearOf(u"2023"_s);
            c.topCount = n;
            return c;
        };
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString e = QString::fromLatin1(ravstat::test::engineName(engine)) + u' ';
            // The row keeps its own copy of the conditions, so c can be changed for the next case
            // right after the call.
            const auto row = [&](const char *name, Activity activity, const ActivityConditions &c, const QStringList &expected) {
                QTest::newRow(qPrintable(e + QString::fromLatin1(name))) << engine << activity << c << expected;
            };
            row("tie at the first place, N 1", Activity::Loans, loans(1), {u"A1 3 1"_s, u"A2 3 1"_s});
            // A1 and A2 share rank 1, so A3 would come at rank 3, beyond N, and drops out. With N
            // 10 it is listed, and nobody has rank 2.
            row("rank after a tie beyond N 2", Activity::Loans, loans(2), {u"A1 3 1"_s, u"A2 3 1"_s});
            row("all readers", Activity::Loans, loans(10), {u"A1 3 1"_s, u"A2 3 1"_s, u"A3 2 3"_s, u"A4 1 4"_s});
            ActivityConditions c = loans(10);
            c.lendMode = LendMode::Copy;
            row("copy loans", Activity::Loans, c, {u"A1 1 1"_s, u"A3 1 1"_s});
            c.lendMode = LendMode::Ordinary;
            // Copy and ordinary loans add up to the ranking of all loans: A1 has 1 + 2 = 3, A3 has
            // 1 + 1 = 2.
            row("ordinary loans", Activity::Loans, c, {u"A2 3 1"_s, u"A1 2 2"_s, u"A3 1 3"_s, u"A4 1 3"_s});
            c = loans(10);
            c.period = spanOf(QDate(2023, 5, 1), QDate(2023, 5, 31));
            row("both end days of a span", Activity::Loans, c, {u"A3 2 1"_s, u"A1 1 2"_s});
            c.period = monthOf(u"2023"_s, u"05"_s);
            row("a month", Activity::Loans, c, {u"A3 2 1"_s, u"A1 1 2"_s});
            c = loans(10);
            c.location = {LocationChoice::One, {u"L2"_s}, u"分馆"_s};
            row("one location", Activity::Loans, c, {u"A3 2 1"_s, u"A1 1 2"_s});
            c.location = {LocationChoice::Several, {u"L2"_s, u"L1"_s}, {}};
            row("several locations", Activity::Loans, c, {u"A1 3 1"_s, u"A2 3 1"_s, u"A3 2 3"_s, u"A4 1 4"_s});
            c = loans(10);
            c.readers.typeCode = u"02"_s;
            // The reader condition applies before the ranking: A3 is third among all readers but
            // first within type 02.
            row("reader type", Activity::Loans, c, {u"A3 2 1"_s, u"A4 1 2"_s});
            c = loans(10);
            c.readers.depId = u"D1"_s;
            c.readers.unit = u"U1"_s;
            row("department and unit", Activity::Loans, c, {u"A1 3 1"_s, u"A2 3 1"_s});
            c = loans(10);
            // An apostrophe put unescaped into the statement would end the SQL text literal; here
            // it has to find A2.
            c.readers.gradeGroup = u"O'K"_s;
            row("grade group with an apostrophe", Activity::Loans, c, {u"A2 3 1"_s});
            // Blanks alone and "[全部]" both stand for no condition, so the full ranking comes back.
            c.readers.gradeGroup = u"  "_s;
            c.readers.unit = u"[全部]"_s;
            row("blank grade group and all units", Activity::Loans, c, {u"A1 3 1"_s, u"A2 3 1"_s, u"A3 2 3"_s, u"A4 1 4"_s});
            c = loans(10);
            c.callNos = u"TP3"_s;
            row("call-number class", Activity::Loans, c, {u"A1 2 1"_s, u"A3 1 2"_s});
            // The range takes what lies between its two classes. A1 has 2 loans under TP3 and 1
            // under I~K, which together are its 3.
            c.callNos = u"I~K"_s;
            row("call-number range", Activity::Loans, c, {u"A2 3 1"_s, u"A1 1 2"_s});
            c = loans(10);
            // A period without loans is no failure: rankActivity still has to return true, with no
            // rows.
            c.period = yearOf(u"2021"_s);
            row("empty period", Activity::Loans, c, {});

            ActivityConditions requests = loans(1);
            row("reservations, N 1", Activity::Reservations, requests, {u"A1 2 1"_s});
            // After A1 with 2 requests, A2 and A3 share the second place with 1 each, so N 2 gives
            // three rows.
            requests.topCount = 2;
            row("reservations, tie at the second place", Activity::Reservations, requests,
                {u"A1 2 1"_s, u"A2 1 2"_s, u"A3 1 2"_s});
            // L3 bears the same name as L1, so the count has to go by the code and not by the
            // name.
            requests.location = {LocationChoice::One, {u"L3"_s}, u"总馆"_s};
            row("entrustments at the second location of one name", Activity::Entrustments, requests,
                {u"A1 1 1"_s, u"A3 1 1"_s});
        }
    }
    void activity()
    {
        QFETCH(Engine, engine);
        QFETCH(Activity, activity);
        QFETCH(ActivityConditions, conditions);
        QFETCH(QStringList, expected);
        // rankActivity takes no connection as an argument, so the library of the row's engine has
        // to be connected first.
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        QueryResult rows;
        QVERIFY(rankActivity(activity, conditions, rows));
        QCOMPARE(ranked(rows), expected);
    }

    // The reader's columns of a ranked row.
    void activityColumns_data() { ravstat::test::addEngineRows(); }
    void activityColumns()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        ActivityConditions c;
        c.period = yearOf(u"2023"_s);
        c.readers.gradeGroup = u"O'K"_s;
        QueryResult rows;
        QVERIFY(rankActivity(Activity::Loans, c, rows));
        // Only A2 is in the group O'K. The row also fixes fields 5 and 6 as the figure and the
        // rank, which ranked() reads by default.
        QCOMPARE(fields(rows, {0, 1, 2, 3, 4, 5, 6, 7, 8}), QStringList{u"乙 A2 01 U1 O'K 3 1 B2 D1"_s});
    }

    // The records behind a reader: a loan without its record left out, the conditions of the
    // ranking but the reader's own; one row per request, with the first title of its call number.
    void activityDetail_data() { ravstat::test::addEngineRows(); }
    void activityDetail()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        ActivityConditions c;
        c.period = yearOf(u"2023"_s);
        c.readers.typeCode = u"02"_s; // not applied to the detail
        QueryResult rows;
        // The full name is needed because inside the class activityDetail means the test slot. A1
        // is of type 01, so the condition 02 would leave no rows if it were applied.
        QVERIFY(reports::rankings::activityDetail(Activity::Loans, c, u"A1"_s, rows));
        QCOMPARE(fields(rows, {0, 1, 3, 4, 5, 8, 9}),
                 (QStringList{u"A1 2023-01-01 10:00:00 P1 TP311 数据库原理 L1 M1"_s,
                              u"A1 2023-05-10 10:00:00 P2 TP311 数据库实践 L1 M2"_s}));
        // A1's copy loan is the one without a record, so the call succeeds with no rows, and the
        // two rows of the call before are gone.
        c.lendMode = LendMode::Copy;
        QVERIFY(reports::rankings::activityDetail(Activity::Loans, c, u"A1"_s, rows));
        QCOMPARE(rows.recordCount(), 0);

        c = ActivityConditions();
        c.period = yearOf(u"2023"_s);
        for (const Activity activity : {Activity::Reservations, Activity::Entrustments}) {
            QVERIFY(reports::rankings::activityDetail(activity, c, u"A1"_s, rows));
            // Requests have other fields than loans: the call number is field 2 and the title
            // field 3, against 4 and 5 above. TP311 has two titles, of which 数据库原理 is shown.
            QCOMPARE(fields(rows, {0, 1, 2, 3, 6, 7}),
                     (QStringList{u"A1 2023-03-01 09:00:00 TP311 数据库原理 L1 M1"_s,
                                  u"A1 2023-04-01 09:00:00 I247 红楼梦 L3 M3"_s}));
        }
        // Call number and location do narrow the detail: of A1's two requests only I247 at L3 is
        // left.
        c.callNos = u"I"_s;
        c.location = {LocationChoice::One, {u"L3"_s}, {}};
        QVERIFY(reports::rankings::activityDetail(Activity::Reservations, c, u"A1"_s, rows));
        QCOMPARE(fields(rows, {2, 7}), QStringList{u"I247 M3"_s});
    }

    // The credit rankings: ordered by rank with ties, readers joined before ranking, the bare
    // start day counted, a sum of 0 or less ranked last.
    void credits_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<CreditConditions>("conditions");
        QTest::addColumn<QStringList>("expected");
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString e = QString::fromLatin1(ravstat::test::engineName(engine)) + u' ';
            CreditConditions c;
            c.topCount = 3;
            QTest::newRow(qPrintable(e + u"total, tie at the top"_s)) << engine << c << QStringList{u"A1 50 1"_s, u"A2 50 1"_s, u"A3 30 3"_s};
            c.figure = CreditFigure::Remaining;
            c.topCount = 10;
            QTest::newRow(qPrintable(e + u"remaining"_s)) << engine << c << QStringList{u"A2 50 1"_s, u"A1 20 2"_s, u"A3 10 3"_s, u"A5 5 4"_s};
            c.figure = CreditFigure::Used;
            // The figures fit together: A1 has 50 in total, 30 used and 20 remaining. A2 still has
            // all its 50 points, so it has used none and is not listed.
            QTest::newRow(qPrintable(e + u"used"_s)) << engine << c << QStringList{u"A1 30 1"_s, u"A3 20 2"_s, u"A5 5 3"_s};
            c.figure = CreditFigure::Total;
            c.readers.typeCode = u"02"_s;
            QTest::newRow(qPrintable(e + u"total of a reader type"_s)) << engine << c << QStringList{u"A3 30 1"_s};
            // Starts again, because the reader type 02 set above would keep A1 and A2 out of the
            // cases for one item.
            c = CreditConditions();
            c.figure = CreditFigure::Item;
            c.creditCode = u"C1"_s;
            c.from = QDate(2024, 3, 1);
            c.to = QDate(2024, 3, 31);
            // A1's 15 is 10 from an entry dated just 2024-03-01 plus 5 from 09:00 that day; A2's
            // comes at 23:59:59 on the last day. Losing part of either end day would change a sum.
            QTest::newRow(qPrintable(e + u"item over both whole days, no reader no rank"_s))
                << engine << c << QStringList{u"A1 15 1"_s, u"A2 15 1"_s, u"A3 -3 3"_s};
            c.topCount = 1;
            QTest::newRow(qPrintable(e + u"item, tie at N 1"_s)) << engine << c << QStringList{u"A1 15 1"_s, u"A2 15 1"_s};
            c.topCount = 10;
            // Both C1 entries of A1 lie on 1 March and fall out, and A2 is not in G1, so A3 moves
            // up to rank 1.
            c.from = QDate(2024, 3, 2);
            c.readers.gradeGroup = u"G1"_s;
            QTest::newRow(qPrintable(e + u"item from the next day, grade group"_s)) << engine << c << QStringList{u"A3 -3 1"_s};
        }
    }
    void credits()
    {
        QFETCH(Engine, engine);
        QFETCH(CreditConditions, conditions);
        QFETCH(QStringList, expected);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        QueryResult rows;
        QVERIFY(rankCredits(conditions, rows));
        QCOMPARE(ranked(rows), expected);
    }

    void creditDetail_data() { ravstat::test::addEngineRows(); }
    void creditDetail()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        CreditConditions c;
        QueryResult rows;
        // A failed call gives an empty list, which none of the comparisons below expects. The rows
        // are shared, and the last check reads what the last call left in them.
        const auto points = [&](const QString &cert) {
            QStringList list;
            if (reports::rankings::creditDetail(c, cert, rows))
                list = fields(rows, {0, 1, 3});
            return list;
        };
        // The total lists the entries that add points; A1's -5 is left out here and comes under
        // Used. Remaining lists both kinds, three entries.
        QCOMPARE(points(u"A1"_s), (QStringList{u"C1 10 2024-03-01"_s, u"C1 5 2024-03-0109:00:00"_s}));
        c.figure = CreditFigure::Used;
        QCOMPARE(points(u"A1"_s), QStringList{u"C2 -5 2024-03-1010:00:00"_s});
        c.figure = CreditFigure::Remaining;
        QCOMPARE(points(u"A1"_s).size(), 3);
        // A2's entry of 0 points is left out here, but the detail of one item below lists it.
        QCOMPARE(points(u"A2"_s), QStringList{u"C1 15 2024-03-3123:59:59"_s});
        c.figure = CreditFigure::Item;
        c.creditCode = u"C1"_s;
        c.from = QDate(2024, 3, 1);
        c.to = QDate(2024, 3, 31);
        QCOMPARE(points(u"A2"_s), (QStringList{u"C1 0 2024-03-1510:00:00"_s, u"C1 15 2024-03-3123:59:59"_s}));
        QCOMPARE(fields(rows, {2}).constFirst(), u"说明0"_s);
    }

    // The reading-room visitors: the first N, equal numbers cut by certificate number; a
    // certificate without a reader listed with empty reader columns.
    void visits_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<VisitConditions>("conditions");
        QTest::addColumn<QStringList>("expected");
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString e = QString::fromLatin1(ravstat::test::engineName(engine)) + u' ';
            // The members are the period, the location code, empty for all locations, and N.
            VisitConditions c{monthOf(u"2024"_s, u"05"_s), {}, 10};
            QTest::newRow(qPrintable(e + u"month"_s))
                << engine << c
                << QStringList{u"3 A1 甲 U1 01 1"_s, u"3 A2 乙 U1 01 2"_s, u"2 A3 丙 U2 02 1"_s, u"2 X9    "_s};
            // A3 and X9 both have 2 visits and A3 sorts first, so X9 is cut. The activity ranking
            // keeps such a tie instead.
            c.topCount = 3;
            QTest::newRow(qPrintable(e + u"cut inside a tie"_s))
                << engine << c << QStringList{u"3 A1 甲 U1 01 1"_s, u"3 A2 乙 U1 01 2"_s, u"2 A3 丙 U2 02 1"_s};
            c = {yearOf(u"2024"_s), u"L1"_s, 10};
            QTest::newRow(qPrintable(e + u"one location"_s))
                << engine << c << QStringList{u"3 A1 甲 U1 01 1"_s, u"2 A3 丙 U2 02 1"_s, u"2 X9    "_s, u"1 A4 丁 U2 02 1"_s};
            c = {spanOf(QDate(2024, 5, 31), QDate(2024, 5, 31)), {}, 10};
            QTest::newRow(qPrintable(e + u"one day"_s)) << engine << c << QStringList{u"1 A2 乙 U1 01 2"_s};
            // A reversed span is no error: rankVisits returns true with no rows.
            c = {spanOf(QDate(2024, 6, 1), QDate(2024, 5, 1)), {}, 10};
            QTest::newRow(qPrintable(e + u"start after end"_s)) << engine << c << QStringList{};
        }
    }
    void visits()
    {
        QFETCH(Engine, engine);
        QFETCH(VisitConditions, conditions);
        QFETCH(QStringList, expected);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        QueryResult rows;
        QVERIFY(rankVisits(conditions, rows));
        QCOMPARE(fields(rows, {0, 1, 2, 3, 4, 5}), expected);
    }

    void itemList_data() { ravstat::test::addEngineRows(); }
    void itemList()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        QStringList items;
        QVERIFY(readItemList(u"11"_s, items));
        QCOMPARE(items, (QStringList{u"G1"_s, u"G2"_s, u"O'K"_s}));
        // The list still holds the three values of the call before; the second call has to replace
        // them, not add to them.
        QVERIFY(readItemList(u"15"_s, items));
        QCOMPARE(items, (QStringList{u"U1"_s, u"U2"_s}));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it.
RAVSTAT_TEST(tst_RankingCounting);
#include "tst_rankingcounting.moc"
