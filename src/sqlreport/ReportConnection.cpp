#include "sqlreport/ReportConnection.h"

#include "core/LibConfig.h"

std::unique_ptr<platform::db::Database> OpenReportConnection(QString *errorText)
{
    const bool ownAccount = !g_strReportDbUser.isEmpty();
    return platform::db::Database::openReadOnly(g_strDbName, ownAccount ? g_strReportDbUser : g_strDbUser,
                                                ownAccount ? g_strReportDbPassword : g_strDbPassword, g_arrPaths[0],
                                                ReportStatementTimeoutMs, errorText);
}
