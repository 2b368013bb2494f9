/*
 * Decides whether a worker may work and fills the global state of the current worker on the way.
 * The lock-out is asked first, then the worker record is read, the attempt counted, the password
 * compared and the count cleared; the workstation's location and the module rights follow. Each
 * step returns -1 on failure, and the worker counts as logged in only after the last one. Globals
 * set by earlier steps keep their new values after a refusal, so LIB_LoggedInWorkerNo, not
 * g_strWorkerNo, tells whether a login succeeded.
 */
#include "core/LibLogin.h"

#include "core/LibError.h"
#include "core/LibLockout.h"
#include "core/LibLog.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"
#include "core/LibWorkstation.h"

#include <QCoreApplication>

namespace {

QString &loggedInWorker()
{
    static QString worker;
    return worker;
}

LoginWorkstationSource &workstationSource()
{
    static LoginWorkstationSource source;
    return source;
}

LoginWorkstation thisWorkstation()
{
    if (workstationSource())
        return workstationSource()();
    return {LIB_GetCommandArgs().value(1), LIB_GetComputerName(), LIB_GetClientName()};
}

void writeFailureLog()
{
    // its failure is not looked at
    LIB_WriteSysLog(QStringLiteral("60042"), QString(), QString(), QString(),
                    QCoreApplication::applicationName(), QStringLiteral("密码输入错误,登录失败"), QString());
}

// A wrong password: counted, logged and told; always refuses.
qint16 refuseWrongPassword(LoginLockout &lockout)
{
    switch (lockout.countFailure()) {
    // The failed statement has already been shown by the lock-out, so no second message and no log
    // record follow.
    case LoginLockout::Failure::Reported:
        break;
    case LoginLockout::Failure::NotCounted:
        LIB_MsgBox(QStringLiteral("ECM502"));
        break;
    case LoginLockout::Failure::Counted:
        writeFailureLog();
        LIB_MsgBox(QStringLiteral("ECM502"));
        break;
    case LoginLockout::Failure::LockedOut:
        writeFailureLog();
        LIB_MsgBox(lockout.lockedOutMessage());
        break;
    }
    return -1;
}

// The location bound to this workstation for the worker; false when there is none (and the
// worker is not "ROOT") or the query failed, both already told.
bool bindWorkstation(const QString &workerNo)
{
    QueryResult rows;
    g_strSQL = QStringLiteral(" SELECT loca_comp_lst.comp_name, loca_comp_lst.location FROM USER_COMP_LST,LOCA_COMP_LST ")
        + QStringLiteral(" WHERE user_comp_lst.wkr_no=") + LIB_Quote(workerNo)
        + QStringLiteral(" AND user_comp_lst.comp_name=loca_comp_lst.comp_name");
    if (LIB_DB_Select(g_strSQL, rows) != 0) {
        LIB_ShowError();
        return false;
    }
    int match = -1;
    // Columns count from 0 but records from row 2: three records are rows 2 to 4. The name from
    // the table is upper-cased because g_strComputerName already is.
    for (int row = 2; row < rows.recordCount() + 2 && match < 0; ++row) {
        if (rows.text(0, row).toUpper() == g_strComputerName)
            match = row;
    }
    const bool root = workerNo == u"ROOT";
    if (match < 0 && !root) {
        LIB_MsgBox(QStringLiteral("ECM503"));
        return false;
    }
    // ROOT may come here without a match and then gets 99999, as it does when the matching row has
    // an empty location.
    g_strWorkerLocation = match < 0 ? QString() : rows.text(1, match);
    if (g_strWorkerLocation.isEmpty() && root)
        g_strWorkerLocation = QStringLiteral("99999");
    return true;
}

} // namespace

qint16 LIB_UserLogin(const QString &workerNo, const QString &password, LoginSource source)
{
    LoginLockout lockout(workerNo);

    // Cleared before the first check, so that no early return leaves the previous worker as logged
    // in.
    loggedInWorker().clear();
    g_strWorkerNo = workerNo;
    const LoginWorkstation workstation = thisWorkstation();
    g_nTerminalMode = workstation.firstCommandWord == u"-t" ? 1 : 0;
    // Set before any password is tested, because the failure record in the business log and the
    // location binding both use it.
    g_strComputerName = (g_nTerminalMode == 1 ? workstation.clientName.trimmed() : workstation.computerName)
                            .toUpper();

    if (!lockout.admit())
        return -1;

    WorkerRecord record;
    // Comes before countAttempt, so a number without a worker record adds no row to login_log.
    if (LIB_ReadWorkerRecord(workerNo, record) != WorkerLookup::Found)
        return -1;
    if (!lockout.countAttempt())
        return -1;

    if (!LIB_PasswordMatches(password, record.password, source))
        return refuseWrongPassword(lockout);
    // The count goes as soon as the password is right, even if the location binding or the rights
    // query then refuses the login.
    if (!lockout.clear())
        return -1;
    g_strWorkerPassword = record.password;

    if (!bindWorkstation(workerNo))
        return -1;

    g_strSQL = QStringLiteral("SELECT user_auth_lst.modu_code") + QStringLiteral(" FROM user_auth_lst")
        + QStringLiteral(" WHERE user_auth_lst.wkr_no = ") + LIB_Quote(g_strWorkerNo);
    if (LIB_DB_Select(g_strSQL, g_arrUserRights) != 0) {
        LIB_ShowError();
        return -1;
    }
    loggedInWorker() = workerNo;
    return 0;
}

QString LIB_LoggedInWorkerNo()
{
    return loggedInWorker();
}

void LIB_SetLoginWorkstationSource(LoginWorkstationSource source)
{
    workstationSource() = std::move(source);
}
