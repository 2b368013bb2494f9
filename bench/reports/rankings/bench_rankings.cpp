// The reader rankings against independent single statements that rank the same readers: each
// ranking's statement (the period's rows counted per certificate, then joined with the
// readers and ranked, the ranks then cut) against one statement that counts the rows per
// certificate, ranks the known readers among them and keeps the first ranks, their columns read
// once. Both must give the same readers, figures and ranks; the ratio of their times is printed.
//
//   bench_rankings --dsn sqlite:/tmp/large.db [--runs 5] [--case n] [--top 100]
//   bench_rankings --dsn postgresql://user@host/db ...
//
// The year counted is the year of the library's newest loan, the month its last month with
// loans. Each way runs once to warm the caches, then --runs rounds alternate which way goes
// first; the median and the range of the rounds are printed.

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/rankings/RankingCounting.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>

#include <functional>

using namespace Qt::StringLiterals;
using bench::out;
using namespace reports;
using namespace reports::rankings;

namespace {

struct Case
{
    QString name;
    std::function<bool(QStringList &rows)> program;
    QString baseline;
};

// "cert|figure|rank" of the fields given, sorted.
QStringList rowsOf(const QueryResult &result, int cert, int figure, int rank)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells{result.text(cert, r).trimmed(), QString::number(result.number(figure, r))};
        if (rank >= 0)
            cells << QString::number(result.number(rank, r));
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption caseOption = bench::caseOptionOf(8);
    const QCommandLineOption topOption(u"top"_s, u"the ranking size N"_s, u"n"_s, u"100"_s);
    parser.addOptions({caseOption, topOption});
    parser.process(app);
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)))
        return 1;
    if (LIB_DB_Select(u"select max(lend_date) from lend_hist"_s, g_arrResult) < 0)
        return 1;
    const QString newest = g_arrResult.text(0, 2).trimmed();
    const QString year = newest.left(4);
    const QString month = newest.mid(5, 2);
    const qint32 top = qint32(parser.value(topOption).toInt());
    const int runs = std::max(1, parser.value(library.runs).toInt());
    out() << "year " << year << ", month " << month << ", N " << top << ", " << runs << " rounds" << Qt::endl;

    const Period yearPeriod{PeriodKind::Year, year, {}, {}, {}, year};
    const Period monthPeriod{PeriodKind::Month, year, month, {}, {}, {}};
    const QString from = LIB_Quote(year);
    const QString to = LIB_Quote(QString::number(year.toInt() + 1));
    const QString monthFrom = LIB_Quote(QString(year + u'-' + month));
    const QString monthTo = LIB_Quote(QString(year + u'-' + month + u'~'));
    const QString n = QString::number(top);

    // The reader's columns that every ranking shows beside the figures.
    const QString readerColumns = u", r.name, r.redr_type_code, r.dept, r.code01, r.code08"_s;
    QList<Case> cases;
    const auto activity = [top](Activity kind, const Period &period) {
        return [kind, period, top](QStringList &rows) {
            ActivityConditions c;
            c.period = period;
            c.topCount = top;
            QueryResult result;
            if (!rankActivity(kind, c, result))
                return false;
            rows = rowsOf(result, 1, 5, 6);
            return true;
        };
    };
    // Rows counted per reader in one grouped pass, the known readers ranked.
    const auto ranked = [&](const QString &table, const QString &cert, const QString &date, const QString &low,
                            const QString &high) -> QString {
        return u"select * from (select g.cert, g.cnt, rank() over (order by g.cnt desc) as rk"_s + readerColumns
            + u" from (select t."_s + cert + u" as cert, count(*) as cnt from "_s + table + u" t where t."_s + date
            + u" >= "_s + low + u" and t."_s + date + u" < "_s + high + u" group by t."_s + cert
            + u") g join reader r on r.cert_id = g.cert) x where x.rk <= "_s + n;
    };
    cases << Case{u"读者借阅排行榜 (年度)"_s, activity(Activity::Loans, yearPeriod),
                  ranked(u"lend_hist"_s, u"cert_id_f"_s, u"lend_date"_s, from, to)};
    cases << Case{u"读者借阅排行榜 (月度)"_s, activity(Activity::Loans, monthPeriod),
                  ranked(u"lend_hist"_s, u"cert_id_f"_s, u"lend_date"_s, monthFrom, monthTo)};
    cases << Case{u"读者预约排行榜 (年度)"_s, activity(Activity::Reservations, yearPeriod),
                  ranked(u"preg_lst"_s, u"cert_id"_s, u"preg_date"_s, from, to)};
    cases << Case{u"读者委托排行榜 (年度)"_s, activity(Activity::Entrustments, yearPeriod),
                  ranked(u"relegate_lst"_s, u"cert_id"_s, u"relegate_date"_s, from, to)};

    const auto credit = [top](CreditFigure figure, const QString &code, const QDate &first, const QDate &last) {
        return [=](QStringList &rows) {
            CreditConditions c;
            c.figure = figure;
            c.creditCode = code;
            c.from = first;
            c.to = last;
            c.topCount = top;
            QueryResult result;
            if (!rankCredits(c, result))
                return false;
            rows = rowsOf(result, 1, 5, 6);
            return true;
        };
    };
    cases << Case{u"读者积分排行 (总积分)"_s, credit(CreditFigure::Total, {}, {}, {}),
                  u"select * from (select r.cert_id, r.credit_total_num, rank() over (order by r.credit_total_num desc) as rk"_s
                      + readerColumns + u" from reader r where r.credit_total_num > 0) x where rk <= "_s + n};
    cases << Case{u"读者积分排行 (使用积分)"_s, credit(CreditFigure::Used, {}, {}, {}),
                  u"select * from (select r.cert_id, r.credit_total_num - r.credit_num as u, rank() over (order by"
                  u" r.credit_total_num - r.credit_num desc) as rk"_s
                      + readerColumns + u" from reader r where r.credit_total_num > r.credit_num) x where rk <= "_s + n};
    const QDate first(year.toInt(), 1, 1);
    const QDate last(year.toInt(), 12, 31);
    cases << Case{u"读者积分排行 (按时还书, 一年)"_s, credit(CreditFigure::Item, u"01"_s, first, last),
                  u"select * from (select g.cert, g.s, rank() over (order by g.s desc) as rk"_s + readerColumns
                      + u" from (select d.cert_id as cert, sum(d.credit_num) as s from reader_credit_detl d"
                        u" where d.credit_code = '01' and d.credit_date >= "_s
                      + from + u" and d.credit_date < "_s + to
                      + u" and d.credit_num <> 0 group by d.cert_id) g join reader r on r.cert_id = g.cert) x"
                        u" where x.rk <= "_s
                      + n};
    cases << Case{u"阅览读者排行榜 (年度)"_s,
                  [&](QStringList &rows) {
                      QueryResult result;
                      if (!rankVisits({yearPeriod, {}, top}, result))
                          return false;
                      rows = rowsOf(result, 1, 0, -1);
                      return true;
                  },
                  u"select v.cert_id, v.n, r.name, r.dept, r.redr_type_code, r.lend_grd from (select cert_id, count(*) as n"
                  u" from reader_stat where read_date_time >= "_s
                      + from + u" and read_date_time < "_s + to
                      + u" and cert_id is not null group by cert_id order by count(*) desc, cert_id limit "_s + n
                      + u") v left join reader r on r.cert_id = v.cert_id"_s};

    const auto baselineRows = [](const Case &test, const QueryResult &result) {
        return test.name.startsWith(u"阅览"_s) ? rowsOf(result, 0, 1, -1) : rowsOf(result, 0, 1, 2);
    };
    return bench::compareCases(cases, parser.value(caseOption).toInt(), runs, baselineRows) ? 0 : 1;
}
