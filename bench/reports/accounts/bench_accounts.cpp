// The property-account lists against independent statements that compute the same rows: the
// summary register, the registers by copy and by title and the non-property list of a year's
// acceptance batches (the year before the latest batch), and the two registers over a wide
// range of property numbers. Both ways must give the same rows; the median and range of their
// times and the ratio are printed.
//
//   bench_accounts --dsn sqlite:build/large.db [--runs 5] [--from C0100000 --to C0400000]
//   bench_accounts --dsn postgresql://user@host/db ...
//
// The program stores the chosen numbers and builds the list in one transaction, as the window
// does; the baselines select the same batches by their dates.

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/grid/VbFormat.h"
#include "reports/accounts/AccountSelection.h"
#include "reports/accounts/IndividualRegister.h"
#include "reports/accounts/NonPropertyList.h"
#include "reports/accounts/SummaryRegister.h"
#include "reports/common/ReportRun.h"

#include "bench/support/FoldedNumbers.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHash>

#include <functional>

using namespace Qt::StringLiterals;
using namespace reports::accounts;
using bench::out;

namespace {

using Way = std::function<bool(QStringList &)>;
using Builder = std::function<std::optional<AccountSheet>(const AccountSelection &)>;

using bench::select;

// Formats an amount by the program's own formatter, since the baselines' cells are compared as
// text. A caller whose grid column uses another pattern, such as ".00" or "0.0000", must pass that
// pattern, or equal numbers would differ in spelling.
QString money(double amount, QStringView pattern = u"0.00")
{
    return platform::vbFormatNumber(amount, pattern);
}

// The sheet's rows, each cut to the columns given.
QStringList sheetRows(const AccountSheet &sheet, const QList<int> &columns)
{
    QStringList rows;
    for (const QStringList &row : sheet.rows) {
        QStringList cells;
        // A row shorter than the column list yields empty cells here, because value() returns an
        // empty string past the end.
        for (int c : columns)
            cells << row.value(c);
        rows << cells.join(u'|');
    }
    return rows;
}

// Turns a report builder into a Way: store the batches, build the sheet, cut it to the columns to
// be compared. The selection comes as a function so that it is made anew on each run and only
// after the batches are stored.
Way program(const Builder &builder, const std::function<AccountSelection()> &selection, const QStringList &batches,
            const QList<int> &columns)
{
    // Captures by copy because the returned function outlives this call, while the builder and
    // selection parameters may refer to temporaries made from a plain function or a lambda.
    return [=](QStringList &rows) {
        reports::RunTransaction transaction;
        // An empty batch list marks a range case, which stores nothing. A negative result from
        // storing ends the run before any list is built.
        if (!batches.isEmpty() && storeChosenBatches(batches) < 0)
            return false;
        const auto sheet = builder(selection());
        // The commit comes before the sheet is examined, so it is also reached when the builder
        // returned nothing. Cutting the rows needs no database and follows afterwards.
        transaction.commit();
        if (!sheet)
            return false;
        rows = sheetRows(*sheet, columns);
        return true;
    };
}

// Gives a subquery with one row per batch, its invoice numbers sorted and joined by commas, so
// invoices 12 and 11 come out as "11,12". PostgreSQL sorts inside string_agg; for the other engine
// the rows are sorted in an inner select before group_concat reads them. The condition is passed
// without the word "where".
QString invoiceAggregate(bool postgres, const QString &where)
{
    return postgres ? u"select chk_batch_no, string_agg(invo_no, ',' order by invo_no) invo from batch_invo where "_s
                          + where + u" group by chk_batch_no"_s
                    : u"select chk_batch_no, group_concat(invo_no, ',') invo from (select chk_batch_no, invo_no "
                      u"from batch_invo where "_s
                          + where + u" order by chk_batch_no, invo_no) group by chk_batch_no"_s;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before QApplication is constructed, because Qt chooses its platform plugin at
    // that point.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption fromOption(u"from"_s, u"the lower property number of the range"_s, u"number"_s, u"C0100000"_s);
    const QCommandLineOption toOption(u"to"_s, u"the upper property number of the range"_s, u"number"_s, u"C0400000"_s);
    const QCommandLineOption onlyOption(u"only"_s, u"run the lists whose name holds this text"_s, u"text"_s);
    parser.addOptions({fromOption, toOption, onlyOption});
    parser.process(app);
    const int runs = parser.value(library.runs).toInt();
    bench::prepareReportSession();
    // The order matters: the code tables are loaded over the connection, and the || chain stops at
    // the first failure, so no loader runs without an open library.
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0 || InitCFCode() < 0
        || InitMoneyType() < 0) {
        out() << "cannot open the library" << Qt::endl;
        return 1;
    }
    // The engine can be asked only now that the library is connected; it decides the form of the
    // invoice aggregate and of the batch list below.
    const bool postgres = g_oraDatabase->engine() == platform::db::Engine::Postgres;

    QueryResult span;
    if (!select(u"select max(chk_batch_date) from check_acct"_s, span))
        return 1;
    // In a QueryResult the field comes first, counted from 0, and the records start at row 2. That
    // is why the loops below run from 2 to recordCount() + 2.
    const QDate last = QDate::fromString(span.text(0, 2), u"yyyy-MM-dd"_s);
    const QString to = LIB_Quote(span.text(0, 2));
    // Both ends of the period are inclusive, so the start is one day after the same date a year
    // earlier: a latest batch of 2023-06-30 gives 2022-07-01 to 2023-06-30.
    const QString from = LIB_Quote(last.addYears(-1).addDays(1).toString(u"yyyy-MM-dd"_s));
    // Statements that join check_acct write "c." directly before this text, which qualifies only
    // the first column name. The second stays bare, so no other table in such a join may have a
    // chk_batch_date column.
    const QString byDate = u"chk_batch_date >= "_s + from + u" and chk_batch_date <= "_s + to;
    const QString batchNumbers = u"select chk_batch_no from check_acct where "_s + byDate;
    QueryResult chosen;
    if (!select(batchNumbers + u" order by chk_batch_no"_s, chosen))
        return 1;
    QStringList batches;
    for (int r = 2; r < chosen.recordCount() + 2; ++r)
        batches << chosen.text(0, r);
    const QString lower = parser.value(fromOption), upper = parser.value(toOption);
    // Property numbers compare as text, so C01000001 would fall between C0100000 and C0400000
    // despite its extra digit. The length test keeps only numbers as long as the lower bound. The
    // condition expects indi_acct under the alias i.
    const QString range = u"i.prop_no >= "_s + LIB_Quote(lower) + u" and i.prop_no <= "_s + LIB_Quote(upper)
                          + u" and length(i.prop_no) = "_s + QString::number(lower.size());
    // PostgreSQL plans the statements over many copies better, with all its workers, when the
    // numbers come as one array than when it joins the batches.
    const QString yearBatches = postgres ? u"select t.no from unnest(array("_s + batchNumbers + u")) t(no)"_s : batchNumbers;
    out() << "batches of " << from << " to " << to << ": " << batches.size() << "; range " << lower << " to "
          << upper << Qt::endl;
    const auto chosenSelection = [] { return AccountSelection::chosenBatches(QString()); };
    const auto rangeSelection = [=] { return AccountSelection::propertyRange(lower, upper, true, {}); };

    // One list computed in two ways. Both fill the rows with cells joined by "|" in the order of
    // the sheet's columns, so a column added to or dropped from one side must change on the other
    // too.
    struct Case
    {
        QString name;
        Way program;
        Way baseline;
    };
    QList<Case> cases;

    // Summary: the sums of each batch in one statement, its numbers in a second.
    cases.append(
        {u"summary register"_s,
         program(PrintSummaryRegister, chosenSelection, batches, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
         [=](QStringList &rows) {
             QueryResult sums, invoices;
             QHash<QString, QStringList> numbers;
             QHash<QString, QStringList> invoiceTexts;
             // An invoice is matched by number and code together. The sort by number, then code,
             // fixes the order in which a batch's invoices are strung together below.
             if (!select(u"select b.chk_batch_no, i.invo_date, i.invo_no, i.invo_amt from batch_invo b join invo i "
                         u"on i.invo_no = b.invo_no and i.invo_code = b.invo_code where b.chk_batch_no in ("_s
                             + yearBatches + u") order by b.chk_batch_no, i.invo_no, i.invo_code"_s,
                         invoices))
                 return false;
             // Collects one text per invoice under its batch, in the form date : number : ￥amount.
             // An amount of 250 is written ￥250.00.
             for (int r = 2; r < invoices.recordCount() + 2; ++r)
                 invoiceTexts[invoices.text(0, r)] << invoices.text(1, r) + u" : "_s + invoices.text(2, r) + u" : ￥"_s
                                                           + money(invoices.number(3, r), u"###.00");
             // Each detail table is summed to one row per batch before it is joined. Joined
             // directly, a batch with 3 order lines and 2 exchange lines would give 6 rows,
             // doubling one set of sums and tripling the other. The left joins keep batches that
             // lack either kind of line.
             if (!select(u"select c.chk_batch_no, c.chk_batch_date, c.chk_year_batch, coalesce(p.publ_name, c.publ_code), "
                         u"c.real_pay_amt, c.remark, c.discount, c.fore_amt, c.money_code, o.t, o.v, o.l, o.f, n.t, n.v, n.p "
                         u"from check_acct c left join publish_busi p on p.publ_code = c.publ_code "
                         u"left join (select chk_batch_no, count(distinct marc_rec_no) t, sum(chk_vol_qty * chk_set_qty) v, "
                         u"sum(price * chk_set_qty) l, sum(fore_price * chk_set_qty) f from order_check where chk_batch_no in ("_s
                             + yearBatches
                             + u") group by chk_batch_no) o on o.chk_batch_no = c.chk_batch_no "
                               u"left join (select chk_batch_no, count(distinct marc_rec_no) t, sum(vol_qty * set_qty) v, "
                               u"sum(price * set_qty) p from bk_prsn_exch_lst where chk_batch_no in ("_s
                             + yearBatches + u") group by chk_batch_no) n on n.chk_batch_no = c.chk_batch_no where c."_s
                             + byDate + u" order by c.chk_year_batch, c.chk_batch_no"_s,
                         sums)
                 || !bench::numbersByKey(u"select chk_batch_no, prop_no from indi_acct where chk_batch_no in ("_s + yearBatches
                                      + u") order by chk_batch_no, prop_no"_s,
                                  1, numbers))
                 return false;
             for (int r = 2; r < sums.recordCount() + 2; ++r) {
                 const QString currency = strGetMoneyName(sums.text(8, r));
                 // Puts the currency name and a colon before a foreign amount; when the code has
                 // no name, the amount stands alone without the colon.
                 const auto withCurrency = [&](const QString &amount) {
                     return currency.isEmpty() ? amount : currency + u':' + amount;
                 };
                 // The cells follow the sheet's columns, not the select list. There are 17:
                 // fifteen fields of the statement, the invoice text and the folded property
                 // numbers. Field 8, the currency code, appears only through its name.
                 rows << QStringList{sums.text(0, r), sums.text(1, r), sums.text(2, r), sums.text(3, r),
                                     invoiceTexts.value(sums.text(0, r)).join(u" ; "_s), sums.text(9, r), sums.text(10, r), money(sums.number(11, r), u".00"),
                                     money(sums.number(4, r)), money(sums.number(6, r), u"0.0000"),
                                     withCurrency(money(sums.number(12, r), u".00")),
                                     withCurrency(money(sums.number(7, r), u"0.0000")),
                                     bench::folded(numbers.value(sums.text(0, r)), false), sums.text(5, r), sums.text(13, r),
                                     sums.text(14, r), money(sums.number(15, r), u".00")}
                             .join(u'|');
             }
             return true;
         }});

    // By copy: one statement with the invoices of each batch joined in.
    const auto copies = [=](const QString &where, bool withBatch) {
        return [=](QStringList &rows) {
            QueryResult result;
            // The date is the batch's when the copy's batch exists in check_acct, otherwise the
            // copy's own intake date. The condition is used twice, outside and in the invoice
            // subquery, so it may refer only to the alias i, which both define as indi_acct.
            if (!select(u"select case when c.chk_batch_no is null then i.in_date else c.chk_batch_date end, i.prop_no, "
                        u"m.m_title, m.m_author, m.m_publisher, m.m_isbn, m.m_pub_year, i.call_no, i.price, i.real_price, "
                        u"i.year, i.vol_peri, i.dis_location, i.book_stat_code, i.chk_batch_no, i.move_batch, v.invo "
                        u"from indi_acct i "
                        u"join marc m on m.marc_rec_no = i.marc_rec_no left join check_acct c on c.chk_batch_no = i.chk_batch_no "
                        u"left join ("_s
                            + invoiceAggregate(postgres, u"chk_batch_no in (select i.chk_batch_no from indi_acct i where "_s
                                                             + where + u')')
                            + u") v on v.chk_batch_no = i.chk_batch_no where "_s + where + u" order by i.prop_no"_s,
                        result))
                return false;
            QHash<QString, QString> locations, states;
            // Looks up each code's name once per run and keeps it, including an empty name, so a
            // code shared by thousands of copies costs one lookup.
            const auto named = [](QHash<QString, QString> &names, const QString &code, QString (*lookUp)(const QString &)) {
                auto it = names.constFind(code);
                return it != names.cend() ? *it : *names.insert(code, lookUp(code));
            };
            for (int r = 2; r < result.recordCount() + 2; ++r) {
                QStringList cells{result.text(0, r), result.text(1, r), result.text(2, r), result.text(3, r),
                                  result.text(4, r), result.text(5, r), result.text(6, r), result.text(7, r),
                                  money(result.number(8, r)), money(result.number(9, r)), result.text(10, r),
                                  result.text(11, r), named(locations, result.text(12, r), &strGetLocaName),
                                  named(states, result.text(13, r), &strGetStatusName)};
                // The batch number is column 14 of the sheet when batches were chosen, which makes
                // 17 cells. The range case leaves it out and has 16, matching the 16 columns its
                // program side is cut to.
                if (withBatch)
                    cells << result.text(14, r);
                cells << result.text(15, r) << result.text(16, r);
                rows << cells.join(u'|');
            }
            return true;
        };
    };
    const QList<int> copyColumns{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    cases.append({u"register by copy"_s, program(PrintIndiRegisterByCopy, chosenSelection, batches, copyColumns),
                  copies(u"i.chk_batch_no in ("_s + yearBatches + u')', true)});
    // The empty batch list tells the program side to store nothing; its rows come from the
    // property range alone.
    cases.append({u"register by copy, range"_s,
                  program(PrintIndiRegisterByCopy, rangeSelection, {}, copyColumns.mid(0, 16)), copies(range, false)});

    // By title: the groups with their numbers aggregated in one statement.
    const auto titles = [=](const QString &where) {
        return [=](QStringList &rows) {
            QueryResult result;
            QHash<QString, QStringList> numbers;
            // The title columns are selected but not grouped, which PostgreSQL accepts only if
            // marc_rec_no is the primary key of marc. Groups are ordered by their lowest property
            // number. count(c.chk_batch_no) skips nulls, so it is 0 for a group whose batch is not
            // in check_acct.
            if (!select(u"select i.chk_batch_no, m.marc_rec_no, count(*), avg(i.price), sum(i.price), sum(i.real_price), "
                        u"max(i.in_date), max(c.chk_batch_date), count(c.chk_batch_no), m.m_title, m.m_author, "
                        u"m.m_publisher, m.m_isbn, m.m_pub_year from indi_acct i "
                        u"join marc m on m.marc_rec_no = i.marc_rec_no left join check_acct c on c.chk_batch_no = i.chk_batch_no "
                        u"where "_s
                            + where + u" group by i.chk_batch_no, m.marc_rec_no order by min(i.prop_no)"_s,
                        result)
                || !bench::numbersByKey(u"select i.chk_batch_no, i.marc_rec_no, i.prop_no from indi_acct i where "_s + where
                                     + u" order by i.chk_batch_no, i.marc_rec_no, i.prop_no"_s,
                                 2, numbers))
                return false;
            for (int r = 2; r < result.recordCount() + 2; ++r) {
                // The lookup key is batch and record number joined by the unit separator; it must
                // equal the key numbersByKey makes from the first two fields of its statement.
                const QStringList props = numbers.value(result.text(0, r) + u'\x1f' + result.text(1, r));
                // Field 8 tells whether the group's batch was found: if so the row shows the batch
                // date, if not the latest intake date of its copies.
                rows << QStringList{result.number(8, r) > 0 ? result.text(7, r) : result.text(6, r), bench::folded(props, true),
                                    result.text(9, r), result.text(10, r), result.text(11, r), result.text(12, r),
                                    result.text(13, r), money(result.number(3, r)), money(result.number(4, r)), money(result.number(5, r)),
                                    result.text(2, r)}
                            .join(u'|');
            }
            return true;
        };
    };
    const QList<int> titleColumns{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    cases.append({u"register by title"_s, program(PrintIndiRegisterByTitle, chosenSelection, batches, titleColumns),
                  titles(u"i.chk_batch_no in ("_s + yearBatches + u')')});
    cases.append({u"register by title, range"_s,
                  program(PrintIndiRegisterByTitle, rangeSelection, {}, titleColumns), titles(range)});

    // Compares nine columns; the discounted amount is the eighth, and its rounding is rebuilt by
    // hand below.
    cases.append({u"non-property list"_s, program(PrintNonPropertyList, chosenSelection, batches, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
                  [=](QStringList &rows) {
                      QueryResult result;
                      // The left join keeps lines whose title record is missing, with empty title
                      // cells, while a line without a batch in the period drops out.
                      if (!select(u"select a.tran_date, a.set_qty, a.vol_qty, a.set_qty * a.price, c.discount, a.location, "
                                  u"m.m_title, m.m_author, m.m_publisher, m.m_pub_year "
                                  u"from bk_prsn_exch_lst a join check_acct c on c.chk_batch_no = a.chk_batch_no "
                                  u"left join marc m on m.marc_rec_no = a.marc_rec_no where c."_s
                                      + byDate + u" order by a.location, a.chk_batch_no, a.marc_rec_no, a.tran_date"_s,
                                  result))
                          return false;
                      for (int r = 2; r < result.recordCount() + 2; ++r) {
                          // four decimals first, then the third alone decides, a 5 to the even cent
                          const double list = result.number(3, r);
                          // Works on the absolute value in ten-thousandths, so that negative
                          // amounts round like positive ones. 25.00 at 0.847 is 21.175: units
                          // 211750, cents 2117, third digit 5.
                          const qint64 units = qRound64(std::abs(list * result.number(4, r)) * 10000.0);
                          qint64 cents = units / 100;
                          const qint64 third = units / 10 % 10;
                          // An odd cent goes up on a 5, so 21.175 becomes 21.18, while 21.165
                          // stays 21.16. The fourth decimal is not consulted: 21.1659 also stays
                          // 21.16.
                          if (third > 5 || (third == 5 && cents % 2 != 0))
                              ++cents;
                          // Restores the sign that the absolute value removed.
                          if (list * result.number(4, r) < 0)
                              cents = -cents;
                          rows << QStringList{result.text(0, r), result.text(1, r) + u" * "_s + result.text(2, r),
                                              result.text(6, r), result.text(7, r), result.text(8, r), result.text(9, r),
                                              money(list), money(double(cents) / 100.0), strGetLocaName(result.text(5, r))}
                                      .join(u'|');
                      }
                      return true;
                  }});

    const QString only = parser.value(onlyOption);
    bool allEqual = true;
    for (const Case &test : std::as_const(cases)) {
        // Without --only every list runs; otherwise the name must contain the text, with case
        // respected.
        if (only.isEmpty() || test.name.contains(only))
            allEqual = bench::compareWays(test.name, runs, test.program, test.baseline) && allEqual;
    }
    // The exit code is 0 only if no compared list differed, so a script can rely on it.
    return allEqual ? 0 : 1;
}
