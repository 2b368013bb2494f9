// The collection-use statistics against independent single statements that compute the same
// numbers: the lending days per reader type (two statements in the program), the loans per
// interval of lending days (grouped by type and days, counted into the intervals in the
// program; conditional sums in the baseline) and the copies by location (two grouped
// statements merged in the program; one outer join in the baseline). Both must give the same
// numbers; the ratio of their times is printed.
//
//   bench_use --dsn sqlite:/tmp/large.db [--runs 3]
//   bench_use --dsn postgresql://user@host/db ...
//
// The year counted is the year of the library's newest loan.

#include "codes/basStatItems.h"
#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/use/LendCycleCounting.h"
#include "reports/use/LocationCopiesCounting.h"

#include "bench/BenchSupport.h"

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

using bench::bestOf;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dsnOption(u"dsn"_s, u"sqlite:<file> or postgresql://..."_s, u"dsn"_s);
    const QCommandLineOption runsOption(u"runs"_s, u"timed runs of each way"_s, u"n"_s, u"3"_s);
    parser.addOptions({dsnOption, runsOption});
    parser.process(app);
    g_strDbName = parser.value(dsnOption);
    if (g_strDbName.isEmpty() || LIB_DB_Connect() < 0
        || LIB_DB_Select(u"select redr_type_code, redr_type_name from reader_type order by redr_type_code"_s,
                         g_arrRedrTypeStat) < 0) {
        out() << "cannot open the library " << g_strDbName << Qt::endl;
        return 1;
    }
    const int runs = std::max(1, parser.value(runsOption).toInt());
    QueryResult newest;
    if (LIB_DB_Select(u"select max(substr(lend_date,1,4)) from lend_hist"_s, newest) < 0)
        return 1;
    const QString year = newest.text(0, 2);
    LendCycleConditions c;
    c.period = {PeriodKind::Year, year, {}, {}, {}, year + u"年"_s};
    const CycleIntervals cuts{{7, 15, 30, 60}};
    const QString where = u" l.ret_date IS NOT NULL AND substr(l.lend_date,1,4) = "_s + LIB_Quote(year);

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
        sums += u", SUM(CASE WHEN "_s + kDays + test + u" THEN 1 ELSE 0 END)"_s;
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
                  u"SELECT r.redr_type_code"_s + sums
                      + u" FROM lend_hist l JOIN reader r ON l.cert_id_f = r.cert_id"
                        u" JOIN reader_type t ON r.redr_type_code = t.redr_type_code WHERE"_s
                      + where + u" GROUP BY r.redr_type_code"_s});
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

    int failures = 0;
    out() << "year " << year << ", " << runs << " timed runs each" << Qt::endl;
    for (const Case &test : cases) {
        QStringList programRows;
        QueryResult baselineResult;
        const double program = bestOf(runs, [&] {
            programRows.clear();
            return test.program(programRows);
        });
        const double baseline = bestOf(runs, [&] { return LIB_DB_Select(test.baseline, baselineResult) >= 0; });
        const QStringList baselineRows = rowsOf(baselineResult);
        const bool equal = program >= 0 && baseline >= 0 && programRows == baselineRows;
        if (!equal) {
            ++failures;
            out() << "  program:  " << programRows.mid(0, 3).join(u"  "_s) << Qt::endl
                  << "  baseline: " << baselineRows.mid(0, 3).join(u"  "_s) << Qt::endl;
        }
        out() << test.name << ": program " << program << " ms, baseline " << baseline << " ms, ratio "
              << (baseline > 0 ? program / baseline : 0) << (equal ? ", equal" : ", DIFFERENT") << Qt::endl;
    }
    return failures == 0 ? 0 : 1;
}
