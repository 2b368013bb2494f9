#include "reports/holdings/ItemStatusCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

namespace reports::holdings {

namespace {

// " WHERE ..." with the date bounds, and further terms joined by AND.
QString whereOf(const StatusConditions &c, QStringList terms)
{
    if (c.limitDates)
        terms.prepend(u"in_date >= "_s + LIB_Quote(c.dateFrom) + u" AND in_date <= "_s + LIB_Quote(c.dateTo));
    return terms.isEmpty() ? QString() : u" WHERE "_s + terms.join(u" AND "_s);
}

bool select(const QString &sql, QueryResult &result)
{
    g_strSQL = sql;
    if (LIB_DB_Select(g_strSQL, result) >= 0)
        return true;
    LIB_ShowError();
    return false;
}

} // namespace

Outcome countByStatus(const StatusConditions &c, QList<StatusColumn> &columns)
{
    QStringList terms;
    if (!c.locationCode.isEmpty())
        terms << u"dis_location = "_s + LIB_Quote(c.locationCode);
    QueryResult rows;
    if (!select(u" SELECT   book_stat_code,count(prop_no),sum(price)  FROM     indi_acct "_s + whereOf(c, terms)
                    + u" GROUP BY book_stat_code ORDER BY book_stat_code"_s,
                rows))
        return Outcome::Failed;
    QList<StatusColumn> result;
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        result.append({rows.text(0, r), rows.number(1, r), rows.number(2, r)});
    columns = std::move(result);
    return columns.isEmpty() ? Outcome::Empty : Outcome::Counted;
}

Outcome countStatusByLocation(const StatusConditions &c, StatusTable &table)
{
    QueryResult statuses;
    QueryResult locations;
    QueryResult cells;
    if (!select(u" SELECT distinct book_stat_code  FROM     indi_acct "_s + whereOf(c, {})
                    + u" ORDER BY book_stat_code "_s,
                statuses)
        || !select(u" SELECT distinct dis_location  FROM     indi_acct "_s
                       + whereOf(c, {u"dis_location is not null "_s}) + u" ORDER BY dis_location "_s,
                   locations)
        || !select(u" SELECT   dis_location,book_stat_code,count(prop_no) || '/' || sum(price)  FROM     indi_acct "_s
                       + whereOf(c, {}) + u" GROUP BY dis_location,book_stat_code ORDER BY dis_location,book_stat_code"_s,
                   cells))
        return Outcome::Failed;
    if (statuses.recordCount() == 0 || locations.recordCount() == 0)
        return Outcome::Empty;
    StatusTable result;
    for (int r = 2; r < statuses.recordCount() + 2; ++r)
        result.statuses << statuses.text(0, r);
    for (int r = 2; r < locations.recordCount() + 2; ++r)
        result.locations << locations.text(0, r).trimmed();
    result.cells = QList<QStringList>(result.locations.size(), QStringList(result.statuses.size(), QString()));
    for (int r = 2; r < cells.recordCount() + 2; ++r) {
        const qsizetype row = result.locations.indexOf(cells.text(0, r).trimmed());
        const qsizetype col = result.statuses.indexOf(cells.text(1, r));
        if (row >= 0 && col >= 0)
            result.cells[row][col] = cells.text(2, r);
    }
    table = std::move(result);
    return Outcome::Counted;
}

} // namespace reports::holdings
