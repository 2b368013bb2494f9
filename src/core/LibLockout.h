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

    // Right before the password is compared: counts the attempt as a wrong password in one
    // atomic step, so that attempts in flight at the same moment, from any workstation, each
    // take their own number. false when that number passes the limit (the worker is locked
    // and the lock message has been shown: the password is not tested) or a statement failed
    // (reported). At most the limit of passwords is thus ever tested before the lock.
    bool countAttempt();

    enum class Failure {
        Reported,   // a statement failed and has been reported
        NotCounted, // the lock-out is off
        Counted,
        LockedOut,  // this failure reached the limit: the worker is locked now
    };
    // After a wrong password, whose attempt countAttempt has counted: locks the worker when
    // its number reached the limit.
    Failure countFailure();

    // After a right password: removes the count. false when that failed (reported).
    bool clear();

    // "E密码输入错误过多，账号被限制登录" + minutes + "分钟".
    QString lockedOutMessage() const;

private:
    // Reads the worker's row and refuses while its lock lasts (see admit).
    bool judgeLock();
    bool lock();

    QString m_quotedWorker;
    qint16 m_minutes;
    qint16 m_limit;
    bool m_hasRow = false;
    int m_count = 0;
};
