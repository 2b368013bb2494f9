/*
 * Helpers behind the order countings: selectColumn runs its statement through selectRows, which
 * leaves the text in the shared g_strSQL and shows a failure itself, so callers only need to stop.
 */
#include "reports/orders/OrderQuery.h"

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "platform/grid/VbFormat.h"

namespace reports::orders {

bool selectRows(const QString &sql, QueryResult &result)
{
    g_strSQL = sql;
    if (LIB_DB_Select(g_strSQL, result) < 0) {
        LIB_ShowError();
        return false;
    }
    return true;
}

std::optional<QStringList> selectColumn(const QString &sql)
{
    QueryResult result;
    if (!selectRows(sql, result))
        return std::nullopt;
    QStringList texts;
    // recordCount leaves out the two leading rows, so 3 records are read at rows 2 to 4.
    for (int r = kFirstRecord; r < result.recordCount() + kFirstRecord; ++r)
        texts << result.text(0, r);
    return texts;
}

qint64 wholeNumber(const QueryResult &result, int field, int row)
{
    return qint64(result.number(field, row));
}

QString money(double value)
{
    return platform::vbFormatNumber(value, u"0.00");
}

QStringList emptyRow(int cells)
{
    QStringList row;
    for (int c = 0; c < cells; ++c)
        row << QString();
    return row;
}

} // namespace reports::orders
