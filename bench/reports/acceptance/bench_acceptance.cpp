// Where the books of the last year of acceptance batches came from, per supplier, and how
// they fall into the classes of a template with their lending, each against an independent
// single statement that computes the same rows. Both ways must give the same
// rows; the median and range of their times and the ratio are printed.
//
//   bench_acceptance --dsn sqlite:/work/large/large.db [--runs 5] [--template S01]
//   bench_acceptance --dsn postgresql://user@host/db ...

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "platform/grid/VbFormat.h"
#include "reports/acceptance/ArrivalCounting.h"
#include "reports/acceptance/SourceCounting.h"

#include "bench/support/BenchClasses.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>

using namespace Qt::StringLiterals;
using bench::out;
using platform::vbStr;

// Runs two comparisons over the same year of batches and ends with 0 if both agree, 1 if the
// preparation fails and 2 if rows differ or a way fails.
int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption templateOption = bench::templateOptionOf(u"S01"_s);
    parser.addOption(templateOption);
    parser.process(app);
    bench::prepareReportSession();
    // Fewer than five runs are raised to five, and so is text that is no number, because toInt
    // then gives 0.
    const int runs = std::max(5, parser.value(library.runs).toInt());
    // The order counts: the connection has to stand before the code tables are set up, and a
    // failure skips the steps after it.
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0 || InitCFCode() < 0)
        return 1;
    QueryResult last;
    if (LIB_DB_Select(u"select max(chk_batch_date) from check_acct"_s, last) < 0)
        return 1;
    // text takes the field first and then the row, and data rows start at 2. The first ten
    // characters drop a time of day that may follow the date.
    const QString to = last.text(0, 2).left(10);
    // Both ends belong to the period, so a day is added after going back a year: 2024-06-30 gives
    // 2023-07-01 as its start.
    const QString from = QDate::fromString(to, u"yyyy-MM-dd"_s).addYears(-1).addDays(1).toString(u"yyyy-MM-dd"_s);
    out() << "acceptance batches " << from << " to " << to << Qt::endl;
    const QString period = u" between "_s + LIB_Quote(from) + u" and "_s + LIB_Quote(to);

    // The baseline counts batches in b and sums the order lines in f, each grouped by supplier
    // before they are joined. Counting batches over the joined lines would count a batch with
    // three lines three times. The left join keeps suppliers whose batches have no lines.
    const bool equal = bench::compareWays(
        u"sources per supplier, a year"_s, runs,
        [&](QStringList &rows) {
            const reports::OrderRows counted = reports::acceptance::countSupplierSources({from, to, {}});
            // The first cell is dropped because the baseline rows have no counterpart for it.
            for (const QStringList &row : counted.rows)
                rows << row.mid(1).join(u'|');
            if (!rows.isEmpty())
                rows.removeLast(); // the total row, which the baseline does not make
            return counted.counted;
        },
        bench::statementRows(
            u"select b.publ_code, b.n, f.t, f.v, f.p, f.publ_code from (select publ_code, count(*) n from check_acct"
            u" where chk_batch_date"_s
                + period
                + u" group by publ_code) b left join (select c.publ_code, count(distinct o.marc_rec_no) t,"
                  u" sum(o.chk_set_qty * o.chk_vol_qty) v, sum(o.chk_set_qty * o.price) p from check_acct c"
                  u" join order_check o on o.chk_batch_no = c.chk_batch_no where c.chk_batch_date"_s
                + period + u" group by c.publ_code) f on f.publ_code = b.publ_code order by b.publ_code"_s,
            [](const QueryResult &q) {
                QStringList rows;
                // Row numbers begin at 2, so the loop ends at recordCount() + 1; an empty result
                // gives no rows.
                for (int r = 2; r < q.recordCount() + 2; ++r) {
                    // a supplier whose batches hold no lines has no figures (a number column reads
                    // a NULL as 0, a text column as empty)
                    const bool figures = !q.text(5, r).isEmpty();
                    // Rows are compared as text, so each number must be written exactly as the
                    // report writes it: whole titles and volumes, and a price with two decimals.
                    rows << QStringList{strGetPublName(q.text(0, r)), q.text(1, r),
                                        figures ? QString::number(qint64(q.number(2, r))) : QString(),
                                        figures ? platform::vbFormatNumber(q.number(3, r), u"0") : QString(),
                                        figures ? platform::vbFormatNumber(q.number(4, r), u"#0.00") : QString()}
                                .join(u'|');
                }
                return rows;
            }));

    const QString templateCode = parser.value(templateOption);
    // The template is loaded before its sets are taken below, and both steps use the same code.
    if (LoadStatTemplate(templateCode) < 0)
        return 1;
    const reports::TemplateSets sets = reports::TemplateSets::current(templateCode, templateCode);
    out() << "template " << templateCode << ", " << sets.classCount() << " classes" << Qt::endl;
    // Both ways build their rows with this, so a difference can only come from the figures and not
    // from their formatting. The order is code, titles, copies, price, lent titles.
    const auto figureRow = [](const QString &code, double t, double c, double p, double lent) {
        return QStringList{code, vbStr(t), vbStr(c), platform::vbFormatNumber(p, u"0.00"), vbStr(lent)}.join(u'|');
    };
    // The part from "from" on that yields the arrived copies. A copy counts only if an order_check
    // line matches both its order and its batch, and the batch date lies in the period.
    const QString arrived = u" from indi_acct a join order_check o on o.asord_no = a.asord_no"
                            u" and o.chk_batch_no = a.chk_batch_no join check_acct c on c.chk_batch_no = o.chk_batch_no"
                            u" where c.chk_batch_date"_s
                            + period;
    // In the baseline, a holds the arrived copies, f their titles, copies and price per class by
    // call number, and l the distinct titles lent per class. The class list is left-joined to
    // both, so a class with no arrivals still gives a row with zeros, just as the program's loop
    // gives one for every class.
    const bool classesEqual = bench::compareWays(
        u"arrivals per class, a year"_s, runs,
        [&](QStringList &rows) {
            reports::acceptance::ArrivalCount count;
            if (!reports::acceptance::countArrivals({{}, {}, from, to, {}}, sets, count))
                return false;
            // Class codes are numbered from 1 while the counts are stored from 0, hence k - 1.
            for (int k = 1; k <= sets.classCount(); ++k) {
                const auto &f = count.classes.at(k - 1);
                rows << figureRow(sets.classCode(k), f.titles, f.copies, f.price, f.lentTitles);
            }
            // The template's order and the database's sort order can differ, so both ways sort
            // their finished rows the same way before they are compared.
            rows.sort();
            return true;
        },
        bench::statementRows(
            u"with a as (select a.prop_no, a.marc_rec_no, a.call_no, a.price"_s + arrived
                + u"), f as (select k.code, count(distinct a.marc_rec_no) t, count(a.prop_no) n, sum(a.price) p from a"
                  u" join call_no_lst g on g.call_no = a.call_no and g.marc_rec_no = a.marc_rec_no"_s
                + classJoin(sets, u"g"_s)
                + u" group by k.code), l as (select k.code, count(distinct a.marc_rec_no) n from a"
                  u" join lend_hist h on h.prop_no_f = a.prop_no"_s
                + classJoin(sets, u"h"_s) + u" group by k.code) select k.code, f.t, f.n, f.p, l.n from "_s
                + classList(sets)
                + u" k left join f on f.code = k.code left join l on l.code = k.code order by k.code"_s,
            [&](const QueryResult &q) {
                QStringList rows;
                for (int r = 2; r < q.recordCount() + 2; ++r)
                    rows << figureRow(q.text(0, r), q.number(1, r), q.number(2, r), q.number(3, r), q.number(4, r));
                rows.sort();
                return rows;
            }));
    // Both comparisons have already run at this point, so a difference in the first does not hide
    // the result of the second.
    return equal && classesEqual ? 0 : 2;
}
