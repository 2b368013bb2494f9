// The reader analyses counted on the hand-counted reader file of ReaderFixture.h.

#include "ReaderFixture.h"

#include "reports/readers/ReaderCounting.h"
#include "reports/readers/ReaderLendCounting.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::readers;
using ravstat::test::Engine;
using reports::LocationChoice;
using reports::Period;
using reports::PeriodKind;

namespace {

Period year2023()
{
    return {PeriodKind::Year, u"2023"_s, {}, {}, {}, u"2023年"_s};
}

// "values: valid borrowers loans renewals reader-days" per group, then the total.
QStringList lendingLines(const LendCount &count)
{
    const auto figures = [](const LendGroup &g) {
        return u"%1 %2 %3 %4 %5"_s.arg(g.validReaders).arg(g.borrowers).arg(g.loans).arg(g.renewals).arg(g.readerDays);
    };
    QStringList lines;
    for (const LendGroup &group : count.groups)
        lines << group.values.join(u',') + u": "_s + figures(group);
    lines << u"合计: "_s + figures(count.total);
    return lines;
}

// "label valid expired invalid" per row, by label, with "未制定" and "小计".
QMap<QString, QString> countsByLabel(const Composition &composition)
{
    const auto line = [](const std::array<double, 3> &c) { return u"%1 %2 %3"_s.arg(c[0]).arg(c[1]).arg(c[2]); };
    QMap<QString, QString> rows;
    for (const MemberRow &row : composition.rows)
        rows.insert(row.label, line(row.counts));
    if (composition.withUnset)
        rows.insert(u"未制定"_s, line(composition.unset));
    rows.insert(u"小计"_s, line(composition.total));
    return rows;
}

} // namespace

class tst_ReaderCounting final : public QObject
{
    Q_OBJECT

private slots:
    // Registrations and the base of each year: removed in the year still counts in its base,
    // registered and removed in one year in no base, without registration day nowhere.
    void trend_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QStringList>("years");
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString name = QString::fromLatin1(ravstat::test::engineName(engine));
            QTest::newRow(qPrintable(name + u" 2020-2023"_s))
                << engine << 2020 << 2023
                << QStringList{u"2020 1 1"_s, u"2021 2 1"_s, u"2022 2 2"_s, u"2023 0 3"_s};
            QTest::newRow(qPrintable(name + u" first year"_s)) << engine << 2019 << 2019 << QStringList{u"2019 1 0"_s};
        }
    }
    void trend()
    {
        QFETCH(Engine, engine);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QStringList, years);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        std::vector<TrendYear> counted;
        QVERIFY(countReaderTrend(start, end, counted));
        QStringList lines;
        for (const TrendYear &year : counted)
            lines << u"%1 %2 %3"_s.arg(year.year).arg(year.registered).arg(year.base);
        QCOMPARE(lines, years);
    }

    // The base and months of 2022 per loaded type; type 09, added after loading, counts nowhere.
    void rise_data() { ravstat::test::addEngineRows(); }
    void rise()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        ReaderRise rise;
        QVERIFY(countReaderRise(u"2022"_s, rise));
        QCOMPARE(rise.base, (std::vector<double>{2, 0}));
        const std::array<double, 12> none{};
        std::array<double, 12> january{};
        january[0] = 1;
        QCOMPARE(rise.months.size(), size_t(2));
        QVERIFY(rise.months[0] == none);
        QVERIFY(rise.months[1] == january);

        QVERIFY(countReaderRise(u"2023"_s, rise));
        QVERIFY(rise.months[0] == none && rise.months[1] == none);
        QCOMPARE(rise.base, (std::vector<double>{1, 1}));
    }

    // The composition by type, education and department: a card ending today is valid, two
    // cards of one reader count in two columns, blank values go to "未制定", a value with a
    // leading blank, a department not in use and a type unknown to the table count nowhere.
    void composition_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("rows");
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString name = QString::fromLatin1(ravstat::test::engineName(engine));
            QTest::newRow(qPrintable(name + u" type"_s))
                << engine << int(MemberMode::ReaderType)
                << QStringList{u"小计=3 2 2"_s, u"本科生=2 1 1"_s, u"研究生=1 1 1"_s};
            QTest::newRow(qPrintable(name + u" education"_s))
                << engine << int(MemberMode::Education)
                << QStringList{u"博士=1 0 0"_s, u"小计=4 1 2"_s, u"未制定=1 0 1"_s, u"本科=1 0 0"_s, u"硕士=1 1 1"_s};
            QTest::newRow(qPrintable(name + u" department"_s))
                << engine << int(MemberMode::Department)
                << QStringList{u"化学系=0 1 0"_s, u"小计=3 1 2"_s, u"数学系=2 0 1"_s, u"未制定=1 0 1"_s};
        }
    }
    void composition()
    {
        QFETCH(Engine, engine);
        QFETCH(int, mode);
        QFETCH(QStringList, rows);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        MemberLists lists;
        QVERIFY(loadMemberLists(lists));
        Composition composition = memberLayout(MemberMode(mode), lists);
        MemberConditions conditions;
        conditions.today = ravstat::test::fixtureDay(0);
        QCOMPARE(countComposition(MemberMode(mode), conditions, composition), MemberOutcome::Counted);
        QStringList lines;
        const QMap<QString, QString> counted = countsByLabel(composition);
        for (auto it = counted.cbegin(); it != counted.cend(); ++it)
            lines << it.key() + u'=' + it.value();
        QCOMPARE(lines, rows);
    }

    // Largest, smallest, mean, median at k div 2 of the counts largest first, and the count of
    // the first longest run of equal counts.
    void loanStatistics_data()
    {
        QTest::addColumn<QList<double>>("counts");
        QTest::addColumn<QString>("statistics");
        QTest::newRow("one reader") << QList<double>{7} << u"7 7 7 7 7"_s;
        QTest::newRow("two readers") << QList<double>{5, 3} << u"5 3 4 3 5"_s;
        QTest::newRow("run in the middle") << QList<double>{9, 6, 6, 2} << u"9 2 5.75 6 6"_s;
        QTest::newRow("tied runs") << QList<double>{5, 5, 3, 3} << u"5 3 4 3 5"_s;
        QTest::newRow("later run longer") << QList<double>{8, 4, 1, 1, 1} << u"8 1 3 1 1"_s;
        QTest::newRow("nobody") << QList<double>{} << u"0 0 0 0 0"_s;
    }
    void loanStatistics()
    {
        QFETCH(QList<double>, counts);
        QFETCH(QString, statistics);
        const LoanStatistics s = reports::readers::loanStatistics(std::vector<double>(counts.cbegin(), counts.cend()));
        QCOMPARE(u"%1 %2 %3 %4 %5"_s.arg(s.maximum).arg(s.minimum).arg(s.mean).arg(s.median).arg(s.mode), statistics);
    }

    // The loans of 2023 per loaded type: the runs of one type end at its own last reader, the
    // loan of 2022 and the readers of type 09 count nowhere.
    void loansPerType_data() { ravstat::test::addEngineRows(); }
    void loansPerType()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        std::vector<LoanStatistics> types;
        QVERIFY(countLoansPerType(u" AND    substr(lend_hist.lend_date,1,4)='2023'"_s, types));
        QCOMPARE(types.size(), size_t(2));
        const auto line = [](const LoanStatistics &s) {
            return u"%1 %2 %3 %4 %5"_s.arg(s.maximum).arg(s.minimum).arg(s.mean, 0, 'f', 2).arg(s.median).arg(s.mode);
        };
        QCOMPARE(line(types[0]), u"3 1 2.33 3 3"_s);
        QCOMPARE(line(types[1]), u"2 2 2.00 2 2"_s);
    }

    // The readers per interval of their loans and per loaded type, the last interval open:
    // R5 of type 09, added after loading, counts in no column; the period, location and
    // document type narrow the loans.
    void loanGroups_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("docType");
        QTest::addColumn<QString>("counts");
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString name = QString::fromLatin1(ravstat::test::engineName(engine));
            // 本科生: R7 1, R1 3, R6 4; 研究生: R4 2
            QTest::newRow(qPrintable(name + u" all"_s)) << engine << QString() << QString() << u"1 1|1 0|1 0|0 0"_s;
            QTest::newRow(qPrintable(name + u" one location"_s)) << engine << u"L2"_s << QString() << u"1 0|0 0|0 0|0 0"_s;
            QTest::newRow(qPrintable(name + u" document type"_s)) << engine << QString() << u"b"_s << u"0 0|1 0|0 0|0 0"_s;
        }
    }
    void loanGroups()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, location);
        QFETCH(QString, docType);
        QFETCH(QString, counts);
        QVERIFY(ravstat::test::connectLendingLibrary(engine));
        LoanGroupConditions conditions{year2023(), {}, docType};
        if (!location.isEmpty())
            conditions.location = {LocationChoice::One, {location}, location};
        reports::Intervals intervals{{2, 3, 4}, 1, u"册"_s};
        QList<QList<int>> counted;
        QVERIFY(countLoanGroups(conditions, intervals, counted));
        QStringList lines;
        for (const QList<int> &row : counted) {
            QStringList cells;
            for (const int n : row)
                cells << QString::number(n);
            lines << cells.join(u' ');
        }
        QCOMPARE(lines.join(u'|'), counts);
    }

    // The lending statistics per group: valid readers within 2023 or now, loans and renewals
    // of the period, mode and location, groups without a valid reader left out.
    void lending_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("lines");
        for (const Engine engine : ravstat::test::testEngines()) {
            const QString name = QString::fromLatin1(ravstat::test::engineName(engine));
            const auto row = [&name](const char *what) -> QTestData & { return QTest::newRow(qPrintable(name + u' ' + QString::fromLatin1(what))); };
            // R2's renewal counts in 01 though R2 is no valid reader.
            row("type") << engine << u"type"_s
                        << QStringList{u"01: 1 3 8 3 8"_s, u"02: 1 1 2 1 2"_s, u"09: 1 1 4 1 4"_s, u"合计: 3 5 14 5 14"_s};
            row("type, valid readers' loans") << engine << u"type limit"_s
                                              << QStringList{u"01: 1 1 3 2 3"_s, u"02: 1 1 2 1 2"_s, u"09: 1 1 4 1 4"_s, u"合计: 3 3 9 4 9"_s};
            row("sex, valid now") << engine << u"sex now"_s
                                  << QStringList{u"F: 2 2 7 3 7"_s, u"M: 2 1 2 2 2"_s, u"X: 1 1 1 0 1"_s, u": 1 1 4 0 4"_s,
                                                 u"合计: 6 5 14 5 14"_s};
            // R6 (no registration day) and R7 (2019) have no valid group.
            row("registration year") << engine << u"year"_s
                                     << QStringList{u"2020: 1 1 3 2 3"_s, u"2022: 2 2 6 2 6"_s, u"合计: 3 3 9 4 9"_s};
            row("copy loans") << engine << u"type copy"_s
                              << QStringList{u"01: 1 1 1 0 1"_s, u"02: 1 0 0 0 0"_s, u"09: 1 0 0 0 0"_s, u"合计: 3 1 1 0 1"_s};
            row("normal loans") << engine << u"type normal"_s
                                << QStringList{u"01: 1 3 7 3 7"_s, u"02: 1 1 2 1 2"_s, u"09: 1 1 4 1 4"_s, u"合计: 3 5 13 5 13"_s};
            // the loans at L2 and the renewals of copies whose location is L2
            row("one location") << engine << u"type L2"_s
                                << QStringList{u"01: 1 1 1 0 1"_s, u"02: 1 0 0 0 0"_s, u"09: 1 0 0 1 0"_s, u"合计: 3 1 1 1 1"_s};
            row("two locations") << engine << u"type L1 L2"_s
                                 << QStringList{u"01: 1 3 8 3 8"_s, u"02: 1 1 2 1 2"_s, u"09: 1 1 4 1 4"_s, u"合计: 3 5 14 5 14"_s};
            // the end day whole: a loan at 23:30 and a renewal on it
            row("span") << engine << u"type span"_s
                        << QStringList{u"01: 1 1 1 1 1"_s, u"02: 1 0 0 0 0"_s, u"09: 1 0 0 0 0"_s, u"合计: 3 1 1 1 1"_s};
            row("month") << engine << u"type march"_s
                         << QStringList{u"01: 1 2 2 1 2"_s, u"02: 1 0 0 0 0"_s, u"09: 1 1 1 0 1"_s, u"合计: 3 3 3 1 3"_s};
            row("type and certificate segment") << engine << u"type segment"_s
                                                << QStringList{u"01,1: 1 1 3 2 3"_s, u"02,4: 1 1 2 1 2"_s, u"09,5: 1 1 4 1 4"_s,
                                                               u"合计: 3 3 9 4 9"_s};
        }
    }
    void lending()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, setup);
        QFETCH(QStringList, lines);
        QVERIFY(ravstat::test::connectLendingLibrary(engine));
        LendCountConditions c;
        c.period = year2023();
        c.validFrom = u"2023-01-01"_s;
        c.validTo = u"2023-12-31"_s;
        const QStringList words = setup.split(u' ');
        c.groups[ReaderType] = words.contains(u"type"_s);
        c.groups[Sex] = words.contains(u"sex"_s);
        c.groups[RegistrationYear] = words.contains(u"year"_s);
        c.groups[CertSegment] = words.contains(u"segment"_s);
        c.segmentStart = c.segmentEnd = 2;
        c.validInRange = !words.contains(u"now"_s);
        c.loansOfValidOnly = words.contains(u"limit"_s) || words.contains(u"segment"_s);
        c.lendMode = words.contains(u"copy"_s) ? LendMode::Copy : words.contains(u"normal"_s) ? LendMode::Normal : LendMode::All;
        if (words.contains(u"L1"_s))
            c.location = {LocationChoice::Several, {u"L1"_s, u"L2"_s}, u"总馆,分馆"_s};
        else if (words.contains(u"L2"_s))
            c.location = {LocationChoice::One, {u"L2"_s}, u"分馆"_s};
        if (words.contains(u"span"_s))
            c.period = {PeriodKind::Span, {}, {}, QDate(2023, 12, 1), QDate(2023, 12, 31), {}};
        if (words.contains(u"march"_s))
            c.period = {PeriodKind::Month, u"2023"_s, u"03"_s, {}, {}, {}};
        LendCount count;
        QCOMPARE(countReaderLending(c, count), LendCountOutcome::Counted);
        QCOMPARE(lendingLines(count), lines);

        c.validInRange = true;
        c.validFrom = u"1990-01-01"_s;
        c.validTo = u"1990-12-31"_s;
        QCOMPARE(countReaderLending(c, count), LendCountOutcome::NoReaders);
    }

    // The registration limit: 2022 holds R4 and R5 of the valid readers; a range without
    // registrations finds no valid reader.
    void registrationLimit_data() { ravstat::test::addEngineRows(); }
    void registrationLimit()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        MemberLists lists;
        QVERIFY(loadMemberLists(lists));
        Composition composition = memberLayout(MemberMode::ReaderType, lists);
        MemberConditions conditions{ravstat::test::fixtureDay(0), true, u"2022-01-01"_s, u"2022-12-31"_s};
        QCOMPARE(countComposition(MemberMode::ReaderType, conditions, composition), MemberOutcome::Counted);
        QCOMPARE(countsByLabel(composition).value(u"研究生"_s), u"1 1 0"_s);
        QCOMPARE(countsByLabel(composition).value(u"小计"_s), u"1 1 0"_s);
        conditions.from = u"2023-01-01"_s;
        conditions.to = u"2023-12-31"_s;
        QCOMPARE(countComposition(MemberMode::ReaderType, conditions, composition), MemberOutcome::NoValidReader);
    }
};

RAVSTAT_TEST(tst_ReaderCounting);
#include "tst_readercounting.moc"
