#include "reports/common/ReportRun.h"

#include "core/LibError.h"
#include "core/LibLog.h"
#include "core/LibMarcSelect.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/QueryResult.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// The most changed copies that the in-date correction names in the log.
constexpr int LoggedInDateChanges = 200;

} // namespace

bool selectReported(const QString &sql, QueryResult &result)
{
    g_strSQL = sql;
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

bool analyseWorkTable(const QString &table)
{
    return g_oraDatabase->engine() != platform::db::Engine::Postgres || executeReported(u"ANALYZE "_s + table);
}

RunTransaction::RunTransaction()
{
    LIB_DB_BeginTrans();
}

RunTransaction::~RunTransaction()
{
    if (m_open)
        LIB_DB_Rollback();
}

void RunTransaction::commit()
{
    LIB_DB_CommitTrans();
    m_open = false;
}

int correctItemInDates()
{
    // The copies it changes, for the log: the correction writes circulation data unasked.
    QueryResult differing;
    if (!selectReported(u"select C.prop_no,D.in_date,C.in_date from indi_acct C,item D where C.prop_no=D.prop_no "
                        u"and C.in_date<>D.in_date order by C.prop_no"_s,
                        differing))
        return -1;
    const int changed = differing.recordCount();
    if (changed == 0)
        return 0;
    if (!executeReported(u"update item A set in_date=(select in_date from indi_acct B where A.prop_no=B.prop_no) "
                         u"where prop_no in (select C.prop_no from indi_acct C,item D where C.prop_no=D.prop_no "
                         u"and C.in_date<>D.in_date)"_s))
        return -1;
    QStringList copies;
    for (int r = 2; r < std::min(changed, LoggedInDateChanges) + 2; ++r)
        copies << differing.text(0, r) + u' ' + differing.text(1, r) + u"->"_s + differing.text(2, r);
    if (changed > LoggedInDateChanges)
        copies << u"..."_s;
    LIB_WriteLogFile(u"correctItemInDates"_s,
                     u"复本入藏日期按财产登记更正%1册：%2"_s.arg(changed).arg(copies.join(u", "_s)));
    return 0;
}

} // namespace reports
