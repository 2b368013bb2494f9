#include "reports/common/ReportRun.h"

#include "core/LibSession.h"


namespace reports {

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
