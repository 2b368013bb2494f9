// Where the books of the last year of acceptance batches came from, per supplier, against an
// independent single statement that computes the same rows. Both ways must give the same
// rows; the median and range of their times and the ratio are printed.
//
//   bench_acceptance --dsn sqlite:/work/large/large.db [--runs 5]
//   bench_acceptance --dsn postgresql://user@host/db ...

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "platform/grid/VbFormat.h"
#include "reports/acceptance/SourceCounting.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>

using namespace Qt::StringLiterals;
using bench::out;

int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    parser.process(app);
    bench::prepareReportSession();
    const int runs = std::max(5, parser.value(library.runs).toInt());
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0 || InitCFCode() < 0)
        return 1;
    QueryResult last;
    if (LIB_DB_Select(u"select max(chk_batch_date) from check_acct"_s, last) < 0)
        return 1;
    const QString to = last.text(0, 2).left(10);
    const QString from = QDate::fromString(to, u"yyyy-MM-dd"_s).addYears(-1).addDays(1).toString(u"yyyy-MM-dd"_s);
    out() << "acceptance batches " << from << " to " << to << Qt::endl;
    const QString period = u" between "_s + LIB_Quote(from) + u" and "_s + LIB_Quote(to);

    const bool equal = bench::compareWays(
        u"sources per supplier, a year"_s, runs,
        [&](QStringList &rows) {
            const reports::OrderRows counted = reports::acceptance::countSupplierSources({from, to, {}});
            for (const QStringList &row : counted.rows)
                rows << row.mid(1).join(u'|');
            if (!rows.isEmpty())
                rows.removeLast(); // the total row, which the baseline does not make
            return counted.counted;
        },
        bench::statementRows(
            u"select b.publ_code, b.n, f.t, f.v, f.p from (select publ_code, count(*) n from check_acct"
            u" where chk_batch_date"_s
                + period
                + u" group by publ_code) b left join (select c.publ_code, count(distinct o.marc_rec_no) t,"
                  u" sum(o.chk_set_qty * o.chk_vol_qty) v, sum(o.chk_set_qty * o.price) p from check_acct c"
                  u" join order_check o on o.chk_batch_no = c.chk_batch_no where c.chk_batch_date"_s
                + period + u" group by c.publ_code) f on f.publ_code = b.publ_code order by b.publ_code"_s,
            [](const QueryResult &q) {
                QStringList rows;
                for (int r = 2; r < q.recordCount() + 2; ++r) {
                    const bool figures = !q.text(2, r).isEmpty();
                    rows << QStringList{strGetPublName(q.text(0, r)), q.text(1, r),
                                        figures ? QString::number(qint64(q.number(2, r))) : QString(),
                                        figures ? platform::vbFormatNumber(q.number(3, r), u"0") : QString(),
                                        figures ? platform::vbFormatNumber(q.number(4, r), u"#0.00") : QString()}
                                .join(u'|');
                }
                return rows;
            }));
    return equal ? 0 : 2;
}
