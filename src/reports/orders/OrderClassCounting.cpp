/*
 * Counts order lines by class number after cleaning those numbers in the database, so a count also
 * writes to order_record. One filter text selects the lines for the cleaning statements and for
 * the count, which a document type may narrow further. The result is marked as counted at the very
 * end, which lets a caller tell a failed run from one that found nothing.
 */
#include "reports/orders/OrderClassCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibText.h"
#include "platform/grid/VbFormat.h"
#include "core/LibSession.h"

using namespace Qt::StringLiterals;
using platform::vbFormatNumber;

namespace reports::orders {

QString orderClassFilter(const ClassConditions &c)
{
    // A catalogue number, when given, replaces the period. Each term ends in " AND ", and chopping
    // four characters removes the last AND but leaves a blank.
    QString filter;
    if (!c.vendor.isEmpty())
        filter += u" publ_code="_s + LIB_Quote(c.vendor) + u" AND "_s;
    if (!c.catalogue.isEmpty())
        filter += u" asord_cata_no="_s + LIB_Quote(c.catalogue) + u" AND "_s;
    else
        filter += catalogueInPeriodCond(c.from, c.to) + u" AND "_s;
    filter.chop(4);
    return filter;
}

bool normalizeOrderClass(const QString &filter)
{
    // only the numbers that change: rewriting every line in scope costs the server a new row each
    const QString tidy = u" UPDATE order_record SET kind_no=trim(upper(kind_no)) "_s
        + u"   WHERE  kind_no<>trim(upper(kind_no)) AND "_s;
    // In ASCII '[' follows 'Z', so the last two terms catch whatever does not begin with a capital
    // letter. Tidying must come first, or 'k825' would be cleared instead of becoming 'K825'.
    const QString clear = u" UPDATE order_record SET kind_no='' "_s
        + u" WHERE (kind_no LIKE 'L%' OR kind_no LIKE 'M%' OR kind_no LIKE 'W%' OR kind_no LIKE 'Y%' "_s
        + u"  OR kind_no<'A' OR kind_no>='[') "_s + u"   AND "_s;
    // Copies the start of one index entry as it is stored, which is why tidy and clear run again
    // afterwards.
    const QString fill = u" UPDATE order_record A set kind_no= "_s
        + u" (SELECT substr(marc_idx_cont,1,10)  FROM marc_idx B "_s + u"   where A.marc_rec_no=B.marc_rec_no "_s
        + u"     and (B.marc_data_code='690a' or B.marc_data_code='093a') "_s
        + u"     and B.marc_idx_grp='07' and rownum=1 )"_s + u"   WHERE  kind_no is null and "_s;
    LIB_DB_BeginTrans();
    for (const QString &head : {tidy, clear, fill, tidy, clear}) {
        g_strSQL = head + filter;
        if (LIB_DB_Execute(g_strSQL) < 0) {
            LIB_DB_Rollback();
            LIB_ShowError();
            return false;
        }
    }
    LIB_DB_CommitTrans();
    return true;
}

QString mainClassText(const QueryResult &mainClasses, const QString &classNumber)
{
    const QString letter = classNumber.trimmed().left(1);
    if (letter.isEmpty())
        return u"未分配类号"_s;
    for (int r = 2; r < mainClasses.recordCount() + 2; ++r) {
        if (mainClasses.text(0, r) == letter)
            return letter + u' ' + mainClasses.text(1, r);
    }
    return u"不正确的类号"_s;
}

OrderRows countOrderClasses(const ClassConditions &c, const QueryResult &mainClasses)
{
    OrderRows out;
    const QString filter = orderClassFilter(c);
    if (!normalizeOrderClass(filter))
        return out;
    g_strSQL = u" SELECT kind_no,count(*),sum(order_set_qty),sum(order_set_qty * price) "_s + u"   FROM order_record "_s;
    // The document type is a column of marc, so that table is joined when a type is asked for.
    if (!c.docType.isEmpty())
        g_strSQL += u",marc "_s + u"   WHERE order_record.marc_rec_no = marc.marc_rec_no AND marc.doc_type_code= "_s
            + LIB_Quote(c.docType) + u" AND "_s;
    else
        g_strSQL += u" WHERE "_s;
    g_strSQL += filter + u" GROUP BY kind_no ORDER BY kind_no "_s;
    QueryResult counts;
    if (LIB_DB_Select(g_strSQL, counts) < 0) {
        LIB_ShowError();
        return out;
    }
    qint64 titles = 0, copies = 0;
    double money = 0;
    for (int r = 2; r < counts.recordCount() + 2; ++r) {
        const QString number = counts.text(0, r);
        const qint64 n = qint64(counts.number(1, r));
        const qint64 sets = qint64(counts.number(2, r));
        const QString value = counts.text(3, r);
        titles += n;
        copies += sets;
        money += LIB_ExtractAmount(value);
        // A group holds at least one line, so n is not zero: 12 sets over 5 lines show as 2.40.
        out.rows.push_back({QString(), mainClassText(mainClasses, number), number, QString::number(n),
                            QString::number(sets), vbFormatNumber(double(sets) / double(n), u"0.00"),
                            vbFormatNumber(counts.number(3, r), u"0.00")});
    }
    out.totalLine = u"总计：%1 种，%2 套，%3 元"_s.arg(titles).arg(copies).arg(vbFormatNumber(money, u"0.00"));
    out.counted = true;
    return out;
}

} // namespace reports::orders
