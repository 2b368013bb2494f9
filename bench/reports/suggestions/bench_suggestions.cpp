// Holdings and lending of all publishers against an independent single statement that
// aggregates the loans per title before it groups them by publisher. Both ways must give the
// same rows; the median and range of their times, the ratio and the peak memory are printed.
//
//   bench_suggestions --dsn sqlite:/work/large/large.db [--runs 5]
//   bench_suggestions --dsn postgresql://user@host/db ...

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "reports/suggestions/PublisherCounting.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>

#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace reports::suggestions;
using bench::out;

namespace {

// Takes every figure as a double so that both ways share one format: counts are cut to whole
// numbers, values get two decimals, 1234.5 becoming "1234.50".
QString line(const QString &publisher, double t, double c, double lv, double nv, double lt, double l)
{
    return QStringList{publisher,
                       QString::number(qint64(t)),
                       QString::number(qint64(c)),
                       QString::number(lv, 'f', 2),
                       QString::number(nv, 'f', 2),
                       QString::number(qint64(lt)),
                       QString::number(qint64(l))}
        .join(u'|');
}

} // namespace

int main(int argc, char *argv[])
{
    // Must precede the QApplication, which settles the platform as it is constructed.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    parser.process(app);
    bench::prepareReportSession();
    // Fewer than five runs, or text that is no number, count as five.
    const int runs = std::max(5, parser.value(library.runs).toInt());
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0 || InitCFCode() < 0)
        return 1;

    // Loans are counted per record before the publishers are met: joined straight to the copies, a
    // title with 3 copies and 4 loans would count 12. The left join keeps publishers without
    // loans, with zeros, and a null publisher shares the group of the blank one.
    const bool equal = bench::compareWays(
        u"holdings and loans of all publishers"_s, runs,
        [&](QStringList &rows) {
            // Empty conditions, to match the baseline, which has no where clause on the holdings
            // or the loans.
            const PublisherStat stat = countPublishers({});
            for (const PublisherRow &r : stat.rows)
                rows << line(r.publisher, double(r.titles), double(r.copies), r.listValue, r.netValue,
                             double(r.lentTitles), double(r.loans));
            // The rows are filled before success is known, so they mean something only when this
            // is true.
            return stat.counted;
        },
        bench::statementRows(
            u"select h.p, h.t, h.c, h.lv, h.nv, coalesce(l.lt, 0), coalesce(l.n, 0) from ("
            u"select coalesce(m.m_publisher, '') p, count(distinct i.marc_rec_no) t, count(i.prop_no) c,"
            u" coalesce(sum(i.price), 0) lv, coalesce(sum(i.real_price), 0) nv from indi_acct i"
            u" join marc m on m.marc_rec_no = i.marc_rec_no group by coalesce(m.m_publisher, '')) h left join ("
            u"select coalesce(m.m_publisher, '') p, count(*) lt, sum(x.n) n from (select marc_rec_no_f r, count(*) n"
            u" from lend_hist group by marc_rec_no_f) x join marc m on m.marc_rec_no = x.r"
            u" group by coalesce(m.m_publisher, '')) l on l.p = h.p order by h.p"_s,
            [](const QueryResult &q) {
                QStringList rows;
                // Records begin at row 2; the fields follow the select list: publisher, titles,
                // copies, the two values, lent titles, loans.
                for (int r = 2; r < q.recordCount() + 2; ++r)
                    rows << line(q.text(0, r), q.number(1, r), q.number(2, r), q.number(3, r), q.number(4, r),
                                 q.number(5, r), q.number(6, r));
                return rows;
            }));
    // Zeroed first, so a failed call prints 0. The peak is that of the whole process, both ways
    // and all rounds together, and cannot be split between them. Linux reports it in kilobytes:
    // 524288 prints as 512 MB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out() << "peak memory " << usage.ru_maxrss / 1024 << " MB" << Qt::endl;
    // Status 2 is kept for differing rows, apart from the 1 of a failed start.
    return equal ? 0 : 2;
}
