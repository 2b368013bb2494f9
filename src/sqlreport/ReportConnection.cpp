/*
 * Opens the read-only connection for reports and, on PostgreSQL, hands it out only after one query
 * has checked the rights of its role. The check compares that role with the one of the program's
 * own session, so it needs the name of the latter first. Anything that keeps the check from giving
 * a clear answer counts as a refusal. ResetReportSession is meant to follow each run on the
 * connection.
 */
#include "sqlreport/ReportConnection.h"

#include "core/LibConfig.h"
#include "core/LibSession.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::Engine;

namespace {

// Makes an SQL string literal by doubling the quotes inside: o'neil becomes 'o''neil'.
QString quoted(const QString &text)
{
    return u"'"_s + QString(text).replace(u"'"_s, u"''"_s) + u"'"_s;
}

// The role of the program's own session, or empty when it cannot be read.
QString programRole()
{
    // Without a program session there is nothing to ask, so the configured user name stands in for
    // the role.
    if (!g_oraDatabase)
        return g_strDbUser;
    const auto role = g_oraDatabase->createDynaset(u"select current_user"_s);
    return role && role->recordCount() == 1 ? role->at(0, 0).toString() : QString();
}

// Empty when the connection's role may run the report builder; otherwise why not.
QString refusedRole(Database &report)
{
    const QString program = programRole();
    if (program.isEmpty())
        return u"无法确定程序的数据库账号，报表生成器不能使用"_s;
    // The query gives 1 as soon as one condition holds, otherwise 0. The adjacent literals form
    // one string before arg runs, so both places of %1 receive the program's role. The USAGE tests
    // also find rights that the role inherits through membership.
    const QString statement =
        u"select case when r.rolsuper or current_user = %1 or pg_has_role(current_user, %1, 'USAGE')"
        " or pg_has_role(current_user, 'pg_signal_backend', 'USAGE')"
        " or pg_has_role(current_user, 'pg_read_server_files', 'USAGE')"
        " or pg_has_role(current_user, 'pg_execute_server_program', 'USAGE')"
        " or has_function_privilege('pg_reload_conf()', 'EXECUTE')"
        // workstations share the report account: one session of it could end the others
        " or has_function_privilege('pg_terminate_backend(integer, bigint)', 'EXECUTE')"
        " or has_function_privilege('pg_cancel_backend(integer)', 'EXECUTE')"
        " or has_function_privilege('pg_read_file(text)', 'EXECUTE') then 1 else 0 end"
        " from pg_roles r where r.rolname = current_user"_s.arg(quoted(program));
    report.beginTrans();
    const auto checked = report.createDynaset(statement);
    // Read before the rollback, while the text still belongs to the query.
    const QString error = report.lastServerErrText();
    report.rollback();
    // A failed query or a row count other than one refuses the account, with the server's own
    // message where there is one.
    if (!checked || checked->recordCount() != 1)
        return error.isEmpty() ? u"无法读取报表账号的权限"_s : error;
    if (checked->at(0, 0).toInt() != 0)
        return u"报表生成器须以只读的报表账号连接数据库：请在 ravlen.ini 中设置 REPORT_UID 和 REPORT_PWD"
               "（该账号不能是超级用户、程序本身的账号或其成员，也不能结束或取消其他会话）"_s;
    return QString();
}

} // namespace

std::unique_ptr<Database> OpenReportConnection(QString *errorText)
{
    // One flag picks both the name and the password, so the two come from the same account even
    // when the report password is empty.
    const bool ownAccount = !g_strReportDbUser.isEmpty();
    auto report = Database::openReadOnly(g_strDbName, ownAccount ? g_strReportDbUser : g_strDbUser,
                                         ownAccount ? g_strReportDbPassword : g_strDbPassword, g_arrPaths[0],
                                         ReportStatementTimeoutMs, errorText);
    // A failed opening has already been given errorText, and the role check uses PostgreSQL's
    // catalogue and functions, so both cases return here.
    if (!report || report->engine() != Engine::Postgres)
        return report;
    const QString refused = refusedRole(*report);
    if (refused.isEmpty())
        return report;
    if (errorText)
        *errorText = refused;
    // The refused connection is released with the local pointer; the caller gets the reason and no
    // connection.
    return nullptr;
}

void ResetReportSession(Database &database)
{
    // Advisory locks taken at session level outlast a rollback, so ending the transaction does not
    // release them.
    if (database.engine() == Engine::Postgres && database.isConnected())
        database.executeSql(u"select pg_advisory_unlock_all()"_s);
}
