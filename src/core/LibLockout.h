#pragma once

// The per-worker count of wrong passwords in login_log and the lock that too many of them
// set: system parameter 70 gives the minutes of a lock (below 1 the lock-out is off), 71 the
// number of wrong passwords that locks (below 1 nobody is locked). The login and the
// override authorisation share it, so that either way of trying passwords is limited.

#include <QString>

class LoginLockout final
{
public:
    explicit LoginLockout(const QString &workerNo);

    bool isOn() const { return m_minutes >= 1; }

    // Before the password is tested: false when the worker is still locked (the lock message
    // has been shown) or a statement failed (reported). An expired lock is cleared.
    bool admit();

    enum class Failure {
        Reported,   // a statement failed and has been reported
        NotCounted, // the lock-out is off
        Counted,
        LockedOut,  // this failure reached the limit: the worker is locked now
    };
    // Counts a wrong password and locks the worker when the count reaches or passes the
    // limit. The lock is decided by the count in the table, so that failures of several
    // workstations at the same moment all count towards it.
    Failure countFailure();

    // After a right password: removes the count. false when that failed (reported).
    bool clear();

    // "E密码输入错误过多，账号被限制登录" + minutes + "分钟".
    QString lockedOutMessage() const;

private:
    QString m_quotedWorker;
    qint16 m_minutes;
    qint16 m_limit;
    bool m_hasRow = false;
    int m_count = 0;
};
