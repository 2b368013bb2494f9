/*
 * Two grouped queries give the lendable copies and the loans per location, and the code joins them
 * in memory by location code. The lendable rows decide which locations appear and in what order;
 * the loans are only looked up. Both queries run through select, which reports a failure.
 */
#include "reports/use/LocationCopiesCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ReportConditions.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

QString day(const QDate &date)
{
    return LIB_Quote(date.toString(u"yyyy-MM-dd"_s));
}

int select(const QString &sql, QueryResult &rows)
{
    g_strSQL = sql;
    g_nRetCode = qint16(LIB_DB_Select(sql, rows));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return -1;
    }
    return 0;
}

} // namespace

int countLocationCopies(const std::optional<DateRange> &accession, const std::optional<DateRange> &lending,
                        QList<LocationCopies> &rows)
{
    rows.clear();
    QString inDate;
    if (accession)
        inDate = u" And in_date>= "_s + day(accession->from) + u" and in_date<= "_s + day(accession->to);
    // count(*), not of the key prop_no, which is never null: the index of location and
    // status then answers alone, where SQLite would read every copy's row for the key
    QueryResult lendable;
    if (select(u" SELECT distinct  location,count(*) "_s + u" FROM   item "_s + u" WHERE  item.book_stat_code='41' "_s
                   + inDate + u" group by location order by location "_s,
               lendable) < 0)
        return -1;
    // inDate limits the copies here as well, so both figures cover the same accession range; the
    // lending range touches the loans alone.
    QString sql = u" SELECT item.location,count(lend_lst.prop_no) "_s + u" FROM   lend_lst,item "_s
        + u" WHERE  item.prop_no= lend_lst.prop_no "_s + inDate;
    if (lending)
        sql += u" And "_s
            + leadingRange(u"lend_lst.lend_date"_s, lending->from.toString(u"yyyy-MM-dd"_s), lending->to.toString(u"yyyy-MM-dd"_s));
    sql += u" GROUP BY item.location  ORDER BY item.location"_s;
    QueryResult lent;
    if (select(sql, lent) < 0)
        return -1;
    QHash<QString, int> lentAt;
    // Records start at row 2, so three records lie in rows 2 to 4.
    for (int r = 2; r < lent.recordCount() + 2; ++r)
        lentAt.insert(lent.text(0, r), lent.text(1, r).toInt());
    for (int r = 2; r < lendable.recordCount() + 2; ++r) {
        const QString code = lendable.text(0, r);
        // A code without loans is not in the hash, and value then gives 0.
        rows.append({code, lendable.text(1, r).toInt(), lentAt.value(code)});
    }
    return 0;
}

} // namespace reports::use
