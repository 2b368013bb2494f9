/*
 * Builds one grouped query over copies, transfer details and batches, runs it, and adds the rows
 * up. Date and unmoved-copy limits go inside the grouping, location limits outside it. On failure
 * the caller's count stays untouched; an empty result replaces it.
 */
#include "reports/holdings/TransferCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace reports::holdings {

Outcome countTransfers(const TransferConditions &c, TransferCount &count)
{
    g_strSQL = u"SELECT * FROM (SELECT goto_detl.src_loca src_loca,goto_batch.dst_loca dst_loca,"
               u"count(distinct indi_acct.marc_rec_no) kind,count(*) vol,sum(indi_acct.price) price "
               u"   FROM indi_acct, goto_detl, goto_batch "
               u"  WHERE indi_acct.prop_no=goto_detl.prop_no AND goto_detl.batch_no=goto_batch.batch_no  "_s;
    // The upper bound is exclusive: a dateTo on the 31st becomes "before the 1st" of the next
    // month.
    if (c.limitDates) {
        // The last day whole, also where the transfer date carries a time of day.
        const QString dayAfter = QDate::fromString(c.dateTo, u"yyyy-MM-dd"_s).addDays(1).toString(u"yyyy-MM-dd"_s);
        g_strSQL += u" AND goto_detl.deal_date>= "_s + LIB_Quote(c.dateFrom) + u" AND goto_detl.deal_date< "_s
            + LIB_Quote(dayAfter);
    }
    if (c.dropUnmoved)
        g_strSQL += u" AND goto_detl.src_loca<>goto_batch.dst_loca "_s;
    // Wrapping the groups as TA lets the outer WHERE use the aliases src_loca and dst_loca.
    g_strSQL += u" group by goto_detl.src_loca,goto_batch.dst_loca ) TA"_s;
    QString outer;
    if (!c.sourceCode.isEmpty())
        outer += u" AND src_loca="_s + LIB_Quote(c.sourceCode);
    if (!c.destinationCode.isEmpty())
        outer += u" AND dst_loca="_s + LIB_Quote(c.destinationCode);
    // mid(4) drops the leading " AND" of the first term, which WHERE replaces.
    if (!outer.isEmpty())
        g_strSQL += u" WHERE "_s + outer.mid(4);
    g_strSQL += u"  order by src_loca,dst_loca"_s;
    QueryResult rows;
    if (LIB_DB_Select(g_strSQL, rows) < 0) {
        LIB_ShowError();
        return Outcome::Failed;
    }
    TransferCount result;
    // Records start at row 2 of a QueryResult, hence the shifted bounds.
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        const TransferRow row{rows.text(0, r), rows.text(1, r), rows.number(2, r), rows.number(3, r), rows.number(4, r)};
        // A title moved between two location pairs counts once in each row, so twice here.
        result.titles += qint64(row.titles);
        result.copies += qint64(row.copies);
        result.price += row.price;
        result.rows.append(row);
    }
    count = std::move(result);
    return count.rows.isEmpty() ? Outcome::Empty : Outcome::Counted;
}

} // namespace reports::holdings
