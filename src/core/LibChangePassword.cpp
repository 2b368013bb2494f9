#include "core/LibChangePassword.h"

#include "core/LibCredentials.h"
#include "core/LibError.h"
#include "core/LibLogin.h"
#include "core/LibLostConnection.h"
#include "core/LibMessage.h"
#include "core/LibOraParams.h"
#include "core/LibPasswordRule.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/RuntimeError.h"

#include <stdexcept>

namespace {

const QString PasswordParameter = QStringLiteral("NEWPASSWORD");

QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

// The statement carries the password as a bound value only, so that neither g_strSQL nor
// the log lines of a failure ever hold it.
bool storePassword(const QString &workerNo, const QString &value)
{
    g_strSQL = QStringLiteral(" UPDATE lib_worker SET password=:") + PasswordParameter
        + QStringLiteral(" WHERE wkr_no=") + LIB_Quote(workerNo);
    if (LIB_ORA_BindParam(PasswordParameter, value, platform::db::ParamInput) != 0)
        return false;
    LIB_DB_BeginTrans();
    const bool stored = LIB_DB_Execute(g_strSQL) == 0;
    LIB_ORA_ParamRemove(PasswordParameter);
    if (!stored) {
        LIB_DB_Rollback();
        return false;
    }
    return LIB_DB_CommitTrans() == 0;
}

} // namespace

bool LIB_ChangePassword(const QString &workerNo, const QString &newPassword,
                        const QString &confirmation)
{
    // The password is tested as it will be stored: blanks that are cut off cannot count
    // towards the rule.
    const QString password = trimBlanks(newPassword);
    if (!LIB_CheckPasswordRule(password)) {
        LIB_MsgBox(QStringLiteral("E密码") + LIB_PasswordRuleText());
        return false;
    }
    if (confirmation != newPassword) {
        LIB_MsgBox(QStringLiteral("ECM510"));
        return false;
    }
    const QString worker = trimBlanks(workerNo).toUpper();
    if (worker.isEmpty() || worker != trimBlanks(LIB_LoggedInWorkerNo()).toUpper()) {
        LIB_MsgBox(QStringLiteral("E只能修改刚登录的工号的口令！"));
        return false;
    }

    QString value;
    try {
        value = LIB_StoredPasswordValue(password);
    } catch (const std::overflow_error &error) {
        platform::setRuntimeError(platform::RuntimeErrorOverflow, QString::fromLatin1(error.what()));
        LIB_ShowError();
        return false;
    }
    if (!storePassword(worker, value)) {
        // After the session ended, the reconnection offer alone would leave the worker
        // guessing whether the new password holds.
        const bool lost = LIB_ErrorLostConnection();
        LIB_ShowError();
        if (lost)
            LIB_MsgBox(QStringLiteral("E登录口令没有修改！"));
        return false;
    }
    LIB_MsgBox(QStringLiteral("I成功修改登录口令！"));
    return true;
}
