/*
 * Measures how many days returned loans lasted, per reader type, with grouped queries over the
 * lending history. countDocCycle fetches the longest, shortest and average period of each type and
 * then the overall figures. countLendCycle fetches the number of loans per type and length and
 * sorts them into intervals. Both place a row by the position of its type code in
 * g_arrRedrTypeStat, which must be loaded beforehand, and skip codes it does not hold.
 */
#include "reports/use/LendCycleCounting.h"

#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

// Only the first ten characters, the day, are compared, so the time of day has no effect. Both end
// days count: lent on 2024-03-01 and returned the same day is 1, returned on 2024-03-05 is 5.
const QString kDays = u"to_date(substr(lend_hist.ret_date,1,10),'yyyy-mm-dd')"
                      u" - to_date(substr(lend_hist.lend_date,1,10),'yyyy-mm-dd') + 1"_s;

// The text is appended directly to a WHERE clause. The period is tested on the lending date, so a
// loan made within it counts even if it was returned after its end.
QString loanConditions(const LendCycleConditions &c)
{
    return locationCondition(u"lend_hist.location_f"_s, c.location)
        + periodRange(u"lend_hist.lend_date"_s, c.period);
}

// The position of each reader-type code in g_arrRedrTypeStat, from 0.
QHash<QString, int> typePositions()
{
    QHash<QString, int> positions;
    // Records start at row 2, so three records in rows 2 to 4 get positions 0 to 2. Codes are
    // trimmed here and at each lookup, so padding cannot prevent a match; of a repeated code the
    // last position wins.
    for (int r = 2; r < g_arrRedrTypeStat.recordCount() + 2; ++r)
        positions.insert(g_arrRedrTypeStat.text(0, r).trimmed(), r - 2);
    return positions;
}

int typeCount()
{
    return g_arrRedrTypeStat.hasGrid() ? g_arrRedrTypeStat.recordCount() : 0;
}

// Leaves the statement in g_strSQL and shows the error itself, so callers only pass the -1 on.
int select(const QString &sql, QueryResult &rows)
{
    g_strSQL = sql;
    if (LIB_DB_Select(sql, rows) < 0) {
        LIB_ShowError();
        return -1;
    }
    return 0;
}

} // namespace

int countDocCycle(const LendCycleConditions &conditions, DocCycleResult &result)
{
    result = {};
    result.types.resize(typeCount());
    QueryResult rows;
    if (select(u"SELECT reader.redr_type_code, MAX("_s + kDays + u") AS MAXCOL, MIN("_s + kDays
                   + u") AS MINCOL, AVG(("_s + kDays + u") * 1.0) AS AVGCOL"
                     u" FROM lend_hist, reader, reader_type"
                     u" WHERE lend_hist.cert_id_f = reader.cert_id"
                     u" AND reader.redr_type_code = reader_type.redr_type_code"
                     u" AND lend_hist.ret_date IS NOT NULL"_s
                   + loanConditions(conditions) + u" GROUP BY reader.redr_type_code"_s,
               rows) < 0)
        return -1;
    const QHash<QString, int> positions = typePositions();
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        const auto found = positions.constFind(rows.text(0, r).trimmed());
        if (found == positions.constEnd())
            continue;
        CycleFigures &f = result.types[*found];
        f.maxDays = rows.text(1, r).toInt();
        f.minDays = rows.text(2, r).toInt();
        f.averageDays = rows.text(3, r).toDouble();
        f.hasLoans = true;
    }
    // The overall minimum over the types with loans: no loan lasts 0 days.
    for (const CycleFigures &f : std::as_const(result.types)) {
        if (!f.hasLoans)
            continue;
        result.overall.maxDays = std::max(result.overall.maxDays, f.maxDays);
        result.overall.minDays = result.overall.hasLoans ? std::min(result.overall.minDays, f.minDays) : f.minDays;
        result.overall.hasLoans = true;
    }
    // The overall average needs its own query, as the mean of the type averages would ignore their
    // loan numbers: one loan of 10 days and nine of 20 average 19, not 15. Without the reader
    // tables it also takes in loans whose reader or type is missing, which the maximum and minimum
    // leave out. If it fails, the per-type figures are already filled although -1 is returned.
    if (select(u"SELECT AVG(("_s + kDays + u") * 1.0) AS AVGCOL FROM lend_hist"
                                               u" WHERE lend_hist.ret_date IS NOT NULL"_s
                   + loanConditions(conditions),
               rows) < 0)
        return -1;
    if (rows.recordCount() > 0)
        result.overall.averageDays = rows.text(0, 2).toDouble();
    return 0;
}

int LendCycleResult::total(int interval) const
{
    int sum = 0;
    for (int n : counts.at(interval))
        sum += n;
    return sum;
}

int countLendCycle(const LendCycleConditions &conditions, const Intervals &intervals, LendCycleResult &result)
{
    result = {};
    const int types = typeCount();
    // Each interval starts with a zero for every type, so combinations without loans need no row
    // from the query.
    for (int i = 0; i < intervals.count(); ++i)
        result.counts.append(QList<int>(types, 0));
    QString sql = u"SELECT reader.redr_type_code, "_s + kDays + u" AS COL1, COUNT(*)"
                  u" FROM lend_hist, reader, reader_type"_s;
    if (!conditions.docTypeCode.isEmpty())
        sql += u", item, marc"_s;
    sql += u" WHERE lend_hist.cert_id_f = reader.cert_id"
           u" AND reader.redr_type_code = reader_type.redr_type_code"
           u" AND lend_hist.ret_date IS NOT NULL"_s;
    if (!conditions.docTypeCode.isEmpty())
        sql += u" AND lend_hist.prop_no_f = item.prop_no AND item.marc_rec_no = marc.marc_rec_no"
               u" AND marc.doc_type_code = "_s + LIB_Quote(conditions.docTypeCode);
    sql += loanConditions(conditions) + u" GROUP BY reader.redr_type_code, "_s + kDays;
    QueryResult rows;
    if (select(sql, rows) < 0)
        return -1;
    const QHash<QString, int> positions = typePositions();
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        const auto found = positions.constFind(rows.text(0, r).trimmed());
        // Without intervals counts is empty, and indexing it below would be out of range.
        if (found == positions.constEnd() || intervals.count() == 0)
            continue;
        // The query gives one row per type and exact length, so several rows can meet in one
        // interval and must be added. With a first cut at 7, 4 loans of 3 days and 6 of 5 days
        // make 10 in interval 0.
        result.counts[intervals.intervalOf(rows.text(1, r).toInt())][*found] += rows.text(2, r).toInt();
    }
    return 0;
}

} // namespace reports::use
