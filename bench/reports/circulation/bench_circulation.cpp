// The circulation statistics per class against independent single statements that compute
// the same rows: each counts the period once (per title, or per call number), classifies the
// groups and, for the rankings, ranks the titles and reads their headings. Both must give the
// same rows; the ratio of their times is printed, and for the lending ranking the cost of the
// newest month against the year.
//
//   bench_circulation --dsn sqlite:/tmp/large.db [--runs 3] [--template S01] [--case n]
//   bench_circulation --dsn postgresql://user@host/db ...
//
// The library is a demo library (ravstat-demo --size large); the year counted is the year of
// its newest loan. Each way runs once to warm the caches, then --runs rounds alternate which
// way goes first; the median and the range of the rounds are printed.

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/circulation/CirculationCounting.h"
#include "reports/common/ReportRun.h"
#include "support/BenchClasses.h"
#include "support/BenchDsn.h"

#include "bench/support/MonthYear.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports;
using namespace reports::circulation;

namespace {

QStringList rowsOf(const QueryResult &result, const QList<int> &fields)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f : fields)
            cells << (result.fieldType(f) == 10 ? result.text(f, r).trimmed() : QString::number(result.number(f, r), 'f', 2));
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline;          // one statement
    QList<int> baselineFields; // compared with the program's rows
};

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"3"_s);
    const QCommandLineOption templateOption = bench::templateOptionOf(u"S01"_s);
    const QCommandLineOption caseOption = bench::caseOptionOf(7);
    parser.addOptions({templateOption, caseOption});
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)) || LoadStatTemplate(parser.value(templateOption)) < 0)
        return 1;
    if (LIB_DB_Select(u"select max(substr(lend_date,1,4)) from lend_hist"_s, g_arrResult) < 0)
        return 1;
    const QString year = g_arrResult.text(0, 2);
    const int runs = std::max(1, parser.value(library.runs).toInt());

    CommonConditions c;
    c.period = {PeriodKind::Year, year, {}, {}, {}, year};
    c.docTypeName = c.languageName = QString::fromUtf16(kAllText);
    c.templateSets = TemplateSets::current(parser.value(templateOption), parser.value(templateOption));
    const TemplateSets &sets = c.templateSets;
    out() << "year " << year << ", " << sets.classCount() << " classes" << Qt::endl;

    const auto ranking = [&](const std::function<int(Ranking &)> &count) {
        return [count](QStringList &rows) {
            Ranking r;
            if (count(r) < 0)
                return false;
            rows = rowsOf(r, {10, 0, 6, 7, 8, 11, 1}); // class, title, copies, uses, rank, heading
            return true;
        };
    };
    // The longest range list of the template: the call numbers' classes follow from that many
    // leading characters and the scheme.
    int prefix = 1;
    for (int r = 2; r < sets.ranges.recordCount() + 2; ++r)
        prefix = std::max(prefix, int(sets.ranges.text(2, r).trimmed().size()));
    // The newest month of loans, whose ranking is timed against the year's.
    if (LIB_DB_Select(u"select max(substr(lend_date,1,7)) from lend_hist"_s, g_arrResult) < 0)
        return 1;
    const QString month = g_arrResult.text(0, 2);
    const QString nextMonth = QDate::fromString(month + u"-01"_s, u"yyyy-MM-dd"_s).addMonths(1).toString(u"yyyy-MM"_s);
    const QString nextYear = QString::number(year.toInt() + 1);
    const QString head = u"substr(u.call_no,1,%1)"_s.arg(prefix);
    // Titles of a class ranked by their figure (equal ones by call number and record) and read
    // with their headings: u holds the counts per title and scheme, t the copies per title
    // where a ranking has them.
    const auto ranked = [&](const QString &counts, const QString &copies, const QString &figures) -> QString {
        return u"with u as materialized ("_s + counts + u"), g as materialized (select distinct cls_id, "_s + head
            + u" as call_no from u), m as (select distinct g.cls_id, g.call_no, k.code from g"_s + ::classJoin(sets, u"g"_s)
            + u"), r as (select m.code, u.marc, u.call_no, "_s
            + figures + u", row_number() over (partition by m.code order by sum(u.uses) desc, u.call_no, u.marc) as rn"
                        u" from u join m on m.cls_id = u.cls_id and m.call_no = "_s
            + head + copies + u" group by m.code, u.marc, u.call_no"_s + (copies.isEmpty() ? u""_s : u", t.total"_s)
            + u") select r.*, marc.m_title from r join marc on marc.marc_rec_no = r.marc"_s;
    };
    // The uses of a period counted per title, the copies counted for those titles only: a
    // month's few titles looked up, a year's by one pass over the copies (the quicker way for
    // each, as the planner cannot know how many titles the counts hold).
    const auto usesBaseline = [&](const QString &table, const QString &record, const QString &prop, const QString &date,
                                  const QString &from, const QString &below) -> QString {
        const QString copies = from.size() > 4 ? u"where marc_rec_no in (select marc from u) "_s : QString();
        return ranked(u"select "_s + record + u" as marc, call_no, cls_id, count("_s + prop + u") as uses from "_s + table
                          + u" where "_s + date + u" >= "_s + LIB_Quote(from) + u" and "_s + date + u" < "_s
                          + LIB_Quote(below) + u" group by "_s + record + u", call_no, cls_id"_s,
                      u" join (select marc_rec_no, call_no, count(*) as total from item "_s + copies
                          + u"group by marc_rec_no, call_no) t on t.marc_rec_no = u.marc and t.call_no = u.call_no"_s,
                      u"t.total, sum(u.uses)"_s);
    };
    const QList<int> rankedFields{0, 1, 2, 3, 4, 5, 6};

    QList<Case> cases;
    cases << Case{u"图书借阅排行榜"_s,
                  ranking([&](Ranking &r) {
                      LendingConditions l;
                      l.common = c;
                      return countLendingRanking(l, r);
                  }),
                  usesBaseline(u"lend_hist"_s, u"marc_rec_no_f"_s, u"prop_no_f"_s, u"lend_date"_s, year, nextYear),
                  rankedFields};
    cases << Case{u"图书借阅排行榜, month "_s + month,
                  ranking([&](Ranking &r) {
                      LendingConditions l;
                      l.common = c;
                      l.common.period = {PeriodKind::Month, year, month.right(2), {}, {}, month};
                      return countLendingRanking(l, r);
                  }),
                  usesBaseline(u"lend_hist"_s, u"marc_rec_no_f"_s, u"prop_no_f"_s, u"lend_date"_s, month, nextMonth),
                  rankedFields};
    cases << Case{u"图书借阅排行榜 (包含续借)"_s,
                  ranking([&](Ranking &r) {
                      LendingConditions l;
                      l.common = c;
                      l.renewals = true;
                      return countLendingRanking(l, r);
                  }),
                  usesBaseline(u"stat_lend_all"_s, u"marc_rec_no_f"_s, u"prop_no_f"_s, u"lend_date"_s, year, nextYear),
                  rankedFields};
    // The requests counted per call number first, then per row of the call-number list.
    const QString requestsPerTitle =
        u"select c.marc_rec_no as marc, c.call_no, c.cls_id, sum(p.n) as uses from (select call_no, count(*) as n "
        u"from preg_lst where preg_date >= "_s
        + LIB_Quote(year) + u" and preg_date < "_s + LIB_Quote(nextYear)
        + u" group by call_no) p join call_no_lst c on p.call_no = c.call_no group by c.marc_rec_no, c.call_no, c.cls_id"_s;
    cases << Case{u"图书预约排行榜"_s, ranking([&](Ranking &r) { return countRequestRanking(0, c, r); }),
                  ranked(requestsPerTitle, {}, u"sum(u.uses), u.call_no"_s), rankedFields};
    cases << Case{u"阅览图书排行榜"_s, ranking([&](Ranking &r) { return countReadingRanking(c, false, r); }),
                  usesBaseline(u"book_use_stat_hist"_s, u"marc_rec_no"_s, u"prop_no"_s, u"date_time"_s, year, nextYear),
                  rankedFields};
    // Requests, arrivals and lent arrivals per class and in all, as the window shows them: each
    // table counted per call number, then per scheme and call-number prefix of the rows of the
    // call-number list that list it (each has its record, a foreign key, so no record is read),
    // the groups classified.
    const QString inYear = u" >= "_s + LIB_Quote(year) + u" and preg_date < "_s + LIB_Quote(nextYear);
    const QString listed = u" join call_no_lst c on a.call_no = c.call_no group by c.cls_id, substr(c.call_no,1,%1)"_s.arg(prefix);
    const QString requestRows =
        u"with x as materialized (select c.cls_id, substr(c.call_no,1,%1) as call_no, sum(a.n) as req, 0 as arr, 0 as lent"
        u" from (select call_no, count(*) as n from preg_lst where preg_date"_s.arg(prefix)
        + inYear + u" group by call_no) a"_s + listed
        + u" union all select c.cls_id, substr(c.call_no,1,%1), 0, sum(a.n), sum(a.lent) from (select call_no_f as call_no,"
          u" count(prop_no) as n, sum(case when pregarri_deal_flag = '1' then 1 else 0 end) as lent from preg_arri_lst"
          u" where preg_date"_s.arg(prefix)
        + inYear + u" group by call_no_f) a"_s + listed
        + u") select k.code, sum(x.req), sum(x.arr), sum(x.lent) from x"_s + ::classJoin(sets, u"x"_s)
        + u" group by k.code union all select '*', sum(req), sum(arr), sum(lent) from x"_s;
    cases << Case{u"预约图书分类统计"_s,
                  [&](QStringList &rows) {
                      RequestStatistics s;
                      if (countRequestStatistics(0, c, s) < 0)
                          return false;
                      const auto row = [](const QString &code, const RequestCounts &n) {
                          return QStringList{code, QString::number(n.requests, 'f', 2), QString::number(n.arrivals, 'f', 2),
                                             QString::number(n.lent, 'f', 2)}
                              .join(u'|');
                      };
                      rows = {row(u"*"_s, s.total)};
                      for (int k = 0; k < s.classes.size(); ++k) {
                          const RequestCounts &n = s.classes[k];
                          if (n.requests > 0 || n.arrivals > 0 || n.lent > 0)
                              rows << row(sets.classCode(k + 1), n);
                      }
                      rows.sort();
                      return true;
                  },
                  requestRows, {0, 1, 2, 3}};
    // The lending rate of the year's loans over the copies of the call numbers with a copy
    // accessioned in the five years to its end: the loans counted per title and scheme, joined
    // to the copies counted per title in one pass and then per scheme, the distinct schemes and
    // call-number prefixes of the counts classified, the titles filtered by the ratio and read
    // with their headings; beside each title the copies of the period, which the window shows
    // too.
    const QString to = year + u"-12-31"_s;
    const QString inFrom = QString::number(year.toInt() - 5) + u"-01-01"_s;
    const QString copyOfPeriod = u"book_stat_code = '41' and in_date >= "_s + LIB_Quote(inFrom) + u" and in_date <= "_s
        + LIB_Quote(to);
    const QString lendRateRows =
        u"with t as (select i.marc_rec_no, i.call_no, cl.cls_id, sum(i.n) as total, sum(i.p) as pc from (select marc_rec_no, "
        u"call_no, count(prop_no) as n, count(case when "_s
        + copyOfPeriod
        + u" then 1 end) as p from item where book_stat_code = '41' and call_no in (select call_no from item where "_s
        + copyOfPeriod
        + u") group by marc_rec_no, call_no) i join call_no_lst cl on i.call_no = cl.call_no "
          u"group by i.marc_rec_no, i.call_no, cl.cls_id), u as materialized (select l.marc, l.call_no, l.cls_id, t.total, "
          u"sum(l.n) as uses, max(t.pc) as pc from (select marc_rec_no_f as marc, call_no, cls_id, count(prop_no_f) as n from lend_hist "
          u"where lend_date >= "_s
        + LIB_Quote(year) + u" and lend_date < "_s + LIB_Quote(nextYear)
        + u" group by marc_rec_no_f, call_no, cls_id) l join t on t.marc_rec_no = l.marc and t.call_no = l.call_no "
          u"group by l.marc, l.call_no, l.cls_id, t.total), g as materialized (select distinct cls_id, "_s
        + head + u" as call_no from u), m as (select distinct g.cls_id, g.call_no, k.code from g"_s + ::classJoin(sets, u"g"_s)
        + u"), r as (select m.code, u.marc, u.call_no, u.total, sum(u.uses) as uses, max(u.pc) as pc from u join m on "
          u"m.cls_id = u.cls_id "
          u"and m.call_no = "_s
        + head
        + u" group by m.code, u.marc, u.call_no, u.total having sum(u.uses) * 1.0 / u.total > 1) "
          u"select r.*, marc.m_title, marc.m_author, marc.m_publisher, marc.m_pub_year, marc.m_isbn from r join marc on "
          u"marc.marc_rec_no = r.marc"_s;
    cases << Case{u"文献借阅率统计"_s,
                  [&](QStringList &rows) {
                      LendRateConditions l;
                      l.common = c;
                      l.inFrom = QDate::fromString(inFrom, u"yyyy-MM-dd"_s);
                      l.inTo = QDate::fromString(to, u"yyyy-MM-dd"_s);
                      l.lendFrom = QDate(year.toInt(), 1, 1);
                      l.lendTo = l.inTo;
                      l.oper = u">"_s;
                      l.value = 1;
                      // What a run reads when no in-date is to be corrected; the library is
                      // not written.
                      QueryResult toCorrect;
                      LendRateResult result;
                      if (!selectItemInDatesToCorrect(toCorrect) || countLendRateAsDated(l, result) < 0)
                          return false;
                      // class, title, copies, loans, headings, copies of the period
                      rows = rowsOf(result.rows, {10, 0, 6, 7, 8, 1, 2, 3, 4, 5, 12});
                      return true;
                  },
                  lendRateRows, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 5}};

    const QList<int> only = bench::chosenCases(parser.value(caseOption));
    if (QueryResult toCorrect; bench::runsCase(only, cases.size()) && selectItemInDatesToCorrect(toCorrect))
        out() << "copies whose in-date a run of the lending rate corrects first: " << toCorrect.recordCount() << Qt::endl;
    QList<bench::Timing> programTimes(cases.size()), baselineTimes(cases.size());
    bool allEqual = true;
    for (qsizetype n = 0; n < cases.size(); ++n) {
        if (!bench::runsCase(only, n + 1))
            continue;
        const Case &test = cases.at(n);
        const auto baselineRows = [&test](const QueryResult &result) { return rowsOf(result, test.baselineFields); };
        allEqual = bench::compareWays(test.name, runs, test.program, bench::statementRows(test.baseline, baselineRows),
                                      &programTimes[n], &baselineTimes[n])
            && allEqual;
    }
    // the lending ranking of the newest month against the year's (cases 2 and 1)
    bench::printMonthYear(u"图书借阅排行榜"_s, programTimes.at(1), programTimes.at(0), baselineTimes.at(1),
                              baselineTimes.at(0));
    return allEqual ? 0 : 1;
}
