// The acquisitions order statistics against independent statements that compute the same
// numbers: per vendor and catalogue, per subscriber, fund, vendor and catalogue, the overdue
// lines per catalogue, the lines of one subscriber with their records, the arrival of the
// largest catalogues of one vendor, and the lines per class number after the tidying. Both
// ways must give the same rows; the median and range of their times and the ratio are
// printed.
//
//   bench_orders --dsn sqlite:/work/large/large.db [--runs 5] [--scratch sqlite:build/orders-scratch.db]
//   bench_orders --dsn postgresql://user@host/db ...
//
// The period is the whole order book (its first to its last order date). The class
// statistic writes the class numbers it tidies, so it runs only on the library given with
// --scratch, a copy that may be changed.

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "platform/grid/VbFormat.h"
#include "reports/orders/OrderClassCounting.h"
#include "reports/orders/OrderCounting.h"
#include "reports/orders/OrderDetailCounting.h"

#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace reports::orders;
using bench::out;

namespace {

// Each statistic is held as a pair of functions, one calling the program's counting and one
// running a SQL statement, and both reduce their result to sorted text rows joined with '|', which
// bench::compareWays times and compares. The library must be connected and its code tables loaded
// first, because the period, the subscriber and the catalogues are read from it and the cases hold
// references to them. The class statistic comes last, since it moves the connection to the scratch
// library while keeping the period found in the first one. The exit code is 0 only if no
// comparison that ran failed.
QString money(const QString &value)
{
    // The text is parsed and written again with two decimals, so that a sum read as 12.5 and a
    // program cell of 12.50 become the same text.
    return platform::vbFormatNumber(platform::vbVal(value), u"0.00");
}

// A count the grid leaves empty for zero, as a number.
QString count(const QString &cell)
{
    // count(*) and the sums of ones and zeros yield "0" where the grid has a blank; without this,
    // equal counts would differ as text.
    return cell.isEmpty() ? u"0"_s : cell;
}

// Each program row becomes one text made of the cells the caller picks, so a cell that is not
// picked is not compared.
QStringList picked(const std::vector<QStringList> &rows, const std::function<QString(const QStringList &)> &cells)
{
    QStringList out;
    for (const QStringList &row : rows)
        out << cells(row);
    // Neither way promises an order of its rows, so both sides are sorted before they are
    // compared. Duplicates stay, so a row that one side gives twice still shows.
    out.sort();
    return out;
}

// The counterpart of picked() for a query result: `cells` gets the result and a row number and
// must build its text in the same cell order as the program side.
QStringList records(const QueryResult &result, const std::function<QString(const QueryResult &, int)> &cells)
{
    QStringList out;
    // The records of a QueryResult start at row 2, so three records are rows 2, 3 and 4. The same
    // offset holds wherever text() or number() is called below.
    for (int r = 2; r < result.recordCount() + 2; ++r)
        out << cells(result, r);
    out.sort();
    return out;
}

using Way = std::function<bool(QStringList &)>;

// One comparison. Each way fills `rows` and returns false when it could not count; the name is
// also the text that --only searches.
struct Case
{
    QString name;
    Way program;
    Way baseline;
};

using bench::select;

// The program's counting, its rows taken through `cells`.
Way counted(const std::function<OrderRows()> &count, const std::function<QString(const QStringList &)> &cells)
{
    // Both functions are captured by copy, because the Way runs long after counted() has returned.
    // What they in turn refer to, such as the period in main, must still exist then.
    return [count, cells](QStringList &rows) {
        const OrderRows result = count();
        // The list is replaced, not extended, so repeated rounds do not pile up rows. It is filled
        // even when the counting reports failure; the returned flag tells the two apart.
        rows = picked(result.rows, cells);
        return result.counted;
    };
}

// One statement, its records taken through `cells`.
Way statement(const QString &sql, const std::function<QString(const QueryResult &, int)> &cells)
{
    return [sql, cells](QStringList &rows) {
        QueryResult result;
        // A statement that fails makes the whole way fail and leaves `rows` untouched, so it
        // cannot pass for an empty result.
        if (!select(sql, result))
            return false;
        rows = records(result, cells);
        return true;
    };
}

} // namespace

int main(int argc, char *argv[])
{
    // This has to stand before the QApplication, which picks its platform plugin while it is
    // constructed.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption scratchOption(u"scratch"_s, u"a copy of the library the class statistic may change"_s,
                                           u"dsn"_s);
    const QCommandLineOption onlyOption(u"only"_s, u"run the statistics whose name holds this text"_s, u"text"_s);
    parser.addOptions({scratchOption, onlyOption});
    // process() ends the program itself on an unknown option, so the code after it sees only
    // options that were declared.
    parser.process(app);
    bench::prepareReportSession();
    // Fewer than five rounds are raised to five: --runs 3 gives 5, --runs 8 gives 8, and a text
    // that is no number reads as 0 and also gives 5.
    const int runs = std::max(5, parser.value(library.runs).toInt());

    // The order matters: the code tables are loaded only once the connection stands, and a
    // negative result of either loader counts as failure. The scratch library goes through the
    // same steps, so its codes replace those of the first.
    const auto connect = [](const QString &dsn) {
        return bench::connectLibrary(dsn) && InitBaseCode() >= 0 && InitCFCode() >= 0;
    };
    if (!connect(parser.value(library.dsn)))
        return 1;
    QueryResult span;
    // The first and last order date bound the period, so both ways work on the whole order book
    // without a date from the user.
    if (!select(u"select min(ord_date), max(ord_date) from order_record"_s, span))
        return 1;
    const QString from = span.text(0, 2);
    const QString to = span.text(1, 2);
    const QString quotedFrom = LIB_Quote(from);
    // Both bounds are inclusive and are tested against the earliest date of a whole catalogue. A
    // catalogue first ordered inside the period therefore counts with all its lines, later ones
    // too, and one whose lines all lack a date drops out.
    const QString quotedTo = LIB_Quote(to);
    // the catalogues of the period, as one derived table
    const QString period = u"(select publ_code, asord_cata_no from order_record group by publ_code, asord_cata_no"
                           u" having min(ord_date) >= "_s + quotedFrom + u" and min(ord_date) <= "_s + quotedTo + u")"_s;
    QueryResult busiest;
    // The location with the most fund rows is taken, to give the detail list its largest input.
    // Which one wins a tie is left to the database.
    if (!select(u"select location from location_fund_detl group by location order by count(*) desc"_s, busiest))
        return 1;
    const QString subscriber = busiest.text(0, 2);
    QueryResult largest;
    // The catalogue number breaks ties in size. The pairs are drawn from all vendors, so each
    // keeps its own vendor code.
    if (!select(u"select publ_code, asord_cata_no from order_record group by publ_code, asord_cata_no"
                u" order by count(*) desc, asord_cata_no"_s,
                largest))
        return 1;
    QList<std::pair<QString, QString>> catalogues; // the ten largest, as vendor and number
    // Rows 2 to 11 are the ten largest. With only four catalogues the limit is 4 + 2 = 6, and rows
    // 2 to 5 are taken.
    for (int r = 2; r < std::min(12, largest.recordCount() + 2); ++r)
        catalogues.append({largest.text(0, r), largest.text(1, r)});
    // Each entry of periods.days adds two cells to a rate row, a count and a share. With four
    // entries the baseline's rate row has 5 + 4 * 2 = 13 cells.
    const ArrivalPeriods periods = *parseArrivalPeriods(u"7,30,60,180"_s);
    out() << "orders " << from << " to " << to << ", subscriber " << subscriber << ", " << runs << " rounds"
          << Qt::endl;

    // The lambdas of the cases capture locals of main by reference, so those locals must stay in
    // scope and unchanged until the last case has run.
    QList<Case> cases;
    cases << Case{u"vendor orders"_s,
                  counted([&] { return countVendorOrders(from, to); },
                          [](const QStringList &r) {
                              // These cells must match the statement's texts one by one: catalogue
                              // number, date span, detail count, order lines, sets and amount. The
                              // amount is taken as it stands, so the program must already write it
                              // with two decimals.
                              return QStringList{r[3], r[2], count(r[4]), r[5], r[7], r[9]}.join(u'|');
                          }),
                  statement(u"select o.asord_cata_no, min(o.ord_date), max(o.ord_date),"
                            u" (select count(*) from asord_cata_detl d where d.asord_cata_no = o.asord_cata_no),"
                            u" count(*), sum(o.order_set_qty), sum(o.order_set_qty * o.price) from order_record o"
                            u" group by o.publ_code, o.asord_cata_no having min(o.ord_date) >= "_s
                                + quotedFrom + u" and min(o.ord_date) <= "_s + quotedTo,
                            [](const QueryResult &q, int r) {
                                // The two dates are joined exactly as the grid writes them, first
                                // date, " 至 ", last date; another separator would make each row
                                // differ.
                                return QStringList{q.text(0, r), q.text(1, r) + u" 至 "_s + q.text(2, r), q.text(3, r),
                                                   q.text(4, r), q.text(5, r), money(q.text(6, r))}
                                    .join(u'|');
                            })};
    // The date span comes from a subquery grouped by catalogue number alone, so two vendors using
    // the same number share one span. It yields one row per number, so joining it does not
    // multiply count(*) or the sums.
    cases << Case{u"subscriber orders"_s,
                  counted([&] { return countSubscriberOrders(from, to); },
                          [](const QStringList &r) {
                              return QStringList{r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[9]}.join(u'|');
                          }),
                  statement(u"select b.location, b.fund_src_code, a.publ_code, a.asord_cata_no, min(s.first_date),"
                            u" min(s.last_date), count(*), sum(b.sub_ord_set_qty), sum(b.sub_ord_set_qty * a.price)"
                            u" from order_record a join location_fund_detl b on b.asord_no = a.asord_no join "_s
                                + period
                                + u" c on c.publ_code = a.publ_code and c.asord_cata_no = a.asord_cata_no"
                                  u" join (select asord_cata_no, min(ord_date) as first_date, max(ord_date) as last_date"
                                  u" from order_record group by asord_cata_no) s on s.asord_cata_no = a.asord_cata_no"
                                  u" group by b.location, b.fund_src_code, a.publ_code, a.asord_cata_no"_s,
                            [](const QueryResult &q, int r) {
                                // The statement groups by codes while the program's rows show
                                // names, so the codes are translated here, after the grouping.
                                // Unlike the vendor list, the span is joined with "～" and no
                                // blanks.
                                return QStringList{strGetLocaName(q.text(0, r)), strGetFundSrcName(q.text(1, r)),
                                                   strGetPublName(q.text(2, r)), q.text(3, r),
                                                   q.text(4, r) + u"～"_s + q.text(5, r), q.text(6, r), q.text(7, r),
                                                   money(q.text(8, r))}
                                    .join(u'|');
                            })};
    // Grouped by catalogue first, which SQLite reads in the order of the catalogue index: the
    // fastest of the forms tried (the same on PostgreSQL, which hashes the groups either way).
    cases << Case{u"overdue orders"_s,
                  counted([&] { return countOverdueOrders({}, from, to); },
                          [](const QStringList &r) {
                              return QStringList{r[3], r[2], r[4], count(r[5]), count(r[6]), r[8], r[9]}.join(u'|');
                          }),
                  statement(u"select asord_cata_no, min(ord_date), count(*),"
                            u" sum(case when finish_flag in ('0','1','4') then 1 else 0 end),"
                            u" sum(case when finish_flag in ('3','5') then 1 else 0 end), sum(price * order_set_qty),"
                            u" sum(case when finish_flag in ('0','1','4') then price * (order_set_qty - alr_arri_set_qty)"
                            u" else 0 end) from order_record group by asord_cata_no, publ_code having min(ord_date) >= "_s
                                + quotedFrom + u" and min(ord_date) <= "_s + quotedTo,
                            [](const QueryResult &q, int r) {
                                // Field 5 is the whole amount, field 6 the amount still open for
                                // flags 0, 1 and 4. A line of 10 sets at 20, with 4 arrived and
                                // flag 4, adds 200.00 to the first and 120.00 to the second. Flag
                                // 2 is in neither of the two flag counts.
                                return QStringList{q.text(0, r), q.text(1, r), q.text(2, r), q.text(3, r),
                                                   q.text(4, r), money(q.text(5, r)), money(q.text(6, r))}
                                    .join(u'|');
                            })};
    // All program cells but the first are compared. The left join to marc keeps an order line
    // whose record is missing, with blank title fields.
    cases << Case{u"subscriber detail"_s,
                  counted([&] { return countSubscriberDetail(subscriber, {}, from, to); },
                          [](const QStringList &r) { return r.mid(1).join(u'|'); }),
                  statement(u"select b.fund_src_code, a.publ_code, a.asord_cata_no, b.asord_no, a.kind_no, m.m_title,"
                            u" m.m_author, m.m_publisher, m.m_pub_year, m.m_isbn, b.sub_ord_vol_qty, a.price,"
                            u" b.sub_ord_set_qty from location_fund_detl b join order_record a on a.asord_no = b.asord_no"
                            u" join "_s + period
                                + u" c on c.publ_code = a.publ_code and c.asord_cata_no = a.asord_cata_no"
                                  u" left join marc m on m.marc_rec_no = a.marc_rec_no where b.location = "_s
                                + LIB_Quote(subscriber),
                            [](const QueryResult &q, int r) {
                                // Fields 0 and 1 are codes and become names; fields 2 to 10 pass
                                // through unchanged, in the order of the select list.
                                QStringList cells{strGetFundSrcName(q.text(0, r)), strGetPublName(q.text(1, r))};
                                for (int f = 2; f <= 10; ++f)
                                    cells << q.text(f, r);
                                // The price is rounded before it is multiplied, and the amount is
                                // built from the rounded text. A price of 3.456 for 10 sets gives
                                // 3.46 and 34.60, not 34.56.
                                const QString price = money(q.text(11, r));
                                cells << price << q.text(12, r)
                                      << platform::vbFormatNumber(platform::vbVal(price) * q.number(12, r), u"0.00");
                                return cells.join(u'|');
                            })};
    // Both ways put the rate row and the line rows of all chosen catalogues into one list and sort
    // it at the end. A single catalogue that cannot be counted makes the whole way fail.
    cases << Case{u"arrival rate"_s,
                  [&](QStringList &rows) {
                      for (const auto &[vendor, catalogue] : catalogues) {
                          const auto dates = catalogueOrderDates(vendor, catalogue);
                          if (!dates || dates->isEmpty())
                              return false;
                          // Days are counted from the first entry of the date list. The baseline
                          // counts from max(ord_date), so the two agree only while that entry is
                          // the newest order date.
                          const QDate assessment = QDate::fromString(dates->first().first, u"yyyy-MM-dd"_s);
                          const ArrivalResult result = countArrivals(vendor, catalogue, assessment, periods);
                          if (!result.counted)
                              return false;
                          rows << result.rate.join(u'|');
                          // The first cell of a line is dropped, as the baseline's line rows begin
                          // with the order number. The rate row above is kept whole.
                          for (const QStringList &line : result.lines)
                              rows << line.mid(1).join(u'|');
                      }
                      rows.sort();
                      return true;
                  },
                  [&](QStringList &rows) {
                      for (const auto &[vendor, catalogue] : catalogues) {
                          // the acceptances looked up by the catalogue's order numbers
                          const QString ordered = u"select asord_no from order_record where publ_code = "_s
                              + LIB_Quote(vendor) + u" and asord_cata_no = "_s + LIB_Quote(catalogue);
                          // The subquery f holds the earliest acceptance date per order number. It
                          // is left-joined, so an order line that has not arrived stays in the
                          // result with an empty date.
                          const QString lines = u" from order_record o left join (select k.asord_no, min(a.chk_batch_date) d"
                                                u" from order_check k join check_acct a on a.chk_batch_no = k.chk_batch_no"
                                                u" where k.asord_cata_no = "_s
                              + LIB_Quote(catalogue) + u" and k.asord_no in ("_s + ordered
                              + u") group by k.asord_no) f on f.asord_no = o.asord_no"
                                u" left join marc m on m.marc_rec_no = o.marc_rec_no where o.publ_code = "_s
                              + LIB_Quote(vendor) + u" and o.asord_cata_no = "_s + LIB_Quote(catalogue);
                          const QString assessment = u"(select to_date(max(ord_date),'yyyy-mm-dd') from order_record"
                                                     u" where publ_code = "_s
                              + LIB_Quote(vendor) + u" and asord_cata_no = "_s + LIB_Quote(catalogue) + u")"_s;
                          // The difference is negative when the goods were accepted before the
                          // newest order date of the catalogue; such a line falls within each
                          // positive limit.
                          const QString days = u"(to_date(f.d,'yyyy-mm-dd') - "_s + assessment + u")"_s;
                          // the rate counted here from the lines, each with whether any acceptance has its number
                          QueryResult detail;
                          if (!select(u"select o.asord_no, o.ord_date, f.d, "_s + days
                                          + u", o.finish_flag, o.order_set_qty, o.alr_arri_set_qty, m.m_title, m.m_author,"
                                            u" m.m_publisher, m.m_isbn, o.marc_rec_no, case when exists (select 1 from"
                                            u" order_check c where c.asord_no = o.asord_no and c.asord_cata_no = "_s
                                          + LIB_Quote(catalogue) + u") then 1 else 0 end"_s
                                          + lines,
                                      detail))
                              return false;
                          // Every order line of the catalogue, arrived or not, belongs to the
                          // divisor of the shares below: 45 of 60 lines give 75.00%.
                          const int n = detail.recordCount();
                          qint64 checked = 0;
                          QList<qint64> within(periods.days.size(), 0);
                          for (int r = 2; r < n + 2; ++r) {
                              // Field 12 is 1 when an acceptance row exists for the order number,
                              // even one whose batch gives no date. The sum can thus exceed the
                              // number of lines with an arrival date.
                              checked += qint64(detail.number(12, r));
                              for (qsizetype k = 0; k < periods.days.size(); ++k) {
                                  // The date is tested first, because a line without one has no
                                  // day count either and must not be taken for an early arrival.
                                  // The limits are cumulative: 30 days counts under 30, 60 and 180
                                  // but not under 7.
                                  if (!detail.text(2, r).isEmpty() && detail.number(3, r) <= periods.days.at(k))
                                      ++within[k];
                              }
                          }
                          // The leading empty cell stands for the first cell of the program's rate
                          // row, which is compared with nothing cut off.
                          QStringList cells{QString(), catalogue, QString::number(n), QString::number(checked),
                                            platform::vbFormatNumber(double(checked) / n, u"0.00%")};
                          for (const qint64 count : std::as_const(within))
                              cells << QString::number(count) << platform::vbFormatNumber(double(count) / n, u"0.00%");
                          rows << cells.join(u'|');
                          // The finish flag is the index into this list, so the order of the names
                          // must not change. A blank flag reads as 0 and gives the first name; a
                          // number past the end gives an empty text.
                          static const QStringList states = {u"未发订"_s, u"已发订"_s, u"验收完成"_s,
                                                             u"退订"_s,   u"部分验收"_s, u"部分退订"_s};
                          for (int r = 2; r < detail.recordCount() + 2; ++r) {
                              const bool arrived = !detail.text(2, r).isEmpty();
                              const int state = detail.text(4, r).toInt();
                              // Without an acceptance date the days cell stays blank rather than
                              // 0, which would mean arrival on the assessment day itself.
                              rows << QStringList{detail.text(0, r), detail.text(1, r), detail.text(2, r),
                                                  arrived ? QString::number(qint64(detail.number(3, r))) : QString(),
                                                  states.value(state), detail.text(5, r), detail.text(6, r),
                                                  detail.text(7, r), detail.text(8, r), detail.text(9, r),
                                                  detail.text(10, r), detail.text(11, r)}
                                          .join(u'|');
                          }
                      }
                      rows.sort();
                      return true;
                  }};

    const QString only = parser.value(onlyOption);
    bool allEqual = true;
    // compareWays stands on the left of &&, so a mismatch does not stop the later cases from
    // running. The name filter respects case: "subscriber" runs both subscriber statistics.
    const auto runCase = [&](const Case &test) {
        if (only.isEmpty() || test.name.contains(only))
            allEqual = bench::compareWays(test.name, runs, test.program, test.baseline) && allEqual;
    };
    for (const Case &test : std::as_const(cases))
        runCase(test);

    // From here on the connection is the scratch library, so no case that belongs to the first one
    // may follow. The dates and the period condition are still the first library's, which fits as
    // long as the scratch library is a copy of it.
    if (parser.isSet(scratchOption)) {
        if (!connect(parser.value(scratchOption)))
            return 1;
        QueryResult mainClasses;
        if (!select(u"select cls_no,cls_name from chilibclass where lvl=1 order by cls_no"_s, mainClasses))
            return 1;
        // the class number as the tidying leaves it: upper case without blanks, cleared when no
        // main-class letter leads it, then filled from the record's class index and tidied again
        const auto tidied = [](const QString &number) -> QString {
            // " tp312 " becomes "TP312", while "W1" and "0123" become null. '[' follows 'Z' in
            // ASCII, so the two range tests keep only a leading letter A to Z. A null number fails
            // each test and stays null through the else branch.
            return u"case when upper(trim("_s + number + u")) like 'L%' or upper(trim(" + number
                + u")) like 'M%' or upper(trim(" + number + u")) like 'W%' or upper(trim(" + number
                + u")) like 'Y%' or upper(trim(" + number + u")) < 'A' or upper(trim(" + number
                + u")) >= '[' then null else upper(trim(" + number + u")) end"_s;
        };
        // The index is consulted only when the order's own number tidies to null. The smallest
        // entry is cut to ten characters and tidied in the same way; if that fails too, the line
        // joins the group with a null key.
        const QString filled = u"coalesce("_s + tidied(u"o.kind_no"_s)
            + u", (select "_s + tidied(u"substr(min(x.marc_idx_cont),1,10)"_s)
            + u" from marc_idx x where x.marc_rec_no = o.marc_rec_no and x.marc_idx_grp = '07'"
              u" and x.marc_data_code in ('690a','093a')))"_s;
        // The statement works out the tidied number itself, and tidying twice changes nothing, so
        // its rows do not depend on whether the program has already written the class numbers.
        runCase({u"classes"_s,
                 counted([&] { return countOrderClasses({{}, {}, from, to, {}}, mainClasses); },
                         [](const QStringList &r) { return r.mid(2).join(u'|'); }),
                 statement(u"select k, count(*), sum(order_set_qty), sum(order_set_qty * price) from (select "_s + filled
                               + u" as k, o.order_set_qty, o.price from order_record o join "_s + period
                               + u" c on c.publ_code = o.publ_code and c.asord_cata_no = o.asord_cata_no) t group by k"_s,
                           [](const QueryResult &q, int r) {
                               // The fourth cell is computed here as sets per order line: 10 sets
                               // on 4 lines give 2.50.
                               return QStringList{q.text(0, r), q.text(1, r), q.text(2, r),
                                                  platform::vbFormatNumber(q.number(2, r) / q.number(1, r), u"0.00"),
                                                  money(q.text(3, r))}
                                   .join(u'|');
                           })});
    }
    // A name filter that matches no case also ends with 0, since allEqual starts out true.
    return allEqual ? 0 : 1;
}
