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
    // One pass over the copies: the statuses come in code order as the server sorts them.
    QueryResult cells;
    if (!select(u" SELECT   book_stat_code,dis_location,count(prop_no),count(price),sum(price)  FROM     indi_acct "_s
                    + whereOf(c, {}) + u" GROUP BY book_stat_code,dis_location ORDER BY book_stat_code,dis_location"_s,
                cells))
        return Outcome::Failed;
    // An empty location is no location, as the original server holds it, so that the groups
    // of NULL, '' and blanks make one row.
    const auto locationAt = [&cells](int r) { return cells.text(1, r).trimmed(); };
    StatusTable result;
    QStringList coded;
    bool uncoded = false;
    for (int r = 2; r < cells.recordCount() + 2; ++r) {
        const QString status = cells.text(0, r);
        if (result.statuses.isEmpty() || result.statuses.constLast() != status)
            result.statuses << status;
        const QString location = locationAt(r);
        if (location.isEmpty())
            uncoded = true;
        else if (!coded.contains(location))
            coded << location;
    }
    if (result.statuses.isEmpty())
        return Outcome::Empty;
    coded.sort();
    // The copies without a location stand after every location, as in the other location
    // statistics.
    result.locations = coded;
    if (uncoded)
        result.locations << QString();
    struct Sums
    {
        double copies = 0;
        double priced = 0;
        double price = 0;
    };
    QList<QList<Sums>> sums(result.locations.size(), QList<Sums>(result.statuses.size()));
    for (int r = 2; r < cells.recordCount() + 2; ++r) {
        Sums &cell = sums[result.locations.indexOf(locationAt(r))][result.statuses.indexOf(cells.text(0, r))];
        cell.copies += cells.number(2, r);
        cell.priced += cells.number(3, r);
        cell.price += cells.number(4, r);
    }
    result.cells = QList<QStringList>(result.locations.size(), QStringList(result.statuses.size(), QString()));
    for (qsizetype row = 0; row < result.locations.size(); ++row) {
        for (qsizetype col = 0; col < result.statuses.size(); ++col) {
            const Sums &cell = sums[row][col];
            // Nothing after the "/" when no copy of the cell has a price.
            if (cell.copies != 0)
                result.cells[row][col] = QString::number(qint64(cell.copies)) + u'/'
                    + (cell.priced == 0 ? QString() : priceSumText(cell.price));
        }
    }
    table = std::move(result);
    return Outcome::Counted;
}

} // namespace reports::holdings
