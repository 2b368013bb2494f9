// The reader analyses against independent single statements that compute the same numbers: the
// reader-number trend and the monthly growth (grouped in the program, conditional sums of the
// groups in the baseline), the composition by reader type (each reader's cards flagged per column,
// then summed, in the program; in the baseline the same on SQLite, distinct counts on PostgreSQL,
// each engine's fastest), the loans per reader type with median and mode (counted in the program
// from one row per type and count; running sums in the baseline), the readers per interval of their
// loans, and the lending statistics by reader type and sex (three grouped statements merged in the
// program; one statement with outer joins in the baseline). Both must give the same numbers; the
// ratio of their times is printed.
//
//   bench_readers --dsn sqlite:/tmp/large.db [--runs 5] [--case n]
//   bench_readers --dsn postgresql://user@host/db ...
//
// The year counted is the year of the library's newest loan; the trend runs over the ten years
// up to it, its loans a range of the loan date on both sides. Each way runs once to warm the
// caches, then --runs rounds alternate which way goes first; the median and the range of the
// rounds are printed. Where loans are counted per reader type, both ways count them per reader
// first and meet each reader once.

#include "codes/basStatItems.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/readers/ReaderCounting.h"
#include "reports/readers/ReaderLendCounting.h"
#include "support/BenchDsn.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports;
using namespace reports::readers;

namespace {

QString figure(double value)
{
    return QString::number(value, 'f', 2);
}

// A row of a key and its figures; rows whose figures are all 0 are left out on both sides,
// since the program lists every reader type and the baseline only those it meets.
void addRow(QStringList &rows, const QString &key, const QList<double> &figures)
{
    if (std::all_of(figures.cbegin(), figures.cend(), [](double f) { return f == 0; }))
        return;
    QStringList cells{key};
    for (const double f : figures)
        cells << figure(f);
    rows << cells.join(u'|');
}

// The baseline's rows: the first keyFields fields as text, the others as numbers.
QStringList rowsOf(const QueryResult &result, int keyFields)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList keys;
        for (int f = 0; f < keyFields; ++f)
            keys << result.text(f, r).trimmed();
        QList<double> figures;
        for (int f = keyFields; f < result.fieldCount(); ++f)
            figures << result.number(f, r);
        addRow(rows, keys.join(u','), figures);
    }
    rows.sort();
    return rows;
}

QString typeCode(int k)
{
    return g_arrRedrTypeStat.text(0, k + 2).trimmed();
}

struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline;
    int keyFields = 1;
};

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption caseOption = bench::caseOptionOf(6);
    parser.addOptions({caseOption});
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitItemStatus() < 0)
        return 1;
    if (LIB_DB_Select(u"select max(substr(lend_date,1,4)) from lend_hist"_s, g_arrResult) < 0)
        return 1;
    const QString year = g_arrResult.text(0, 2).trimmed();
    const QString quotedYear = LIB_Quote(year);
    // the year's loans as a range that the index of the loan date serves, as the program reads them
    const Period yearPeriod{PeriodKind::Year, year, {}, {}, {}, year};
    const QString yearRange = leadingRange(u"l.lend_date"_s, year, year);
    const QString today = LIB_GetSysVar(1).toString();
    const int runs = std::max(1, parser.value(library.runs).toInt());
    const int types = g_arrRedrTypeStat.recordCount();
    out() << "year " << year << ", " << types << " reader types, " << runs << " rounds" << Qt::endl;

    QList<Case> cases;

    const int endYear = year.toInt();
    const int startYear = endYear - 9;
    QStringList years;
    for (int y = startYear; y <= endYear; ++y)
        years << u"select '"_s + QString::number(y) + u"' as y"_s;
    cases << Case{u"读者数量动态分析"_s,
                  [&](QStringList &rows) {
                      std::vector<TrendYear> trend;
                      if (!countReaderTrend(startYear, endYear, trend))
                          return false;
                      rows.clear();
                      for (const TrendYear &y : trend)
                          addRow(rows, QString::number(y.year), {y.registered, y.base});
                      rows.sort();
                      return true;
                  },
                  // the groups formed once: PostgreSQL would otherwise form them again in each worker
                  u"with g as materialized (select substr(redr_reg_day,1,4) as ry, substr(redr_del_day,1,4) as dy,"
                  u" count(*) as n from reader where substr(redr_reg_day,1,4) <= "_s
                      + LIB_Quote(QString::number(endYear))
                      + u" group by substr(redr_reg_day,1,4), substr(redr_del_day,1,4))"
                        u" select y.y, sum(case when g.ry = y.y then g.n else 0 end),"
                        u" sum(case when g.ry < y.y and (g.dy is null or g.dy >= y.y) then g.n else 0 end)"
                        u" from g cross join ("_s
                      + years.join(u" union all "_s) + u") y group by y.y"_s};

    // PostgreSQL groups the readers by type, month of registration and year of removal in one
    // pass; SQLite is faster counting the base and the year's registrations in two.
    const bool postgres = g_oraDatabase->engine() == platform::db::Engine::Postgres;
    QString months;
    for (int m = 1; m <= 12; ++m) {
        const QString month = (m < 10 ? u"0"_s : QString()) + QString::number(m);
        months += u", sum(case when g.m = "_s + LIB_Quote(postgres ? QString(year + u'-' + month) : month)
                  + u" then g.n else 0 end)"_s;
    }
    const QString riseGroups = postgres
        ? u"select redr_type_code as t, substr(redr_reg_day,1,7) as m, substr(redr_del_day,1,4) as dy, count(*) as n"
          u" from reader group by redr_type_code, substr(redr_reg_day,1,7), substr(redr_del_day,1,4)"_s
        : u"select redr_type_code as t, null as m, count(*) as n from reader where substr(redr_reg_day,1,4) < "_s
            + quotedYear + u" and (substr(redr_del_day,1,4) >= "_s + quotedYear
            + u" or redr_del_day is null) group by redr_type_code union all"
              u" select redr_type_code, substr(redr_reg_day,6,2), count(*) from reader where substr(redr_reg_day,1,4) = "_s
            + quotedYear + u" group by redr_type_code, substr(redr_reg_day,6,2)"_s;
    const QString riseBase = postgres
        ? u"g.m < "_s + quotedYear + u" and (g.dy >= "_s + quotedYear + u" or g.dy is null)"_s
        : u"g.m is null"_s;
    cases << Case{u"读者增长量分析"_s,
                  [&](QStringList &rows) {
                      ReaderRise rise;
                      if (!countReaderRise(year, rise))
                          return false;
                      rows.clear();
                      for (int k = 0; k < types; ++k) {
                          QList<double> figures{rise.base[size_t(k)]};
                          figures.append(QList<double>(rise.months[size_t(k)].cbegin(), rise.months[size_t(k)].cend()));
                          addRow(rows, typeCode(k), figures);
                      }
                      rows.sort();
                      return true;
                  },
                  u"select g.t, sum(case when "_s + riseBase + u" then g.n else 0 end)"_s + months + u" from ("_s + riseGroups
                      + u") g join reader_type t on t.redr_type_code = g.t group by g.t"_s};

    const QString quotedToday = LIB_Quote(today);
    // PostgreSQL counts the distinct readers per column fastest; SQLite flags each reader once
    // per column that one of its cards meets and sums the flags per type.
    const QString compositionBaseline = g_oraDatabase->engine() == platform::db::Engine::Postgres
        ? u"select r.redr_type_code,"
          u" count(distinct case when c.cert_flag <> '0' and r.redr_flag = '1' and c.end_date >= "_s
            + quotedToday + u" then r.cert_id end),"
              u" count(distinct case when c.cert_flag <> '0' and r.redr_flag = '1' and c.end_date < "_s
            + quotedToday + u" then r.cert_id end),"
              u" count(distinct case when r.redr_flag <> '1' and c.cert_flag = '0' then r.cert_id end)"
              u" from reader r join reader_cert c on c.cert_id = r.cert_id"
              u" join reader_type t on t.redr_type_code = r.redr_type_code group by r.redr_type_code"_s
        : u"select x.t, sum(x.v), sum(x.e), sum(x.i) from (select r.redr_type_code as t,"
          u" max(case when c.cert_flag <> '0' and r.redr_flag = '1' and c.end_date >= "_s
            + quotedToday + u" then 1 else 0 end) as v,"
              u" max(case when c.cert_flag <> '0' and r.redr_flag = '1' and c.end_date < "_s
            + quotedToday + u" then 1 else 0 end) as e,"
              u" max(case when r.redr_flag <> '1' and c.cert_flag = '0' then 1 else 0 end) as i"
              u" from reader r join reader_cert c on c.cert_id = r.cert_id group by r.cert_id, r.redr_type_code) x"
              u" join reader_type t on t.redr_type_code = x.t group by x.t"_s;
    cases << Case{u"读者成分分析 (读者类型)"_s,
                  [&](QStringList &rows) {
                      MemberLists lists;
                      Composition composition = memberLayout(MemberMode::ReaderType, lists);
                      if (countComposition(MemberMode::ReaderType, {today, false, {}, {}}, composition) != MemberOutcome::Counted)
                          return false;
                      rows.clear();
                      for (const MemberRow &row : composition.rows)
                          addRow(rows, row.key.trimmed(), {row.counts[0], row.counts[1], row.counts[2]});
                      rows.sort();
                      return true;
                  },
                  compositionBaseline};

    // the loans counted per reader, each reader then met once with its type
    const QString perReader = u"select r.redr_type_code as t, g.cert, g.n from (select l.cert_id_f as cert, count(*) as n"
                              u" from lend_hist l where "_s
        + yearRange
        + u" group by l.cert_id_f) g join reader r on r.cert_id = g.cert"
          u" join reader_type rt on rt.redr_type_code = r.redr_type_code"_s;
    cases << Case{u"读者借阅量分析 － 个体分析"_s,
                  [&](QStringList &rows) {
                      std::vector<LoanStatistics> statistics;
                      if (!countLoansPerType(periodRange(u"lend_hist.lend_date"_s, yearPeriod), statistics))
                          return false;
                      rows.clear();
                      for (int k = 0; k < types; ++k) {
                          const LoanStatistics &s = statistics[size_t(k)];
                          addRow(rows, typeCode(k), {s.maximum, s.minimum, s.mean, s.median, s.mode});
                      }
                      rows.sort();
                      return true;
                  },
                  // the readers per type and count; the median: the count at position k div 2 of
                  // the counts largest first, the first count whose running number of readers
                  // exceeds k div 2; the mode: the most frequent count, the larger of equally
                  // frequent ones
                  u"with f as (select t, n, count(*) as fr from ("_s + perReader
                      + u") c group by t, n), w as (select t, n, fr, sum(fr) over (partition by t order by n desc"
                        u" rows unbounded preceding) as cum, sum(fr) over (partition by t) as tot,"
                        u" row_number() over (partition by t order by fr desc, n desc) as rk from f)"
                        u" select t, max(n), min(n), sum(n * fr) * 1.0 / sum(fr),"
                        u" max(case when cum > tot / 2 then n end), max(case when rk = 1 then n end) from w group by t"_s};

    const Intervals bounds{{5, 10, 20}, 1, u"册"_s};
    cases << Case{u"读者借阅量分组分析统计"_s,
                  [&](QStringList &rows) {
                      LoanGroupConditions conditions;
                      conditions.period = {PeriodKind::Year, year, {}, {}, {}, year};
                      QList<QList<int>> counts;
                      if (!countLoanGroups(conditions, bounds, counts))
                          return false;
                      rows.clear();
                      for (int k = 0; k < types; ++k) {
                          QList<double> figures;
                          for (const QList<int> &interval : counts)
                              figures << interval.at(k);
                          addRow(rows, typeCode(k), figures);
                      }
                      rows.sort();
                      return true;
                  },
                  u"select t, sum(case when n <= 5 then 1 else 0 end), sum(case when n between 6 and 10 then 1 else 0 end),"
                  u" sum(case when n between 11 and 20 then 1 else 0 end), sum(case when n > 20 then 1 else 0 end)"
                  u" from (select r.redr_type_code as t, g.n from (select l.cert_id_f as cert, count(*) as n"
                  u" from lend_hist l join item i on i.prop_no = l.prop_no_f join marc m on m.marc_rec_no = i.marc_rec_no"
                  u" where "_s
                      + yearRange + u" group by l.cert_id_f) g join reader r on r.cert_id = g.cert) x group by t"_s};

    const QString from = LIB_Quote(QString(year + u"-01-01"_s));
    const QString to = LIB_Quote(QString(year + u"-12-31"_s));
    // Groups are matched with their values; '~' stands for none, as no type code or sex is one.
    const auto same = [](const QString &a, const QString &b, const QString &column) -> QString {
        return u"coalesce("_s + a + u'.' + column + u",'~') = coalesce("_s + b + u'.' + column + u",'~')"_s;
    };
    cases << Case{u"读者借阅统计 (读者类型, 性别)"_s,
                  [&](QStringList &rows) {
                      LendCountConditions c;
                      c.groups[ReaderType] = c.groups[Sex] = true;
                      c.period = {PeriodKind::Year, year, {}, {}, {}, year};
                      c.validFrom = year + u"-01-01"_s;
                      c.validTo = year + u"-12-31"_s;
                      LendCount count;
                      if (countReaderLending(c, count) == LendCountOutcome::Failed)
                          return false;
                      rows.clear();
                      for (const LendGroup &g : count.groups)
                          addRow(rows, g.values.join(u','), {g.validReaders, g.borrowers, g.loans, g.renewals, g.readerDays});
                      rows.sort();
                      return true;
                  },
                  u"select v.t, v.s, v.n, coalesce(l.b, 0), coalesce(l.n, 0), coalesce(w.n, 0), coalesce(l.d, 0) from"
                  u" (select redr_type_code as t, sex as s, count(*) as n from reader where redr_reg_day <= "_s
                      + to + u" and (redr_del_day >= "_s + from
                      + u" or redr_del_day is null) group by redr_type_code, sex) v"
                        u" left join (select r.redr_type_code as t, r.sex as s, count(*) as b, sum(x.n) as n, sum(x.d) as d"
                        u" from (select l.cert_id_f as cert, count(*) as n, count(distinct substr(l.lend_date,1,10)) as d"
                        u" from lend_hist l where "_s
                      + yearRange
                      + u" group by l.cert_id_f) x join reader r on r.cert_id = x.cert group by r.redr_type_code, r.sex) l on "_s
                      + same(u"l"_s, u"v"_s, u"t"_s) + u" and "_s + same(u"l"_s, u"v"_s, u"s"_s)
                      + u" left join (select r.redr_type_code as t, r.sex as s, count(*) as n from log_detl g"
                        u" join reader r on r.cert_id = g.cert_id where g.log_type = '41003' and g.log_date like "_s
                      + LIB_Quote(QString(year + u'%')) + u" group by r.redr_type_code, r.sex) w on "_s
                      + same(u"w"_s, u"v"_s, u"t"_s) + u" and "_s + same(u"w"_s, u"v"_s, u"s"_s),
                  2};

    const auto baselineRows = [](const Case &test, const QueryResult &result) { return rowsOf(result, test.keyFields); };
    return bench::compareCases(cases, parser.value(caseOption).toInt(), runs, baselineRows) ? 0 : 1;
}
