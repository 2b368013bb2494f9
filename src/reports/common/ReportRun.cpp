/*
 * Wraps the database calls of a run so that a failure is shown to the user at once and the caller
 * only has to stop on false. The statement passes through g_strSQL, so that global holds the
 * latest one run through these helpers. RunTransaction ties a transaction to a scope, and the
 * in-date correction combines a select, an update and log entries.
 */
#include "reports/common/ReportRun.h"

#include "core/LibError.h"
#include "core/LibLog.h"
#include "core/LibMarcSelect.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/QueryResult.h"

using namespace Qt::StringLiterals;

namespace reports {

bool selectReported(const QString &sql, QueryResult &result)
{
    g_strSQL = sql;
    // The return code stays in g_nRetCode for code that reads it later; executeReported leaves
    // that global as it was.
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, result));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return false;
    }
    return true;
}

bool selectMarcReported(const QString &sql, QueryResult &result)
{
    g_strSQL = sql;
    g_nRetCode = qint16(LIB_DB_SelectMarc(g_strSQL, result));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return false;
    }
    return true;
}

bool executeReported(const QString &sql)
{
    g_strSQL = sql;
    if (LIB_DB_Execute(g_strSQL) < 0) {
        LIB_ShowError();
        return false;
    }
    return true;
}

bool onPostgres()
{
    return g_oraDatabase->engine() == platform::db::Engine::Postgres;
}

bool analyseWorkTable(const QString &table)
{
    // On another engine this succeeds without running anything, so callers need no check of their
    // own.
    return !onPostgres() || executeReported(u"ANALYZE "_s + table);
}

RunTransaction::RunTransaction()
{
    LIB_DB_BeginTrans();
}

RunTransaction::~RunTransaction()
{
    // Runs on an early return or an exception too; after commit() m_open is false and nothing is
    // rolled back.
    if (m_open)
        LIB_DB_Rollback();
}

void RunTransaction::commit()
{
    LIB_DB_CommitTrans();
    m_open = false;
}

namespace {

QString differingInDates()
{
    // Shared by the select and the update so that both pick the same copies. A null date on either
    // side makes <> not true, so such copies are not picked.
    return u"from indi_acct C,item D where C.prop_no=D.prop_no and C.in_date<>D.in_date"_s;
}

} // namespace

bool selectItemInDatesToCorrect(QueryResult &changed)
{
    return selectReported(u"select C.prop_no, D.in_date, C.in_date "_s + differingInDates() + u" order by C.prop_no"_s,
                          changed);
}

int correctItemInDates()
{
    // The copies about to change, logged once the change is made with the date each had.
    QueryResult changed;
    // Must come before the update, after which the dates no longer differ and the old ones are
    // gone.
    if (!selectItemInDatesToCorrect(changed))
        return -1;
    if (changed.recordCount() == 0)
        return 0;
    // Without the outer condition, a copy that has no accession record would get a null in-date
    // from the subquery.
    if (!executeReported(u"update item A set in_date=(select in_date from indi_acct B where A.prop_no=B.prop_no) "
                         u"where prop_no in (select C.prop_no "_s
                         + differingInDates() + u")"_s))
        return -1;
    // Records start at row 2 of a QueryResult: three records lie in rows 2, 3 and 4.
    for (int r = 2; r < changed.recordCount() + 2; ++r) {
        if (LIB_WriteLogFile(u"correctItemInDates"_s, u"item.in_date "_s + changed.text(0, r) + u": "_s
                                                          + changed.text(1, r) + u" -> "_s + changed.text(2, r))
            < 0) {
            LIB_ShowError(); // the dates are corrected all the same
            break;
        }
    }
    return 0;
}

} // namespace reports
