#include "reports/common/ReportRun.h"

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"

namespace reports {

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

} // namespace reports
