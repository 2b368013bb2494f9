/*
 * Counts holdings and loans per publisher in a single SQL statement and derives the ratios in
 * memory. The condition builders return fragments that are either empty or start with " and", so
 * they can only follow an existing where clause; publisherSql puts the same fragments into the
 * holdings and the loans part to keep both on the same titles and copies. countPublishers does not
 * check the ranges itself, so callers ask rangeReversed first. appliedRange supplies the period
 * for the headings.
 */
#include "reports/suggestions/PublisherCounting.h"

#include "core/LibQuery.h"
#include "reports/orders/OrderQuery.h"

using namespace Qt::StringLiterals;
using reports::orders::kFirstRecord;
using reports::orders::selectRows;
using reports::orders::wholeNumber;

namespace reports::suggestions {

namespace {

bool reversed(const std::optional<DateRange> &range)
{
    // Compares text, which orders days correctly because year, month and day have fixed widths. A
    // range of one day is not reversed, nor is an unset one.
    return range && range->from > range->to;
}

QString titleConditions(const PublisherConditions &c)
{
    QString sql;
    if (!c.yearFrom.isEmpty())
        sql += u" and marc.m_pub_year >= "_s + LIB_Quote(c.yearFrom);
    if (!c.yearTo.isEmpty())
        sql += u" and marc.m_pub_year <= "_s + LIB_Quote(c.yearTo);
    if (!c.docType.isEmpty())
        sql += u" and marc.doc_type_code = "_s + LIB_Quote(c.docType);
    return sql;
}

// The conditions on indi_acct: the in-date range and one batch condition; empty when none.
QString copyConditions(const PublisherConditions &c)
{
    QString sql;
    if (c.inDate)
        sql += u" and indi_acct.in_date >= "_s + LIB_Quote(c.inDate->from) + u" and indi_acct.in_date <= "_s
               + LIB_Quote(c.inDate->to);
    // A given batch number ends the function here, so vendor and check dates are ignored while the
    // in-date range still applies.
    if (!c.batch.isEmpty())
        return sql + u" and indi_acct.chk_batch_no = "_s + LIB_Quote(c.batch);
    QStringList batch;
    if (c.checkDate)
        batch << u"chk_batch_date >= "_s + LIB_Quote(c.checkDate->from) + u" and chk_batch_date <= "_s
                     + LIB_Quote(c.checkDate->to);
    if (!c.vendor.isEmpty())
        batch << u"publ_code = "_s + LIB_Quote(c.vendor);
    // Vendor and check dates share one subquery, so a batch has to meet both of them when both are
    // set.
    if (!batch.isEmpty())
        sql += u" and indi_acct.chk_batch_no in (select chk_batch_no from check_acct where "_s
               + batch.join(u" and "_s) + u")"_s;
    return sql;
}

// One statement: the holdings per publisher and, beside them, the loans of the same
// publisher text; loans of a publisher without holdings are left out. Titles without a
// publisher form one group, last, paired with the loans of such titles.
QString publisherSql(const PublisherConditions &c)
{
    const QString titles = titleConditions(c);
    const QString copies = copyConditions(c);
    // the loans counted per title first, then per publisher
    QString perTitle = u"select lend_hist.marc_rec_no_f rec, count(*) n from lend_hist"_s;
    // The "1 = 1" gives the copy conditions a clause to continue. Without copy conditions the
    // filter is dropped, and loans count whichever copy they were for.
    if (!copies.isEmpty())
        perTitle += u" where lend_hist.prop_no_f in (select indi_acct.prop_no from indi_acct where 1 = 1"_s + copies
                    + u")"_s;
    perTitle += u" group by lend_hist.marc_rec_no_f"_s;
    // The inner query yields one row per title, so count(*) is the number of lent titles and the
    // sum is the loans. Two titles lent 3 and 2 times give 2 and 5; joining the raw loans would
    // count 5 titles.
    const QString loans = u"select marc.m_publisher publ, count(*) lent, sum(x.n) loans from ("_s + perTitle
                          + u") x, marc where marc.marc_rec_no = x.rec"_s + titles + u" group by marc.m_publisher"_s;
    // The explicit null test in the join is needed because null never equals null in SQL; without
    // it the group without a publisher would show no loans. Publishers without any loans get 0
    // through coalesce.
    return u"with h as (select marc.m_publisher publ, count(distinct indi_acct.marc_rec_no) titles, "
           u"count(indi_acct.prop_no) copies, coalesce(sum(indi_acct.price), 0) list_value, "
           u"coalesce(sum(indi_acct.real_price), 0) net_value from marc, indi_acct "
           u"where marc.marc_rec_no = indi_acct.marc_rec_no"_s
           + titles + copies + u" group by marc.m_publisher), l as ("_s + loans
           + u") select h.publ, h.titles, h.copies, h.list_value, h.net_value, coalesce(l.lent, 0), "
             u"coalesce(l.loans, 0) from h left join l on l.publ = h.publ or (l.publ is null and h.publ is null) order by h.publ"_s;
}

} // namespace

bool rangeReversed(const PublisherConditions &conditions)
{
    return reversed(conditions.inDate) || reversed(conditions.checkDate);
}

std::optional<DateRange> appliedRange(const PublisherConditions &conditions)
{
    if (conditions.inDate)
        return conditions.inDate;
    // The check dates count only when no batch number is set, matching copyConditions. If both
    // ranges are set, the in-date range is the one returned.
    if (conditions.batch.isEmpty())
        return conditions.checkDate;
    return std::nullopt;
}

double ratio(double dividend, double divisor)
{
    // A group can have titles but 0 copies, as copies without a property number are not counted;
    // the guard keeps infinity and NaN out of its ratios.
    return divisor == 0 ? 0 : dividend / divisor;
}

PublisherStat countPublishers(const PublisherConditions &conditions)
{
    PublisherStat out;
    QueryResult result;
    // On failure the result goes back with counted still false. A query that finds nothing is a
    // success with no rows and zero totals.
    if (!selectRows(publisherSql(conditions), result))
        return out;
    out.counted = true;
    PublisherRow &total = out.total;
    total.publisher = u"合计"_s;
    out.rows.reserve(size_t(result.recordCount()));
    for (int r = kFirstRecord; r < result.recordCount() + kFirstRecord; ++r) {
        PublisherRow row;
        row.publisher = result.text(0, r);
        row.titles = wholeNumber(result, 1, r);
        row.copies = wholeNumber(result, 2, r);
        row.listValue = result.number(3, r);
        row.netValue = result.number(4, r);
        row.lentTitles = wholeNumber(result, 5, r);
        row.loans = wholeNumber(result, 6, r);
        // With 4 titles, 10 copies, 3 lent titles and 25 loans the three rates are 2.5, 0.75 and
        // 2.5.
        row.copyRate = ratio(double(row.copies), double(row.titles));
        row.lendRate = ratio(double(row.lentTitles), double(row.titles));
        row.loansPerCopy = ratio(double(row.loans), double(row.copies));
        total.titles += row.titles;
        total.copies += row.copies;
        total.listValue += row.listValue;
        total.netValue += row.netValue;
        total.lentTitles += row.lentTitles;
        total.loans += row.loans;
        out.rows.push_back(std::move(row));
    }
    // The overall rates divide the sums; averaging the rates of the rows would give small
    // publishers too much weight.
    total.copyRate = ratio(double(total.copies), double(total.titles));
    total.lendRate = ratio(double(total.lentTitles), double(total.titles));
    // The shares need a second pass, because the totals are complete only after the last row: 10
    // of 40 copies give 0.25.
    for (PublisherRow &row : out.rows) {
        row.holdingShare = ratio(double(row.copies), double(total.copies));
        row.loanShare = ratio(double(row.loans), double(total.loans));
    }
    return out;
}

} // namespace reports::suggestions
