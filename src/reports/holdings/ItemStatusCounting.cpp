#include "reports/holdings/ItemStatusCounting.h"

#include "core/LibError.h"
#include "core/LibMoney.h"
#include "core/LibQuery.h"
#include "platform/grid/VbFormat.h"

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

QString priceSumText(double sum)
{
    return platform::vbStr(LIB_RoundMoney(sum));
}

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
    // One pass over the copies: the statuses come in code order as the server sorts them
    // (with the copies without a location, so that a status only they have keeps its
    // column), the locations are those of the groups that have one.
    QueryResult cells;
    if (!select(u" SELECT   book_stat_code,dis_location,count(prop_no),count(price),sum(price)  FROM     indi_acct "_s
                    + whereOf(c, {}) + u" GROUP BY book_stat_code,dis_location ORDER BY book_stat_code,dis_location"_s,
                cells))
        return Outcome::Failed;
    StatusTable result;
    for (int r = 2; r < cells.recordCount() + 2; ++r) {
        const QString status = cells.text(0, r);
        if (result.statuses.isEmpty() || result.statuses.constLast() != status)
            result.statuses << status;
        // An empty location is no location, as the original server holds it.
        const QString location = cells.text(1, r).trimmed();
        if (!location.isEmpty() && !result.locations.contains(location))
            result.locations << location;
    }
    if (result.statuses.isEmpty() || result.locations.isEmpty())
        return Outcome::Empty;
    result.locations.sort();
    result.cells = QList<QStringList>(result.locations.size(), QStringList(result.statuses.size(), QString()));
    for (int r = 2; r < cells.recordCount() + 2; ++r) {
        const qsizetype row = result.locations.indexOf(cells.text(1, r).trimmed());
        const qsizetype col = result.statuses.indexOf(cells.text(0, r));
        // Nothing after the "/" when no copy of the cell has a price.
        if (row >= 0 && col >= 0)
            result.cells[row][col] = cells.text(2, r) + u'/'
                + (cells.number(3, r) == 0 ? QString() : priceSumText(cells.number(4, r)));
    }
    table = std::move(result);
    return Outcome::Counted;
}

} // namespace reports::holdings
