// The fund statistics against independent statements that compute the same rows: the
// arrivals per subscriber and fund over the last year of acceptances, the detail order by
// order of all subscribers with the title data of every row's record, and the invoice links
// of the last full year of invoices with their total. Both ways must give the same rows; the
// median and range of their times and the ratio are printed.
//
//   bench_funds --dsn sqlite:/work/large/large.db [--runs 5]
//   bench_funds --dsn postgresql://user@host/db ...

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "platform/grid/VbFormat.h"
#include "reports/funds/BatchInvoiceCounting.h"
#include "reports/funds/FundArrivalCounting.h"
#include "reports/funds/FundDetailCounting.h"
#include "reports/funds/FundMoney.h"

#include "bench/support/MarcItems.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHash>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace reports::funds;
using bench::out;

namespace {

using bench::select;

// Formats a money field through the same toCents and centsText steps as the program's sums, so a
// sum the database returns as a floating value is compared as rounded cents. The row is the
// result's own index, whose data starts at 2.
QString amount(const QueryResult &q, int field, int row)
{
    return centsText(toCents(q.number(field, row)));
}

// Counts and sums of quantities are read as numbers and cut to whole ones, so the text has no
// decimals whatever numeric type the database gave the sum.
QString number(const QueryResult &q, int field, int row)
{
    return QString::number(qint64(q.number(field, row)));
}

} // namespace

// Connects and loads the code tables, fixes the periods from the newest data, then runs three
// comparisons in turn. The exit status is 0 only if all of them agree; a failed setup also gives
// 1.
int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    parser.process(app);
    bench::prepareReportSession();
    // At least five rounds: --runs 2 or a text that is no number (read as 0) still gives 5, --runs
    // 8 gives 8.
    const int runs = std::max(5, parser.value(library.runs).toInt());
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0 || InitCFCode() < 0)
        return 1;
    QueryResult last;
    // The two tables are paired without a condition; repeating rows doesn't change a maximum, but
    // if either table is empty both maxima are null.
    if (!select(u"select max(chk_batch_date), max(invo_date) from check_acct, chk_batch_invo"_s, last))
        return 1;
    const QString to = last.text(0, 2).left(10);
    // The day after the same date a year earlier, because "between" includes both ends: an end of
    // 2023-12-31 gives 2023-01-01, exactly one year.
    const QString from = QDate::fromString(to, u"yyyy-MM-dd"_s).addYears(-1).addDays(1).toString(u"yyyy-MM-dd"_s);
    const QString period = u" between "_s + LIB_Quote(from) + u" and "_s + LIB_Quote(to);
    // Only the year is set, one before that of the newest invoice, which may still be running: a
    // newest invoice of 2024-03-15 selects 2023.
    reports::Period invoiceYear;
    // the last full year of invoices
    invoiceYear.year = QString::number(last.text(1, 2).left(4).toInt() - 1);
    out() << "acceptances " << from << " to " << to << ", invoices of " << invoiceYear.year << Qt::endl;

    bool allEqual = true;
    // Neither way's row order is compared: both lists are sorted first, as the statements have no
    // order by. Repeated rows still count, since nothing removes duplicates.
    const auto compare = [&](const QString &name, const std::function<bool(QStringList &)> &program,
                             const std::function<bool(QStringList &)> &baseline) {
        // The comparison stands before the && so that it still runs, and prints its times, after
        // an earlier one has differed.
        allEqual = bench::compareWays(
                       name, runs,
                       [&](QStringList &rows) {
                           const bool ok = program(rows);
                           rows.sort();
                           return ok;
                       },
                       [&](QStringList &rows) {
                           const bool ok = baseline(rows);
                           rows.sort();
                           return ok;
                       })
            && allEqual;
    };

    compare(
        u"arrivals per subscriber and fund, a year"_s,
        [&](QStringList &rows) {
            const FundArrivals a = countFundArrivals({from, to, {}, {}, {}});
            // A row without a balance ends in an empty cell, which keeps it distinct from a
            // balance of zero.
            for (const FundArrivalRow &r : a.rows)
                rows << QStringList{r.location, r.fund, QString::number(r.titles), QString::number(r.volumes),
                                    centsText(r.listCents), centsText(r.netCents), r.gift ? u"1"_s : u"0"_s,
                                    r.balanceCents ? centsText(*r.balanceCents) : QString()}
                            .join(u'|');
            return a.counted;
        },
        [&](QStringList &rows) {
            // Bought copies count one volume per row of indi_acct; gifts are worked out from
            // quantities, with the price taken per set: 2 sets of 3 volumes at 30 give 6 volumes,
            // a list sum of 60 and a net sum of 0. The flag g keeps purchases and gifts of one
            // subscriber and fund as separate rows. The left join keeps rows without an account,
            // and s.location (field 8) is read to tell a missing account from one whose balance is
            // 0.
            QueryResult q;
            if (!select(u"select a.location, a.fund_src_code, a.t, a.v, a.l, a.n, a.g, s.bala_amt, s.location from ("
                        u"select i.location, i.fund_src_code, count(distinct i.marc_rec_no) t, count(*) v, sum(i.price) l,"
                        u" sum(i.real_price) n, 0 g from check_acct c join indi_acct i on i.chk_batch_no = c.chk_batch_no"
                        u" where c.chk_batch_date"_s
                            + period
                            + u" group by i.location, i.fund_src_code union all select b.location, b.fund_src_code,"
                              u" count(distinct b.marc_rec_no), sum(b.set_qty * b.vol_qty), sum(b.set_qty * b.price), 0, 1"
                              u" from check_acct c join bk_prsn_exch_lst b on b.chk_batch_no = c.chk_batch_no"
                              u" where b.set_qty > 0 and c.chk_batch_date"_s
                            + period
                            + u" group by b.location, b.fund_src_code) a left join sub_acct s on s.location = a.location"
                              u" and s.fund_src_code = a.fund_src_code"_s,
                        q))
                return false;
            for (int r = 2; r < q.recordCount() + 2; ++r)
                rows << QStringList{q.text(0, r), q.text(1, r), number(q, 2, r), number(q, 3, r), amount(q, 4, r),
                                    amount(q, 5, r), number(q, 6, r), q.text(8, r).isEmpty() ? QString() : amount(q, 7, r)}
                            .join(u'|');
            return true;
        });

    // the baseline reads the texts of all the rows' records in one statement, named by number
    compare(
        u"detail of all subscribers with their titles, a year"_s,
        [&](QStringList &rows) {
            const FundDetail d = countFundArrivalDetail({from, to, {}, {}, {}});
            // The first cell of each program row has no counterpart in the statement, so it is
            // left out of the comparison.
            for (const QStringList &r : d.rows.rows)
                rows << r.mid(1).join(u'|');
            return d.rows.counted;
        },
        [&](QStringList &rows) {
            // One row per subscriber, fund and order, with purchases and gifts again kept apart by
            // union all. The lowest record number stands for the group and decides which titles
            // are read. For gifts the average price is taken over the rows, not weighted by sets:
            // 1 set at 10 and 3 sets at 20 average 15, while the list sum is 70.
            const QString lines =
                u"select i.location, i.fund_src_code, i.asord_no, count(*) v, avg(i.price) a, min(i.marc_rec_no) m,"
                u" min(c.publ_code) p, sum(i.price) l, sum(i.real_price) n from check_acct c"
                u" join order_check o on o.chk_batch_no = c.chk_batch_no"
                u" join indi_acct i on i.chk_batch_no = o.chk_batch_no and i.asord_no = o.asord_no"
                u" where c.chk_batch_date"_s
                + period
                + u" group by i.location, i.fund_src_code, i.asord_no union all select b.location, b.fund_src_code,"
                  u" b.asord_no, sum(b.set_qty * b.vol_qty), avg(b.price), min(b.marc_rec_no), min(c.publ_code),"
                  u" sum(b.price * b.set_qty), 0 from check_acct c join order_check o on o.chk_batch_no = c.chk_batch_no"
                  u" join bk_prsn_exch_lst b on b.chk_batch_no = o.chk_batch_no and b.asord_no = o.asord_no"
                  u" where c.chk_batch_date"_s
                + period + u" group by b.location, b.fund_src_code, b.asord_no"_s;
            QueryResult q;
            if (!select(lines, q))
                return false;
            QStringList numbers;
            for (int r = 2; r < q.recordCount() + 2; ++r)
                numbers << LIB_Quote(q.text(5, r));
            // Several orders can share a record, so each number is asked for once.
            numbers.removeDuplicates();
            QHash<QString, QStringList> titles;
            // With no rows there is no record to look up, and the map stays empty.
            if (!numbers.isEmpty()) {
                const auto read = bench::marcItems(numbers.join(u','), {0, 1, 2, 3});
                if (!read)
                    return false;
                titles = *read;
            }
            for (int r = 2; r < q.recordCount() + 2; ++r) {
                // Four empty texts stand in for a record that was not found, so the later cells
                // keep their positions.
                const QStringList items = titles.value(q.text(5, r), {QString(), QString(), QString(), QString()});
                // The cells must follow the order of the program's row after its first cell. Codes
                // become names here rather than by joins, and the average goes through the
                // VB-style format instead of amount(), so its rounding is that format's.
                rows << (QStringList{strGetLocaName(q.text(0, r)), strGetFundSrcName(q.text(1, r)), q.text(2, r)} + items
                         + QStringList{number(q, 3, r), platform::vbFormatNumber(q.number(4, r), u"0.00"), amount(q, 7, r),
                                       amount(q, 8, r), strGetPublName(q.text(6, r)), q.text(5, r)})
                            .join(u'|');
            }
            return true;
        });

    compare(
        u"invoice links of a year and their total"_s,
        [&](QStringList &rows) {
            const BatchInvoices found = countBatchInvoices(InvoiceSearch::Invoice, invoiceYear, {});
            for (const QStringList &r : found.rows)
                rows << r.join(u'|');
            // The total is compared as one more row; a missing total counts as 0, as the baseline
            // does for an empty year.
            rows << u"total "_s + centsText(found.totalCents.value_or(0), false);
            return found.counted;
        },
        [&](QStringList &rows) {
            // The bounds are bare years compared as text, the upper one excluded: '2023-12-31'
            // lies between '2023' and '2024', with or without a time of day.
            const QString year = LIB_Quote(invoiceYear.year);
            const QString next = LIB_Quote(QString::number(invoiceYear.year.toInt() + 1));
            QueryResult q;
            // An invoice linked to several batches appears once per link but must enter the total
            // once, so only its first link (k = 1) adds the invoice's average amount: an invoice
            // of 100 on two batches and one of 50 total 150, not 250. The window sum repeats that
            // total on every row.
            if (!select(u"select invo_no, chk_batch_no, invo_amt, invo_date, resp_wkr, oper_date,"
                        u" sum(case when k = 1 then m end) over () from (select invo_no, chk_batch_no, invo_amt, invo_date,"
                        u" resp_wkr, oper_date, avg(invo_amt) over (partition by invo_no) m,"
                        u" row_number() over (partition by invo_no order by chk_batch_no) k from chk_batch_invo"
                        u" where invo_date >= "_s
                            + year + u" and invo_date < "_s + next + u") t"_s,
                        q))
                return false;
            for (int r = 2; r < q.recordCount() + 2; ++r)
                rows << QStringList{q.text(0, r), q.text(1, r), centsText(toCents(q.number(2, r)), false), q.text(3, r),
                                    q.text(4, r), q.text(5, r)}
                            .join(u'|');
            // The total is the same on every row, so the first data row supplies it; without rows
            // there is none to read and 0 is used.
            rows << u"total "_s + centsText(q.recordCount() > 0 ? toCents(q.number(6, 2)) : 0, false);
            return true;
        });
    return allEqual ? 0 : 1;
}
