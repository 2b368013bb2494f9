/*
 * Builds the statements of the rankings and of the rows behind one reader's figure as text and
 * runs them through selectReported. The condition helpers return fragments that open with " AND "
 * or are empty, so they can be strung together behind any WHERE that already holds a condition.
 * The ranking and the detail of an activity share activityConditions, which keeps the listed
 * records under the same conditions as the count. Nothing is kept between calls; the callers read
 * the fields by number, so the order of the selected columns is part of each function's contract.
 */
#include "reports/rankings/RankingCounting.h"

#include "codes/basStat.h"
#include "core/LibQuery.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::rankings {

namespace {

// The names in which the activities differ. They are joined into the SQL unquoted, so they must
// stay constants of the code and never come from input.
struct ActivityTable
{
    QString table;
    QString cert;
    QString date;
    QString location;
};

// The entrustments stand behind the switch, so that every path returns a value; a further activity
// needs its own case, or it would read relegate_lst.
ActivityTable tableOf(Activity activity)
{
    switch (activity) {
    case Activity::Loans:
        return {u"lend_hist"_s, u"cert_id_f"_s, u"lend_date"_s, u"location_f"_s};
    case Activity::Reservations:
        return {u"preg_lst"_s, u"cert_id"_s, u"preg_date"_s, u"location"_s};
    case Activity::Entrustments:
        break;
    }
    return {u"relegate_lst"_s, u"cert_id"_s, u"relegate_date"_s, u"location"_s};
}

// Trimming serves the blank test only: the text itself goes into the comparison as typed, outer
// spaces included.
bool typedValueSet(const QString &text)
{
    return !text.trimmed().isEmpty() && text != kAllText;
}

// The conditions on the activity's own rows, each opening with " AND ".
QString activityConditions(Activity activity, const ActivityConditions &c)
{
    const ActivityTable t = tableOf(activity);
    QString sql = periodRange(t.table + u'.' + t.date, c.period)
        + locationCondition(t.table + u'.' + t.location, c.location);
    // Only the loans' statements have lend_hist in their FROM, so a lending mode left set for
    // another activity must not reach the SQL.
    if (activity == Activity::Loans && c.lendMode != LendMode::All)
        sql += u" AND lend_hist.copy_flag = "_s + LIB_Quote(c.lendMode == LendMode::Copy ? u"1"_s : u"0"_s);
    // strGetCallNoCond is given its " AND " here, unlike the two range helpers above, which bring
    // their own.
    if (!c.callNos.isEmpty())
        sql += u" AND "_s + strGetCallNoCond(t.table, c.callNos);
    return sql;
}

// The ranked readers of a statement that yields the reader's columns and a rank rnk.
QString firstRanks(const QString &ranked, const QString &columns, qint32 topCount)
{
    // The rank is cut in an outer select because a window function cannot stand in the WHERE of
    // its own select. Counts of 9, 7, 7 and 4 take the ranks 1, 2, 2 and 4: a topCount of 2
    // returns three readers, and so does 3. The inner statement must yield rnk and cert_id besides
    // the columns asked for.
    return u"SELECT "_s + columns + u" FROM ("_s + ranked + u") t WHERE t.rnk <= "_s + QString::number(topCount)
        + u" ORDER BY t.rnk, t.cert_id"_s;
}

QString creditRange(const CreditConditions &c)
{
    // The two days are wrapped as a span, so that the credit entries get their bounds from the
    // same periodRange as the other rankings.
    Period span;
    span.kind = PeriodKind::Span;
    span.from = c.from;
    span.to = c.to;
    return u" AND reader_credit_detl.credit_code = "_s + LIB_Quote(c.creditCode)
        + periodRange(u"reader_credit_detl.credit_date"_s, span);
}

} // namespace

QString readerConditions(const ReaderFilter &filter)
{
    // A filter with nothing set gives an empty string, which leaves the caller's WHERE as it was.
    QString sql;
    if (!filter.typeCode.isEmpty())
        sql += u" AND reader.redr_type_code = "_s + LIB_Quote(filter.typeCode);
    if (!filter.depId.isEmpty())
        sql += u" AND reader.r_dep_id = "_s + LIB_Quote(filter.depId);
    if (typedValueSet(filter.gradeGroup))
        sql += u" AND reader.code01 = "_s + LIB_Quote(filter.gradeGroup);
    if (typedValueSet(filter.unit))
        sql += u" AND reader.dept = "_s + LIB_Quote(filter.unit);
    return sql;
}

bool rankActivity(Activity activity, const ActivityConditions &c, QueryResult &rows)
{
    const ActivityTable t = tableOf(activity);
    // "1 = 1" gives the conditions, each opening with " AND ", something to follow and keeps the
    // statement valid when there are none. The alias cert_id_f lets the join below use one name
    // for all three tables.
    const QString counted = u"SELECT "_s + t.table + u'.' + t.cert + u" cert_id_f, COUNT(*) lend_count FROM "_s + t.table
        + u" WHERE 1 = 1"_s + activityConditions(activity, c) + u" GROUP BY "_s + t.table + u'.' + t.cert;
    // The rank is taken after the join and the reader conditions, so it counts within the chosen
    // readers: if the reader with 9 loans is of another type, the one with 7 takes rank 1.
    const QString ranked = u"SELECT reader.name, reader.cert_id, reader.redr_type_code, reader.dept, reader.code01,"
                           u" g.lend_count, RANK() OVER (ORDER BY g.lend_count DESC) rnk, reader.code08, reader.r_dep_id"
                           u" FROM ("_s
        + counted + u") g, reader WHERE reader.cert_id = g.cert_id_f"_s + readerConditions(c.readers);
    // showReaderRanking reads these fields by position, so a new column belongs at the end.
    return selectReported(firstRanks(ranked,
                                     u"t.name, t.cert_id, t.redr_type_code, t.dept, t.code01, t.lend_count, t.rnk,"
                                     u" t.code08, t.r_dep_id"_s,
                                     c.topCount),
                          rows);
}

bool activityDetail(Activity activity, const ActivityConditions &c, const QString &certId, QueryResult &rows)
{
    const ActivityTable t = tableOf(activity);
    // Goes last in both statements below, as it closes with the ORDER BY; its leading " AND "
    // follows their join condition.
    const QString own = u" AND "_s + t.table + u'.' + t.cert + u" = "_s + LIB_Quote(certId) + activityConditions(activity, c)
        + u" ORDER BY "_s + t.table + u'.' + t.date;
    if (activity == Activity::Loans)
        return selectReported(u"SELECT lend_hist.cert_id_f, lend_hist.lend_date, lend_hist.ret_date, lend_hist.prop_no_f,"
                              u" marc.m_call_no, marc.m_title, marc.m_author, marc.m_publisher, lend_hist.location_f,"
                              u" marc.marc_rec_no FROM lend_hist, marc WHERE marc.marc_rec_no = lend_hist.marc_rec_no_f"_s
                                  + own,
                              rows);
    const QString &r = t.table;
    // The subquery settles on one title per call number: if records 100 and 205 share it, only 100
    // is joined, where a plain join would list the request twice. Without an entry in call_no_lst,
    // MIN gives null, which equals nothing, and the request drops out.
    return selectReported(u"SELECT "_s + r + u".cert_id, "_s + r + u'.' + t.date + u", "_s + r
                              + u".call_no, marc.m_title, marc.m_author, marc.m_publisher, "_s + r
                              + u".location, marc.marc_rec_no FROM "_s + r
                              + u", marc WHERE marc.marc_rec_no = (SELECT MIN(call_no_lst.marc_rec_no) FROM call_no_lst"
                                u" WHERE call_no_lst.call_no = "_s
                              + r + u".call_no)"_s + own,
                          rows);
}

bool rankCredits(const CreditConditions &c, QueryResult &rows)
{
    // The same positions as in the activity ranking up to field 7, so that the points and the rank
    // are again found in fields 5 and 6.
    const QString columns = u"t.name, t.cert_id, t.redr_type_code, t.dept, t.code01, t.points, t.rnk, t.code08"_s;
    const QString readerColumns = u"SELECT reader.name, reader.cert_id, reader.redr_type_code, reader.dept, reader.code01, "_s;
    if (c.figure == CreditFigure::Item) {
        // Entries of 0 are dropped before grouping: a reader with nothing else forms no group and
        // takes no rank, while one with +5 and -5 stays with a sum of 0.
        const QString summed = u"SELECT reader_credit_detl.cert_id, SUM(reader_credit_detl.credit_num) total"
                               u" FROM reader_credit_detl WHERE reader_credit_detl.credit_num <> 0"_s
            + creditRange(c) + u" GROUP BY reader_credit_detl.cert_id"_s;
        return selectReported(firstRanks(readerColumns
                                             + u"g.total points, RANK() OVER (ORDER BY g.total DESC) rnk, reader.code08 FROM ("_s
                                             + summed + u") g, reader WHERE reader.cert_id = g.cert_id"_s
                                             + readerConditions(c.readers),
                                         columns, c.topCount),
                              rows);
    }
    // The other figures come from the reader's own columns, so the credit code and the days have
    // no effect on them. These two lines stand for the total, and the branches below replace both
    // together.
    QString points = u"reader.credit_total_num"_s;
    QString kept = u"reader.credit_total_num > 0"_s;
    if (c.figure == CreditFigure::Remaining) {
        points = u"reader.credit_num"_s;
        kept = u"reader.credit_num > 0"_s;
    } else if (c.figure == CreditFigure::Used) {
        // A total of 30 with 12 remaining gives 18 used. The brackets keep the difference one
        // term, as it goes into both the column list and the ORDER BY.
        points = u"(reader.credit_total_num - reader.credit_num)"_s;
        kept = u"reader.credit_total_num > reader.credit_num"_s;
    }
    return selectReported(firstRanks(readerColumns + points + u" points, RANK() OVER (ORDER BY "_s + points
                                         + u" DESC) rnk, reader.code08 FROM reader WHERE "_s + kept
                                         + readerConditions(c.readers),
                                     columns, c.topCount),
                          rows);
}

bool creditDetail(const CreditConditions &c, const QString &certId, QueryResult &rows)
{
    QString kept;
    // For an item the entries of 0 are listed although the ranking skips them; they leave the sum
    // unchanged.
    switch (c.figure) {
    case CreditFigure::Total: kept = u" AND reader_credit_detl.credit_num > 0"_s; break;
    case CreditFigure::Remaining: kept = u" AND reader_credit_detl.credit_num <> 0"_s; break;
    case CreditFigure::Used: kept = u" AND reader_credit_detl.credit_num < 0"_s; break;
    case CreditFigure::Item: kept = creditRange(c); break;
    }
    return selectReported(u"SELECT reader_credit_detl.credit_code, reader_credit_detl.credit_num,"
                          u" reader_credit_detl.credit_cont, reader_credit_detl.credit_date FROM reader_credit_detl"
                          u" WHERE reader_credit_detl.cert_id = "_s
                              + LIB_Quote(certId) + kept + u" ORDER BY reader_credit_detl.credit_date"_s,
                          rows);
}

bool rankVisits(const VisitConditions &c, QueryResult &rows)
{
    // Without the null test the visits that carry no certificate would be grouped together and
    // could take a place as one visitor.
    QString counted = u"SELECT reader_stat.cert_id, COUNT(*) visits FROM reader_stat WHERE reader_stat.cert_id IS NOT NULL"_s
        + periodRange(u"reader_stat.read_date_time"_s, c.period);
    if (!c.locationCode.isEmpty())
        counted += u" AND reader_stat.location_f = "_s + LIB_Quote(c.locationCode);
    counted += u" GROUP BY reader_stat.cert_id"_s;
    // The left join keeps certificates that have no reader, and LIMIT cuts at the exact number
    // instead of at a rank: visits of 8, 5 and 5 with a topCount of 2 return two rows, the second
    // being the smaller certificate number of the tie.
    return selectReported(u"SELECT g.visits, g.cert_id, reader.name, reader.dept, reader.redr_type_code, reader.lend_grd"
                          u" FROM ("_s
                              + counted
                              + u") g LEFT JOIN reader ON reader.cert_id = g.cert_id ORDER BY g.visits DESC, g.cert_id LIMIT "_s
                              + QString::number(c.topCount),
                          rows);
}

bool readItemList(const QString &itemType, QStringList &items)
{
    QueryResult rows;
    if (!selectReported(u"SELECT itemcontent FROM tmp_itemlist WHERE itemtype = "_s + LIB_Quote(itemType)
                            + u" AND itemcontent IS NOT NULL AND length(itemcontent) > 0 ORDER BY itemcontent"_s,
                        rows))
        return false;
    // Emptied only after the select has succeeded, so a failure leaves the caller's list as it
    // was.
    items.clear();
    // Records are numbered from 2: three of them are read as 2, 3 and 4.
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        items << rows.text(0, r);
    return true;
}

} // namespace reports::rankings
