// The collection-use statistics against independent single statements that compute the same
// numbers: the lending days per reader type (two statements in the program), the loans per
// interval of lending days (grouped by type and days, counted into the intervals in the
// program; conditional sums over the same groups in the baseline), the copies by location (two grouped
// statements merged in the program; one outer join in the baseline), the loan classification
// by month, by reader type and by day (the period grouped once by scheme, call-number prefix
// and value, the groups joined to the classes), the use rate by copy and by title of the
// newest month, and by copy of its year, with the month's time against the year's (the holdings
// grouped per call number and record, then summed per scheme and prefix of the listed call
// numbers, or by title counted per record; the loans per scheme, prefix and copy, over the
// year made distinct before they meet their copies; both
// classified after, the baseline meeting the classes by equality on scheme and prefix) and
// the lend and return turnover of one location by date (the date indexes alone, on SQLite those
// of the dates' leading characters for the library's figures) and by class (grouped, then
// classified). Both must give the same numbers; the ratio of their times is printed.
//
//   bench_use --dsn sqlite:/tmp/large.db [--runs 5] [--template S01] [--case n]
//   bench_use --dsn postgresql://user@host/db ...
//
// The year counted is the year of the library's newest loan, the use rate that of its newest
// month and of that year. Nothing is written: the windows'
// corrective updates (item in-dates, blank reader units) are not part of what is timed. Each
// way runs once to warm the caches, then --runs rounds alternate which way goes first; the
// median and the range of the rounds are printed.

#include "codes/basStat.h"
#include "codes/basStatItems.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/use/LendCycleCounting.h"
#include "reports/use/LoanClassCounting.h"
#include "reports/use/LocationCopiesCounting.h"
#include "reports/use/TurnoverCounting.h"
#include "reports/use/UseRateCounting.h"
#include "support/BenchClasses.h"
#include "support/PrefixClasses.h"
#include "support/BenchDsn.h"

#include "bench/support/MonthYear.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::use;

using bench::out;

namespace {

QStringList rowsOf(const QueryResult &result)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f = 0; f < result.fieldCount(); ++f) {
            // the key as text, the figures as numbers
            const QString text = result.text(f, r).trimmed();
            bool number = false;
            const double value = text.toDouble(&number);
            if (f == 0 || !number)
                cells << text;
            else
                cells << QString::number(value, 'f', 2);
        }
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

const QString kDays = u"to_date(substr(l.ret_date,1,10),'yyyy-mm-dd') - to_date(substr(l.lend_date,1,10),'yyyy-mm-dd') + 1"_s;

int typeCountOf(const QueryResult &types)
{
    return types.hasGrid() ? types.recordCount() : 0;
}

struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline;
};

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption templateOption = bench::templateOptionOf(u"S01"_s);
    const QCommandLineOption caseOption = bench::caseOptionOf(13);
    parser.addOptions({templateOption, caseOption});
    parser.process(app);
    bench::prepareReportSession();
    const QString templateCode = parser.value(templateOption);
    if (!bench::connectLibrary(parser.value(library.dsn))
        || LIB_DB_Select(u"select redr_type_code, redr_type_name from reader_type order by redr_type_code"_s,
                         g_arrRedrTypeStat) < 0
        || LoadStatTemplate(templateCode) < 0) {
        out() << "cannot open the library " << g_strDbName << Qt::endl;
        return 1;
    }
    const int runs = std::max(1, parser.value(library.runs).toInt());
    QueryResult newest;
    if (LIB_DB_Select(u"select max(substr(lend_date,1,4)) from lend_hist"_s, newest) < 0)
        return 1;
    const QString year = newest.text(0, 2);
    const TemplateSets sets = TemplateSets::current(templateCode, templateCode);
    LendCycleConditions c;
    c.period = {PeriodKind::Year, year, {}, {}, {}, year + u"年"_s};
    const CycleIntervals cuts{{7, 15, 30, 60}};
    const QString nextYear = QString::number(year.toInt() + 1);
    const QString where = u" l.ret_date IS NOT NULL AND l.lend_date >= "_s + LIB_Quote(year) + u" AND l.lend_date < "_s
        + LIB_Quote(nextYear);

    QList<Case> cases;
    cases.append({u"lending days per reader type"_s,
                  [&](QStringList &rows) {
                      DocCycleResult result;
                      if (countDocCycle(c, result) < 0)
                          return false;
                      for (int k = 0; k < result.types.size(); ++k) {
                          const CycleFigures &f = result.types.at(k);
                          if (f.hasLoans)
                              rows << g_arrRedrTypeStat.text(0, k + 2).trimmed() + u'|' + QString::number(f.maxDays, 'f', 2)
                                      + u'|' + QString::number(f.minDays, 'f', 2) + u'|'
                                      + QString::number(f.averageDays, 'f', 2);
                      }
                      const QString overall = QString::number(result.overall.averageDays, 'f', 2);
                      rows << u"*|"_s + overall + u'|' + overall + u'|' + overall;
                      rows.sort();
                      return true;
                  },
                  u"SELECT r.redr_type_code, MAX("_s + kDays + u"), MIN("_s + kDays + u"), AVG(("_s + kDays
                      + u")*1.0) FROM lend_hist l JOIN reader r ON l.cert_id_f = r.cert_id"
                        u" JOIN reader_type t ON r.redr_type_code = t.redr_type_code WHERE"_s
                      + where + u" GROUP BY r.redr_type_code UNION ALL SELECT '*', AVG(("_s + kDays
                      + u")*1.0), AVG(("_s + kDays + u")*1.0), AVG(("_s + kDays + u")*1.0) FROM lend_hist l WHERE"_s + where});
    QString sums;
    for (int i = 0; i < cuts.count(); ++i) {
        const QString lower = QString::number(i == 0 ? 0 : cuts.bounds.at(i - 1) + 1);
        const QString test = i < cuts.bounds.size() ? QString(u" BETWEEN "_s + lower + u" AND "_s + QString::number(cuts.bounds.at(i)))
                                                   : QString(u" >= "_s + lower);
        sums += u", SUM(CASE WHEN g.d"_s + test + u" THEN g.n ELSE 0 END)"_s;
    }
    cases.append({u"loans per interval of lending days"_s,
                  [&](QStringList &rows) {
                      LendCycleResult result;
                      if (countLendCycle(c, cuts, result) < 0)
                          return false;
                      for (int k = 0; k < typeCountOf(g_arrRedrTypeStat); ++k) {
                          QStringList cells{g_arrRedrTypeStat.text(0, k + 2).trimmed()};
                          int all = 0;
                          for (int i = 0; i < cuts.count(); ++i) {
                              cells << QString::number(result.counts.at(i).at(k), 'f', 2);
                              all += result.counts.at(i).at(k);
                          }
                          if (all > 0)
                              rows << cells.join(u'|');
                      }
                      rows.sort();
                      return true;
                  },
                  u"SELECT g.t"_s + sums + u" FROM (SELECT r.redr_type_code AS t, "_s + kDays
                      + u" AS d, COUNT(*) AS n FROM lend_hist l JOIN reader r ON l.cert_id_f = r.cert_id"
                        u" JOIN reader_type t ON r.redr_type_code = t.redr_type_code WHERE"_s
                      + where + u" GROUP BY r.redr_type_code, "_s + kDays + u") g GROUP BY g.t"_s});
    cases.append({u"copies by location"_s,
                  [&](QStringList &rows) {
                      QList<LocationCopies> copies;
                      if (countLocationCopies({}, {}, copies) < 0)
                          return false;
                      for (const LocationCopies &l : copies)
                          rows << l.location.trimmed() + u'|' + QString::number(l.lendable, 'f', 2) + u'|'
                                  + QString::number(l.lent, 'f', 2);
                      rows.sort();
                      return true;
                  },
                  u"SELECT a.location, a.n, COALESCE(b.n, 0) FROM"
                  u" (SELECT location, COUNT(*) AS n FROM item WHERE book_stat_code = '41' GROUP BY location) a"
                  u" LEFT JOIN (SELECT i.location, COUNT(*) AS n FROM lend_lst j JOIN item i ON i.prop_no = j.prop_no"
                  u" GROUP BY i.location) b ON a.location = b.location"_s});

    // The loan classification: per class and for the collection, the loans of the year by
    // month, and by reader type.
    LoanClassConditions loans;
    loans.period = {PeriodKind::Year, year, {}, {}, {}};
    loans.templateSets = sets;
    QStringList typeCodes;
    for (int r = 2; r < g_arrRedrTypeStat.recordCount() + 2; ++r)
        typeCodes << g_arrRedrTypeStat.text(0, r);
    const auto classRows = [](const LoanClassCounts &counts, const TemplateSets &classes) {
        QStringList rows;
        const auto join = [](const QString &key, const QList<qint64> &figures) -> QString {
            QStringList cells{key};
            for (qint64 n : figures)
                cells << QString::number(double(n), 'f', 2);
            return cells.join(u'|');
        };
        for (int k = 0; k < counts.classes.size(); ++k)
            rows << join(classes.classCode(k + 1), counts.classes.at(k));
        rows << join(u"*"_s, counts.total);
        rows.sort();
        return rows;
    };
    // The longest range list of the template: the rows grouped by that many leading characters
    // of the call number classify as the rows themselves.
    int prefix = 1;
    for (int r = 2; r < sets.ranges.recordCount() + 2; ++r)
        prefix = std::max(prefix, int(sets.ranges.text(2, r).trimmed().size()));
    const QString callPrefix = u"substr(l.call_no,1,%1)"_s.arg(prefix);
    const auto range = [](const QString &column, const QString &from, const QString &below) -> QString {
        return column + u" >= "_s + LIB_Quote(from) + u" AND "_s + column + u" < "_s + LIB_Quote(below);
    };
    const QString yearRange = range(u"l.lend_date"_s, year, nextYear);
    // The period's rows counted per scheme, call-number prefix and value, then the groups joined
    // to the classes and summed once for the classes and once for the collection.
    const auto loanBaseline = [&](const QString &value, const QStringList &values, const QString &from,
                                  const QString &period) -> QString {
        QString valueSums;
        for (const QString &v : values)
            valueSums += u", SUM(CASE WHEN g.v = "_s + LIB_Quote(v) + u" THEN g.n ELSE 0 END)"_s;
        const QString groups = u"(SELECT l.cls_id, "_s + callPrefix + u" AS call_no, "_s + value
            + u" AS v, COUNT(*) AS n FROM "_s + from + u" WHERE "_s + period + u" GROUP BY l.cls_id, "_s + callPrefix
            + u", "_s + value + u") g"_s;
        return u"WITH g AS MATERIALIZED "_s + groups.chopped(2) + u" SELECT k.code"_s + valueSums
            + u", SUM(g.n) FROM g"_s + ::classJoin(sets, u"g"_s) + u" GROUP BY k.code UNION ALL SELECT '*'"_s + valueSums
            + u", SUM(g.n) FROM g"_s;
    };
    QStringList months, days;
    for (int m = 1; m <= 12; ++m)
        months << u"%1"_s.arg(m, 2, 10, QChar(u'0'));
    const qsizetype byMonthCase = cases.size();
    cases.append({u"loans per class and month"_s,
                  [&](QStringList &rows) {
                      LoanClassConditions byMonth = loans;
                      byMonth.kind = LoanClassKind::Loans;
                      LoanClassCounts counts;
                      if (countLoanClasses(byMonth, {}, counts) < 0)
                          return false;
                      rows = classRows(counts, sets);
                      return true;
                  },
                  loanBaseline(u"substr(l.lend_date,6,2)"_s, months, u"item i JOIN lend_hist l ON l.prop_no_f = i.prop_no"_s,
                               yearRange)});
    cases.append({u"loans per class and reader type"_s,
                  [&](QStringList &rows) {
                      LoanClassConditions byType = loans;
                      byType.kind = LoanClassKind::ReaderType;
                      LoanClassCounts counts;
                      if (countLoanClasses(byType, typeCodes, counts) < 0)
                          return false;
                      rows = classRows(counts, sets);
                      return true;
                  },
                  loanBaseline(u"r.redr_type_code"_s, typeCodes, u"lend_hist l JOIN reader r ON l.cert_id_f = r.cert_id"_s,
                               yearRange)});

    // The use rate of the loans of the newest month of the copies accessioned up to the end of
    // its year.
    if (LIB_DB_Select(u"select max(substr(lend_date,1,7)) from lend_hist"_s, newest) < 0)
        return 1;
    UseRateConditions use;
    use.inFrom = QDate(1900, 1, 1);
    use.inTo = QDate(year.toInt(), 12, 31);
    use.lendFrom = QDate::fromString(newest.text(0, 2) + u"-01"_s, u"yyyy-MM-dd"_s);
    use.lendTo = use.lendFrom.addMonths(1).addDays(-1);
    use.templateSets = sets;
    const QString items = u" item.in_date >= '1900-01-01' AND item.in_date <= "_s
        + LIB_Quote(use.inTo.toString(u"yyyy-MM-dd"_s));
    // The lendable copies grouped once per call number and record, met by their records and
    // joined to the call numbers listed per scheme, summed per scheme and leading characters
    // (each class of the template draws on one scheme) or, by title, their distinct records; the
    // loans of the period once per scheme, leading characters and copy (or title); both met by
    // the classes by equality of those leading characters; a zero row for every class, which the
    // program lists all.
    const std::optional<int> plainLength = bench::plainPrefixLength(sets);
    const auto leading = [&](const QString &alias) -> QString {
        const QString column = alias + u".call_no"_s;
        return plainLength ? QString(u"substr("_s + column + u",1,"_s + QString::number(*plainLength) + u')') : column;
    };
    // PostgreSQL meets the copies' records in one hashed pass before grouping them, SQLite looks
    // each group's record up.
    const bool postgres = g_oraDatabase->engine() == platform::db::Engine::Postgres;
    const QString recordsAtCopies = postgres ? u" join marc on marc.marc_rec_no = item.marc_rec_no"_s : QString();
    const QString recordsAtGroups = postgres ? QString() : u" join marc on marc.marc_rec_no = h.marc_rec_no"_s;
    const auto useBaseline = [&](bool byTitle, const QDate &from, const QDate &to) -> QString {
        const QString lent = u"l.lend_date >= "_s + LIB_Quote(from.toString(u"yyyy-MM-dd"_s)) + u" and l.lend_date < "_s
            + LIB_Quote(to.addDays(1).toString(u"yyyy-MM-dd"_s));
        // by title the records' distinct numbers; by copy the sums, the first scheme of each listed
        // call number summing the total's
        const QString heldGroups = byTitle
            ? QString(u"m as (select h.call_no, h.marc_rec_no from h"_s + recordsAtGroups
                      + u"), l as (select distinct cls_id, call_no from call_no_lst), hg as (select distinct l.cls_id, "_s
                      + leading(u"l"_s) + u" as call_no, m.marc_rec_no as v from l join m on m.call_no = l.call_no)"_s)
            : QString(u"l as (select call_no, cls_id, row_number() over (partition by call_no order by cls_id) as r from"
                      u" (select distinct call_no, cls_id from call_no_lst) d), hg as (select l.cls_id, "_s
                      + leading(u"l"_s)
                      + u" as call_no, sum(h.n) as n, sum(case when l.r = 1 then h.n else 0 end) as listed from h"_s
                      + recordsAtGroups + u" join l on l.call_no = h.call_no group by l.cls_id, "_s
                      + leading(u"l"_s) + u')');
        const QString held = byTitle ? u"count(distinct hg.v)"_s : u"sum(hg.n)"_s;
        const QString heldAll = byTitle
            ? u"count(distinct m.marc_rec_no), 0 from m where m.call_no in (select call_no from call_no_lst)"_s
            : u"sum(hg.listed), 0 from hg"_s;
        // the loans met by their copies one by one, or over a long period first made distinct per
        // scheme, prefix and copy (most copies are lent, several times each)
        const QString lentKeys = u"l.cls_id, "_s + leading(u"l"_s) + u" as call_no, "_s
            + (byTitle ? u"l.marc_rec_no_f"_s : u"l.prop_no_f"_s) + u" v"_s;
        const QString lentGroups = coversMoreThanAQuarter(from, to)
            ? QString(u"select "_s + (byTitle ? u"distinct "_s : QString()) + u"d.cls_id, d.call_no, d.v from (select distinct "_s + lentKeys
                      + (byTitle ? u", l.prop_no_f p"_s : QString()) + u" from lend_hist l where "_s + lent
                      + u") d cross join item join marc m on item.marc_rec_no = m.marc_rec_no where item.prop_no = "_s
                      + (byTitle ? u"d.p"_s : u"d.v"_s) + u" and"_s + items)
            : QString(u"select distinct "_s + lentKeys
                      + u" from lend_hist l cross join item join marc m on item.marc_rec_no = m.marc_rec_no"
                        u" where item.prop_no = l.prop_no_f and"_s
                      + items + u" and "_s + lent);
        return u"with h as (select item.call_no, item.marc_rec_no, count(*) as n from item"_s + recordsAtCopies
            + u" where item.book_stat_code = '41' and"_s
            + items + u" group by item.call_no, item.marc_rec_no), "_s + heldGroups + u", b as ("_s + lentGroups
            + u") select code, sum(held), sum(lent) from (select k.class_code code, "_s + held
            + u" held, 0 lent from hg"_s + bench::equalityClassJoin(sets, u"hg"_s, true) + u" group by k.class_code union all select '*', "_s
            + heldAll + u" union all select k.class_code, 0, count(distinct b.v) from b"_s + bench::equalityClassJoin(sets, u"b"_s, true)
            + u" group by k.class_code union all select '*', 0, count(distinct v) from b union all select code, 0, 0 from "_s
            + classList(sets) + u" z) x group by code"_s;
    };
    const QDate yearStart(year.toInt(), 1, 1), yearEnd(year.toInt(), 12, 31);
    struct UseCase
    {
        QString name;
        bool byTitle;
        QDate from, to;
    };
    const qsizetype useMonthCase = cases.size(), useYearCase = useMonthCase + 2;
    for (const UseCase &u : {UseCase{u"use rate by copy"_s, false, use.lendFrom, use.lendTo},
                             UseCase{u"use rate by title"_s, true, use.lendFrom, use.lendTo},
                             UseCase{u"use rate by copy, year "_s + year, false, yearStart, yearEnd}}) {
        cases.append({u.name,
                      [&, u](QStringList &rows) {
                          UseRateConditions conditions = use;
                          conditions.byTitle = u.byTitle;
                          conditions.lendFrom = u.from;
                          conditions.lendTo = u.to;
                          UseRateResult result;
                          if (countUseRate(conditions, result) < 0)
                              return false;
                          const auto join = [](const QString &key, const UseRateFigures &f) -> QString {
                              return key + u'|' + QString::number(double(f.holdings), 'f', 2) + u'|'
                                  + QString::number(double(f.loans), 'f', 2);
                          };
                          for (int k = 0; k < result.classes.size(); ++k)
                              rows << join(sets.classCode(k + 1), result.classes.at(k));
                          rows << join(u"*"_s, result.total);
                          rows.sort();
                          return true;
                      },
                      useBaseline(u.byTitle, u.from, u.to)});
    }

    // The loans per class and day of the newest month.
    const QString month = newest.text(0, 2);
    const QDate monthStart = QDate::fromString(month + u"-01"_s, u"yyyy-MM-dd"_s);
    const QString monthRange = range(u"l.lend_date"_s, month, monthStart.addMonths(1).toString(u"yyyy-MM"_s));
    for (int d = 1; d <= monthStart.daysInMonth(); ++d)
        days << u"%1"_s.arg(d, 2, 10, QChar(u'0'));
    const qsizetype byDayCase = cases.size();
    cases.append({u"loans per class and day, month "_s + month,
                  [&](QStringList &rows) {
                      LoanClassConditions byDay = loans;
                      byDay.kind = LoanClassKind::Loans;
                      byDay.period = {PeriodKind::Month, year, month.right(2), {}, {}};
                      LoanClassCounts counts;
                      if (countLoanClasses(byDay, {}, counts) < 0)
                          return false;
                      rows = classRows(counts, sets);
                      return true;
                  },
                  loanBaseline(u"substr(l.lend_date,9,2)"_s, days, u"item i JOIN lend_hist l ON l.prop_no_f = i.prop_no"_s,
                               monthRange)});

    // The lend and return turnover of one location (the first of the loan history) against the
    // library, by date and by class, over the newest month and its year.
    QueryResult first;
    if (LIB_DB_Select(u"select min(location_f) from lend_hist"_s, first) < 0)
        return 1;
    const QString location = first.text(0, 2);
    const Period turnoverYear{PeriodKind::Year, year, {}, {}, {}, {}};
    const Period turnoverMonth{PeriodKind::Month, year, month.right(2), {}, {}, {}};
    const auto turnoverRows = [](const QList<TurnoverCounts> &counts, const std::function<QString(int)> &keyOf) {
        QStringList rows;
        for (int i = 0; i < counts.size(); ++i) {
            const TurnoverCounts &t = counts.at(i);
            if (t.lentAll + t.returnedAll > 0)
                rows << QStringList{keyOf(i), QString::number(double(t.lentHere), 'f', 2),
                                    QString::number(double(t.lentAll), 'f', 2),
                                    QString::number(double(t.returnedHere), 'f', 2),
                                    QString::number(double(t.returnedAll), 'f', 2)}
                            .join(u'|');
        }
        rows.sort();
        return rows;
    };
    const QString here = LIB_Quote(location);
    const auto turnoverRange = [&](const QString &column, const Period &period) -> QString {
        return period.kind == PeriodKind::Year ? range(column, year, QString::number(year.toInt() + 1))
                                               : range(column, month, monthStart.addMonths(1).toString(u"yyyy-MM"_s));
    };
    // The loans and returns of the library and of the location per date key in one statement.
    // PostgreSQL reads each date column's own index alone, the location's returns summed from
    // the same pass as the library's; SQLite sorts what it groups unless an index of the key
    // hands the rows over in order, so there the library's rows are ranged on the key itself and
    // the location's returns read apart.
    const auto turnoverBaseline = [&](const Period &period) -> QString {
        const QString k = period.kind == PeriodKind::Year ? u"7"_s : u"10"_s;
        const QString lentKey = u"substr(lend_date,1,"_s + k + u')', returnedKey = u"substr(ret_date,1,"_s + k + u')';
        const auto part = [&](const QString &figures, const QString &key, const QString &condition) -> QString {
            return u"SELECT "_s + key + u" AS d, "_s + figures + u" FROM lend_hist WHERE "_s + condition + u" GROUP BY "_s + key;
        };
        const QString libraryLent = turnoverRange(postgres ? u"lend_date"_s : lentKey, period);
        const QString atHere = u"location_f = "_s + here + u" AND "_s;
        QStringList parts{part(u"0 AS lh, COUNT(*) AS la, 0 AS rh, 0 AS ra"_s, lentKey, libraryLent),
                          part(u"COUNT(*), 0, 0, 0"_s, lentKey, atHere + turnoverRange(u"lend_date"_s, period))};
        if (postgres)
            parts << part(u"0, 0, SUM(CASE WHEN location_f = "_s + here + u" THEN 1 ELSE 0 END), COUNT(*)"_s, returnedKey,
                          turnoverRange(u"ret_date"_s, period));
        else
            parts << part(u"0, 0, COUNT(*), 0"_s, returnedKey, atHere + turnoverRange(u"ret_date"_s, period))
                  << part(u"0, 0, 0, COUNT(*)"_s, returnedKey, turnoverRange(returnedKey, period));
        return u"SELECT d, SUM(lh), SUM(la), SUM(rh), SUM(ra) FROM ("_s + parts.join(u" UNION ALL "_s) + u") t GROUP BY d"_s;
    };
    for (const Period *period : {&turnoverMonth, &turnoverYear}) {
        const bool byYear = period->kind == PeriodKind::Year;
        cases.append({u"turnover by date, one location, "_s + (byYear ? year : month),
                      [&, period, byYear](QStringList &rows) {
                          QList<QList<TurnoverCounts>> counts;
                          if (countTurnoverByDate({location}, *period, counts) < 0)
                              return false;
                          const QDate start = byYear ? QDate(year.toInt(), 1, 1) : monthStart;
                          rows = turnoverRows(counts.value(0), [&](int i) {
                              return byYear ? start.addMonths(i).toString(u"yyyy-MM"_s)
                                            : start.addDays(i).toString(u"yyyy-MM-dd"_s);
                          });
                          return true;
                      },
                      turnoverBaseline(*period)});
        // The loans and returns grouped by location, scheme and call-number prefix, then the
        // location's and the library's figures summed over the groups of each class; the groups
        // are made apart, where PostgreSQL would test the class conditions on every history row.
        const QString trimmedHere = LIB_Quote(location.trimmed());
        const auto side = [&](const QString &kind, const QString &column) -> QString {
            return u"SELECT '"_s + kind + u"' AS kind, l.location_f, l.cls_id, "_s + callPrefix
                + u" AS call_no, COUNT(*) AS n FROM lend_hist l WHERE "_s + turnoverRange(u"l."_s + column, *period)
                + u" GROUP BY l.location_f, l.cls_id, "_s + callPrefix;
        };
        const auto figure = [&](const QString &kind, const QString &test) -> QString {
            return u"SUM(CASE WHEN g.kind = '"_s + kind + u"' AND "_s + test + u" THEN g.n ELSE 0 END)"_s;
        };
        // PostgreSQL's own btrim: the compatibility trim would keep the statement on one worker.
        const QString trimmed = postgres ? u"btrim(g.location_f)"_s : u"trim(g.location_f)"_s;
        const QString atHere = trimmed + u" = "_s + trimmedHere, named = u"g.location_f IS NOT NULL"_s;
        cases.append({u"turnover by class, one location, "_s + (byYear ? year : month),
                      [&, period](QStringList &rows) {
                          QList<QList<TurnoverCounts>> counts;
                          if (countTurnoverByClass({location}, *period, LendMode::All, sets, counts) < 0)
                              return false;
                          rows = turnoverRows(counts.value(0), [&](int i) { return sets.classCode(i + 1); });
                          return true;
                      },
                      u"WITH g AS MATERIALIZED ("_s + side(u"L"_s, u"lend_date"_s) + u" UNION ALL "_s
                          + side(u"R"_s, u"ret_date"_s) + u") SELECT k.code, "_s + figure(u"L"_s, atHere) + u", "_s
                          + figure(u"L"_s, named) + u", "_s + figure(u"R"_s, atHere) + u", "_s + figure(u"R"_s, named)
                          + u" FROM g"_s + ::classJoin(sets, u"g"_s)
                          + u" GROUP BY k.code HAVING "_s + figure(u"L"_s, named) + u" + "_s + figure(u"R"_s, named)
                          + u" > 0"_s});
    }

    bool allEqual = true;
    const QList<int> only = bench::chosenCases(parser.value(caseOption));
    out() << "year " << year << ", template " << templateCode << " with " << sets.classCount() << " classes" << Qt::endl;
    QList<bench::Timing> programTimes(cases.size()), baselineTimes(cases.size());
    for (qsizetype n = 0; n < cases.size(); ++n) {
        if (!bench::runsCase(only, n + 1))
            continue;
        const Case &test = cases.at(n);
        allEqual = bench::compareWays(test.name, runs, test.program, bench::statementRows(test.baseline, rowsOf),
                                      &programTimes[n], &baselineTimes[n])
            && allEqual;
    }
    // the newest month against the year
    bench::printMonthYear(u"use rate by copy"_s, programTimes.at(useMonthCase), programTimes.at(useYearCase),
                          baselineTimes.at(useMonthCase), baselineTimes.at(useYearCase));
    bench::printMonthYear(u"loans per class"_s, programTimes.at(byDayCase), programTimes.at(byMonthCase),
                          baselineTimes.at(byDayCase), baselineTimes.at(byMonthCase));
    return allEqual ? 0 : 1;
}
