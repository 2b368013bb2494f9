// The arrived-books detail and the property-account lists of a range against independent
// statements that compute the same rows: the detail over the last year and the last month of
// accepted copies (all acceptance and ordered only), the summary register and the
// non-property list of a batch-serial range, and the registers by copy and by title of a
// property-number range. Both ways must give the same rows; the median and range of their
// times and the ratio are printed.
//
//   bench_intake --dsn sqlite:build/large.db [--runs 5] [--from C0100000 --to C0400000]
//                [--serial-from 0001 --serial-to 9999] [--only text]

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "core/QueryResult.h"
#include "platform/grid/VbFormat.h"
#include "reports/acceptance/ArrivalDetail.h"
#include "reports/acceptance/RangeAccountLists.h"

#include "bench/support/FoldedNumbers.h"
#include "bench/support/MarcItems.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QHash>

#include <functional>

using namespace Qt::StringLiterals;
using namespace reports::acceptance;
using bench::out;
using bench::select;

namespace {

using Way = std::function<bool(QStringList &)>;

// The pattern is a parameter because the lists do not write all amounts alike: the summary
// register alone uses three. A wrong pattern would show as a difference even where the amounts
// agree.
QString money(double amount, QStringView pattern = u"0.00")
{
    return platform::vbFormatNumber(amount, pattern);
}

// Joins every field of a row with '|'. Data rows start at 2, so three records are rows 2, 3 and 4,
// and an empty result gives an empty list. Both ways of the arrived-books detail go through this,
// so the baseline must select its columns in the order of queryArrivalDetail.
QStringList allFields(const QueryResult &result)
{
    QStringList rows;
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f = 0; f < result.fieldCount(); ++f)
            cells << result.text(f, r);
        rows << cells.join(u'|');
    }
    return rows;
}

// Turns a function that builds an account sheet into a Way. The builder and the column list are
// copied into the lambda because it runs long after this call has returned. The sheet is built
// anew on each call, so its cost is part of the measured time.
Way sheetWay(const std::function<std::optional<reports::accounts::AccountSheet>()> &build, const QList<int> &columns)
{
    return [=](QStringList &rows) {
        const auto sheet = build();
        // No sheet means the way failed, which is different from a sheet without rows.
        if (!sheet)
            return false;
        for (const QStringList &row : sheet->rows) {
            QStringList cells;
            // Only the listed columns are compared, in the order of the list. value gives an empty
            // text where a row is shorter than the list expects.
            for (int c : columns)
                cells << row.value(c);
            rows << cells.join(u'|');
        }
        return true;
    };
}

} // namespace

// Reads the options, finds the date ranges, collects the cases as pairs of functions and only then
// runs them. The exit code is 0 if all cases that ran agree, and 1 for a failed preparation as
// well as for a difference.
int main(int argc, char *argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption fromOption(u"from"_s, u"the lower property number of the range"_s, u"number"_s, u"C0100000"_s);
    const QCommandLineOption toOption(u"to"_s, u"the upper property number of the range"_s, u"number"_s, u"C0400000"_s);
    const QCommandLineOption serialFromOption(u"serial-from"_s, u"the lower batch serial"_s, u"serial"_s, u"0001"_s);
    const QCommandLineOption serialToOption(u"serial-to"_s, u"the upper batch serial"_s, u"serial"_s, u"9999"_s);
    const QCommandLineOption onlyOption(u"only"_s, u"run the cases whose name holds this text"_s, u"text"_s);
    parser.addOptions({fromOption, toOption, serialFromOption, serialToOption, onlyOption});
    parser.process(app);
    const int runs = parser.value(library.runs).toInt();
    bench::prepareReportSession();
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0 || InitCFCode() < 0) {
        out() << "cannot open the library" << Qt::endl;
        return 1;
    }

    // The last year and month of intake of accepted copies, and of copies of an order record.
    struct Period
    {
        // First day of the year that ends with "to".
        QString from;
        // First day of the month that ends with "to", so both spans share their last day.
        QString monthFrom;
        QString to;
    };
    // The joins decide which copies count and must refer to indi_acct by its alias a. The result
    // is false only if the query itself fails.
    const auto lastPeriod = [](const QString &joins, Period &period) {
        QueryResult span;
        if (!select(u"select max(a.in_date) from indi_acct a "_s + joins, span))
            return false;
        const QDate last = QDate::fromString(span.text(0, 2).left(10), u"yyyy-MM-dd"_s);
        // A day is added because both ends are included. From 2024-03-31 the year starts on
        // 2023-04-01. A month back gives 2024-02-29, since addMonths stays within the shorter
        // month, and the month therefore starts on 2024-03-01.
        period = {last.addYears(-1).addDays(1).toString(u"yyyy-MM-dd"_s),
                  last.addMonths(-1).addDays(1).toString(u"yyyy-MM-dd"_s), last.toString(u"yyyy-MM-dd"_s)};
        return true;
    };
    Period accepted, ordered;
    // Each kind has its own period, because the last copy with an order record can be older than
    // the last accepted one. The joins are the ones detailBaseline uses, so each period ends on a
    // day for which its copies exist.
    if (!lastPeriod(u"join order_check d on d.asord_no = a.asord_no and d.chk_batch_no = a.chk_batch_no"_s, accepted)
        || !lastPeriod(u"join order_record c on c.asord_no = a.asord_no and c.marc_rec_no = a.marc_rec_no"_s, ordered))
        return 1;
    const QString lower = parser.value(fromOption), upper = parser.value(toOption);
    const QString serialFrom = parser.value(serialFromOption), serialTo = parser.value(serialToOption);
    out() << "intake " << accepted.from << " to " << accepted.to << ", ordered " << ordered.from << " to "
          << ordered.to << "; property range " << lower << " to " << upper
          << "; serials " << serialFrom << " to " << serialTo << Qt::endl;

    struct Case
    {
        // Printed with the result and searched by --only.
        QString name;
        // Both functions fill a list of rows joined with '|' and return false on failure. Cells
        // must agree in order and format, since they are compared as text.
        Way program;
        Way baseline;
    };
    // Appending only stores functions; no case queries its rows before the loop at the end. The
    // functions therefore hold copies of the ranges and conditions they need.
    QList<Case> cases;

    // Makes the program's way for one set of conditions. They are captured by value because the
    // variable they come from is gone after its turn of the loop below.
    const auto detail = [](const ArrivalDetailConditions &conditions) {
        return [conditions](QStringList &rows) {
            QueryResult result;
            if (!queryArrivalDetail(conditions, result))
                return false;
            rows = allFields(result);
            return true;
        };
    };
    // The alias c stands for order_record or check_acct, depending on the joins chosen in
    // detailBaseline. Both supply publ_code, so one column list serves both forms.
    const QString columns = u"select a.prop_no, a.marc_rec_no, a.chk_batch_no, a.price, a.fund_src_code, a.call_no, "
                            u"a.in_date, a.book_stat_code, a.carrier_code, a.dis_location, b.lang_code, b.country_code, "
                            u"c.publ_code, b.m_title, b.m_author, b.m_publisher, b.m_pub_year, b.m_isbn "_s;
    // The inner joins do the selecting: ordered copies need a matching order record, the others a
    // matching order_check line and its batch. A copy without them drops out, as does one without
    // a marc record.
    const auto detailBaseline = [=](const QString &from, const QString &to, bool orderedOnly) {
        const QString joins = orderedOnly ? u"from indi_acct a join order_record c on c.asord_no = a.asord_no "
                                        u"and c.marc_rec_no = a.marc_rec_no "_s
                                      : u"from indi_acct a join order_check d on d.asord_no = a.asord_no "
                                        u"and d.chk_batch_no = a.chk_batch_no join check_acct c on c.chk_batch_no = d.chk_batch_no "_s;
        return bench::statementRows(columns + joins + u"join marc b on b.marc_rec_no = a.marc_rec_no where a.in_date between "_s
                                        + LIB_Quote(from) + u" and "_s + LIB_Quote(to) + u" order by a.prop_no"_s,
                                    allFields);
    };
    // Gives four cases, year and month first for all acceptance and then for ordered copies. The
    // text "ordered" in --only picks the last two.
    for (const bool orderedOnly : {false, true}) {
        const Period &p = orderedOnly ? ordered : accepted;
        for (const auto &[name, from] : {std::pair{u"year"_s, p.from}, std::pair{u"month"_s, p.monthFrom}}) {
            const ArrivalDetailConditions c{from, p.to, orderedOnly};
            cases.append({u"arrived-books detail, "_s + name + (orderedOnly ? u", ordered"_s : QString()), detail(c),
                          detailBaseline(from, p.to, orderedOnly)});
        }
    }

    // The summary register of the serial range: the batch sums in one statement, the numbers in
    // a second, the invoices in a third.
    const QString serialBatches = u"select chk_batch_no from check_acct where chk_year_batch >= "_s + LIB_Quote(serialFrom)
                                  + u" and chk_year_batch <= "_s + LIB_Quote(serialTo);
    // Fourteen columns of the sheet stand against the fourteen cells built below. The order lines,
    // the copies and the non-property lines are each summed per batch before they are joined.
    // Joined directly, two order lines and three copies of one batch would make six rows and
    // inflate each sum.
    cases.append(
        {u"summary register, serial range"_s,
         sheetWay([=] { return PrintRangeSummaryRegister(serialFrom, serialTo, QString(), u"[不限]"_s); },
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
         [=](QStringList &rows) {
             QueryResult sums, invoices;
             // Both are keyed by batch number: one holds the batch's property numbers, the other
             // its invoice texts.
             QHash<QString, QStringList> numbers, invoiceTexts;
             // The three queries run in turn and the first failure ends the case. The 1 passed to
             // numbersByKey is the number of leading columns that form the key, here the batch
             // alone. The sort orders are part of the result, since they fix the sequence of the
             // invoices and of the numbers within a batch.
             if (!select(u"select b.chk_batch_no, i.invo_date, i.invo_no, i.invo_amt from batch_invo b join invo i "
                         u"on i.invo_no = b.invo_no and i.invo_code = b.invo_code where b.chk_batch_no in ("_s
                             + serialBatches + u") order by b.chk_batch_no, i.invo_no, i.invo_code"_s,
                         invoices)
                 || !select(u"select c.chk_batch_no, c.chk_batch_date, c.chk_year_batch, coalesce(p.publ_name, c.publ_code), "
                            u"c.real_pay_amt, c.remark, o.t, o.v, k.p, n.t, n.v, n.p from check_acct c "
                            u"left join publish_busi p on p.publ_code = c.publ_code "
                            u"left join (select chk_batch_no, count(distinct marc_rec_no) t, sum(chk_vol_qty * chk_set_qty) v "
                            u"from order_check group by chk_batch_no) o on o.chk_batch_no = c.chk_batch_no "
                            u"left join (select chk_batch_no, sum(price) p from indi_acct where chk_batch_no in ("_s
                                + serialBatches
                                + u") group by chk_batch_no) k on k.chk_batch_no = c.chk_batch_no "
                                  u"left join (select chk_batch_no, count(distinct marc_rec_no) t, sum(vol_qty * set_qty) v, "
                                  u"sum(price * set_qty) p from bk_prsn_exch_lst group by chk_batch_no) n "
                                  u"on n.chk_batch_no = c.chk_batch_no where c.chk_year_batch >= "_s
                                + LIB_Quote(serialFrom) + u" and c.chk_year_batch <= "_s + LIB_Quote(serialTo)
                                + u" order by c.chk_year_batch, c.chk_batch_no"_s,
                            sums)
                 || !bench::numbersByKey(u"select chk_batch_no, prop_no from indi_acct where chk_batch_no in ("_s
                                             + serialBatches + u") order by chk_batch_no, prop_no"_s,
                                         1, numbers))
                 return false;
             // Gathers one text per invoice, such as "2024-03-01;123;￥45.50". A batch with several
             // invoices gets them joined by line breaks in the cell below.
             for (int r = 2; r < invoices.recordCount() + 2; ++r)
                 invoiceTexts[invoices.text(0, r)] << invoices.text(1, r) + u';' + invoices.text(2, r) + u";￥"_s
                                                           + money(invoices.number(3, r), u"###.00");
             for (int r = 2; r < sums.recordCount() + 2; ++r) {
                 const QString batch = sums.text(0, r);
                 // The cells follow the sheet and not the select list: the copies' price sum (8)
                 // stands before the amount paid (4), and the remark (5) comes after the property
                 // numbers. A batch without invoices gets an empty cell, as value returns an empty
                 // list for it.
                 rows << QStringList{batch, sums.text(1, r), sums.text(2, r), sums.text(3, r),
                                     invoiceTexts.value(batch).join(u"\r\n"_s), sums.text(6, r), sums.text(7, r),
                                     money(sums.number(8, r), u".00"), money(sums.number(4, r)),
                                     bench::folded(numbers.value(batch), false), sums.text(5, r), sums.text(9, r),
                                     sums.text(10, r), money(sums.number(11, r), u".00")}
                             .join(u'|');
             }
             return true;
         }});

    // Compared as text, C02 or C02000001 would also lie between C0100000 and C0400000. The length
    // condition keeps only numbers as long as the lower bound, here eight characters. The clause
    // needs indi_acct under the alias i.
    const QString range = u"i.prop_no >= "_s + LIB_Quote(lower) + u" and i.prop_no <= "_s + LIB_Quote(upper)
                          + u" and length(i.prop_no) = "_s + QString::number(lower.size());
    cases.append({u"register by copy, range"_s,
                  sheetWay([=] { return PrintRangeIndiByCopy(lower, upper, true, QString()); }, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
                  [=](QStringList &rows) {
                      QueryResult result;
                      // The left join keeps copies that have no batch. The date is chosen by
                      // whether a batch was found, not by whether its date is filled: a copy
                      // without a batch shows its own intake date, while a batch with an empty
                      // date leaves the cell empty.
                      if (!select(u"select case when c.chk_batch_no is null then i.in_date else c.chk_batch_date end, i.prop_no, m.m_title, m.m_author, "
                                  u"m.m_publisher, m.m_pub_year, i.price, i.dis_location, i.book_stat_code "
                                  u"from indi_acct i join marc m on m.marc_rec_no = i.marc_rec_no "
                                  u"left join check_acct c on c.chk_batch_no = i.chk_batch_no where "_s
                                      + range + u" order by i.prop_no"_s,
                                  result))
                          return false;
                      // Remembers the name of each location code, so it is looked up once per code
                      // and not once per copy. It lives for one run only, which means each
                      // measured run pays for its own lookups.
                      QHash<QString, QString> locations;
                      for (int r = 2; r < result.recordCount() + 2; ++r) {
                          const QString code = result.text(7, r);
                          auto name = locations.constFind(code);
                          if (name == locations.cend())
                              name = locations.insert(code, strGetLocaName(code));
                          // The nine cells match columns 0 to 8 of the sheet; the location code
                          // and the status code are replaced by the words the register shows.
                          rows << QStringList{result.text(0, r), result.text(1, r), result.text(2, r), result.text(3, r),
                                              result.text(4, r), result.text(5, r), money(result.number(6, r)), *name,
                                              leftCollectionWord(result.text(8, r))}
                                      .join(u'|');
                      }
                      return true;
                  }});
    cases.append({u"register by title, range"_s,
                  sheetWay([=] { return PrintRangeIndiByTitle(lower, upper, true, QString()); }, {0, 1, 2, 3, 4, 5, 6, 7}),
                  [=](QStringList &rows) {
                      QueryResult result;
                      QHash<QString, QStringList> numbers;
                      // Groups by batch and record, so a title that arrived in two batches gives
                      // two rows, ordered by the lowest property number in each.
                      // count(c.chk_batch_no) skips NULLs and is therefore 0 when no batch was
                      // found.
                      if (!select(u"select i.chk_batch_no, m.marc_rec_no, count(*), avg(i.price), max(i.in_date), "
                                  u"max(c.chk_batch_date), count(c.chk_batch_no), m.m_title, m.m_author, m.m_publisher, "
                                  u"m.m_pub_year from indi_acct i join marc m on m.marc_rec_no = i.marc_rec_no "
                                  u"left join check_acct c on c.chk_batch_no = i.chk_batch_no where "_s
                                      + range + u" group by i.chk_batch_no, m.marc_rec_no order by min(i.prop_no)"_s,
                                  result)
                          || !bench::numbersByKey(u"select i.chk_batch_no, i.marc_rec_no, i.prop_no from indi_acct i where "_s
                                                      + range + u" order by i.chk_batch_no, i.marc_rec_no, i.prop_no"_s,
                                                  2, numbers))
                          return false;
                      for (int r = 2; r < result.recordCount() + 2; ++r) {
                          // The key is batch and record joined by the separator \x1f, matching the
                          // two key columns announced to numbersByKey above.
                          const QStringList props = numbers.value(result.text(0, r) + u'\x1f' + result.text(1, r));
                          // The date is the batch's if one was found and otherwise the latest
                          // intake date of the copies. The price is the average over the group:
                          // copies at 20.00 and 30.00 show as 25.00 with a count of 2.
                          rows << QStringList{result.number(6, r) > 0 ? result.text(5, r) : result.text(4, r),
                                              bench::folded(props, true), result.text(7, r), result.text(8, r),
                                              result.text(9, r), result.text(10, r), money(result.number(3, r)),
                                              result.text(2, r)}
                                      .join(u'|');
                      }
                      return true;
                  }});

    // The list's rows in one statement and the texts of their records in a second, each record
    // parsed once for the items the list shows.
    const QString serialRows = u"from bk_prsn_exch_lst a join check_acct c on c.chk_batch_no = a.chk_batch_no "
                               u"where c.chk_year_batch >= "_s
        + LIB_Quote(serialFrom) + u" and c.chk_year_batch <= "_s + LIB_Quote(serialTo);
    cases.append({u"non-property list, serial range"_s,
                  sheetWay([=] { return PrintRangeNonPropertyList(serialFrom, serialTo); }, {0, 1, 2, 3, 4, 5, 6, 7}),
                  [=](QStringList &rows) {
                      QueryResult result;
                      // Each list line stays a row of its own; nothing is grouped. The order runs
                      // from record through batch and date to location, and the rows are added in
                      // it without further sorting.
                      if (!select(u"select a.tran_date, a.set_qty, a.vol_qty, a.set_qty * a.price, a.location, a.marc_rec_no "_s
                                      + serialRows + u" order by a.marc_rec_no, a.chk_batch_no, a.tran_date, a.location"_s,
                                  result))
                          return false;
                      // Uses the same joins and range as the query above, so it covers the records
                      // of exactly those rows. The four item numbers fix the order in which the
                      // texts are read below.
                      const auto itemsOf = bench::marcItems(u"select a.marc_rec_no "_s + serialRows, {0, 1, 3, 8});
                      if (!itemsOf)
                          return false;
                      for (int r = 2; r < result.recordCount() + 2; ++r) {
                          // A record without an entry gets four empty texts, so the at calls below
                          // stay within the list.
                          const QStringList items = itemsOf->value(result.text(5, r), QStringList(4));
                          // The quantity is written as sets times volumes, for example "2 * 3",
                          // while the amount beside it is sets times price.
                          rows << QStringList{result.text(0, r), result.text(1, r) + u" * "_s + result.text(2, r),
                                              items.at(0), items.at(1), items.at(2), items.at(3),
                                              money(result.number(3, r)), strGetLocaName(result.text(4, r))}
                                      .join(u'|');
                      }
                      return true;
                  }});

    const QString only = parser.value(onlyOption);
    bool allEqual = true;
    // compareWays stands before "&& allEqual", so each chosen case runs even after an earlier one
    // has differed. The search for the --only text respects upper and lower case; if no name holds
    // it, nothing runs and the exit code is 0.
    for (const Case &test : std::as_const(cases)) {
        if (only.isEmpty() || test.name.contains(only))
            allEqual = bench::compareWays(test.name, runs, test.program, test.baseline) && allEqual;
    }
    return allEqual ? 0 : 1;
}
