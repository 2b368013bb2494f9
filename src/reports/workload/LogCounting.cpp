/*
 * Builds the two SELECT statements over LOG_DETL in the shared g_strSQL and runs them through one
 * helper, which reports a failure and turns it into -1. The panel conditions arrive as finished
 * text that begins with AND and names the alias a, so both statements keep that alias and have a
 * WHERE clause before the text is appended.
 */
#include "reports/workload/LogCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

namespace reports::workload {

namespace {

QString dateRange(const QString &from, const QString &to)
{
    return u" AND a.LOG_DATE >= "_s + LIB_Quote(from) + u" AND a.LOG_DATE <= "_s + LIB_Quote(to);
}

// Runs whatever g_strSQL holds at that moment, so the statement must be complete before the call.
int select(QueryResult &result)
{
    if (LIB_DB_Select(g_strSQL, result) >= 0)
        return 0;
    LIB_ShowError();
    return -1;
}

} // namespace

int searchLog(const LogSearchConditions &c, int limit, QueryResult &entries)
{
    g_strSQL = u"SELECT a.LOG_DATE || ' ' || a.LOG_TIME, b.LOG_NAME, a.LOG_TYPE, a.WKR_NO, a.COMPUTER,"
               u" a.LOCATION_NAME, a.MARC_REC_NO, a.PROP_NO, a.CERT_ID, a.DATA1, a.DATA2, a.DATA3"
               u" FROM LOG_DETL a, LOG_TYPE b WHERE a.LOG_TYPE = b.LOG_TYPE"_s
        + dateRange(c.from, c.to) + c.panel;
    const QString marc = c.marcNo.trimmed();
    // A number of any other length adds no condition, as if the field were blank.
    if (marc.size() == 10)
        g_strSQL += u" AND a.MARC_REC_NO = "_s + LIB_Quote(marc);
    if (!c.propNo.trimmed().isEmpty())
        g_strSQL += u" AND a.PROP_NO = "_s + LIB_Quote(c.propNo.trimmed());
    if (!c.certId.trimmed().isEmpty())
        g_strSQL += u" AND a.CERT_ID = "_s + LIB_Quote(c.certId.trimmed());
    // Index 0 stands for DATA1, so i = 2 filters a.DATA3.
    for (size_t i = 0; i < c.data.size(); ++i) {
        if (!c.data[i].trimmed().isEmpty())
            g_strSQL += u" AND a.DATA%1 = "_s.arg(i + 1) + LIB_Quote(c.data[i].trimmed());
    }
    g_strSQL += u" ORDER BY a.LOG_DATE, a.LOG_TIME"_s;
    if (limit > 0)
        g_strSQL += u" LIMIT "_s + QString::number(limit);
    return select(entries);
}

// WHERE 1 = 1 lets the date range and the panel text, which begin with AND, follow directly.
int countLogEntries(const QString &from, const QString &to, const QString &panel, QueryResult &counts)
{
    // The entries are counted before they meet the names: one name per log type.
    g_strSQL = u"SELECT c.LOG_TYPE, b.LOG_NAME, c.WKR_NO, c.N FROM (SELECT a.LOG_TYPE, a.WKR_NO, COUNT(*) AS N"
               u" FROM LOG_DETL a WHERE 1 = 1"_s
        + dateRange(from, to) + panel
        + u" GROUP BY a.LOG_TYPE, a.WKR_NO) c, LOG_TYPE b WHERE c.LOG_TYPE = b.LOG_TYPE ORDER BY c.LOG_TYPE"_s;
    return select(counts);
}

} // namespace reports::workload
