#include "core/LibLockout.h"

#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibLoginParams.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "platform/RuntimeError.h"

#include <QDateTime>

namespace {

constexpr int TypeMismatch = 13;

int execute(const QString &sql)
{
    g_strSQL = sql;
    if (LIB_DB_Execute(g_strSQL) != 0) {
        LIB_ShowError();
        return -1;
    }
    return 0;
}

} // namespace

LoginLockout::LoginLockout(const QString &workerNo)
    : m_quotedWorker(LIB_Quote(workerNo))
    , m_minutes(LIB_GetSysParaShort(70))
    , m_limit(LIB_GetSysParaShort(71))
{
}

bool LoginLockout::admit()
{
    m_hasRow = false;
    m_count = 0;
    return !isOn() || judgeLock();
}

bool LoginLockout::judgeLock()
{
    // Without its row the lock-out cannot be judged: the attempt is refused, not let through.
    QueryResult rows;
    g_strSQL = QStringLiteral("SELECT error_count, to_char(limit_login_time,'yyyy-mm-dd hh24:mi:ss') FROM login_log WHERE wkr_no=")
        + m_quotedWorker;
    if (LIB_DB_Select(g_strSQL, rows) != 0) {
        LIB_ShowError();
        return false;
    }
    if (rows.recordCount() < 1)
        return true;
    m_hasRow = true;
    m_count = int(rows.number(0, 2));

    const QString lockedAt = rows.text(1, 2).trimmed();
    if (lockedAt.isEmpty())
        return true;
    // Calendar arithmetic on the server's wall-clock time: no time zone of this workstation
    // may shift it.
    const QDateTime locked = QDateTime::fromString(lockedAt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!locked.isValid()) {
        platform::setRuntimeError(TypeMismatch, QStringLiteral("Type mismatch: ") + lockedAt);
        LIB_ShowError();
        return false;
    }
    const QString unlock = QDateTime(locked.date(), locked.time(), Qt::UTC)
                               .addSecs(qint64(m_minutes) * 60)
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString now = LIB_GetSysVar(9).toString();
    if (now.isEmpty())
        return false; // the server's clock could not be read; already reported
    if (now < unlock) {
        LIB_MsgBox(QStringLiteral("E账号被限制登录，请在 ") + unlock.right(8) + QStringLiteral(" 之后重试"));
        return false;
    }
    // The lock has run out. Only the lock that was read is lifted: attempts that read it at
    // the same moment find the row gone or already counting again, and leave it as it is.
    if (execute(QStringLiteral("delete from login_log WHERE wkr_no=") + m_quotedWorker
                + QStringLiteral(" and to_char(limit_login_time,'yyyy-mm-dd hh24:mi:ss')=") + LIB_Quote(lockedAt))
        != 0)
        return false;
    m_hasRow = false;
    m_count = 0;
    return true;
}

bool LoginLockout::countAttempt()
{
    if (!isOn())
        return true;
    QueryResult rows;
    g_strSQL = QStringLiteral("insert into login_log(wkr_no,error_count) values(") + m_quotedWorker
        + QStringLiteral(",1) on conflict (wkr_no) do update set error_count=login_log.error_count+1")
        + QStringLiteral(" returning error_count");
    if (LIB_DB_Select(g_strSQL, rows) != 0) {
        LIB_ShowError();
        return false;
    }
    m_hasRow = true;
    m_count = int(rows.number(0, 2));
    if (m_limit < 1 || m_count <= m_limit)
        return true;
    // An attempt that was in flight when the limit was reached: the worker is locked, and the
    // lock message tells until when.
    if (lock() && judgeLock())
        LIB_MsgBox(lockedOutMessage());
    return false;
}

bool LoginLockout::lock()
{
    return execute(QStringLiteral("update login_log set limit_login_time=sysdate where wkr_no=") + m_quotedWorker
                   + QStringLiteral(" and error_count>=") + LIB_Quote(int(m_limit))
                   + QStringLiteral(" and limit_login_time is null"))
        == 0;
}

LoginLockout::Failure LoginLockout::countFailure()
{
    if (!isOn())
        return Failure::NotCounted;
    if (m_limit < 1)
        return Failure::Counted;
    if (!lock())
        return Failure::Reported;
    return m_count >= m_limit ? Failure::LockedOut : Failure::Counted;
}

bool LoginLockout::clear()
{
    if (!isOn() || !m_hasRow)
        return true;
    if (execute(QStringLiteral("delete from login_log where wkr_no=") + m_quotedWorker) != 0)
        return false;
    m_hasRow = false;
    m_count = 0;
    return true;
}

QString LoginLockout::lockedOutMessage() const
{
    return QStringLiteral("E密码输入错误过多，账号被限制登录") + QString::number(m_minutes) + QStringLiteral("分钟");
}
