#include "shell/SessionTimers.h"

#include "core/LibBaseData.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibWorker.h"

#include <QLabel>

#include <cmath>

namespace {

constexpr int MinuteMs = 60000;
constexpr int LibraryNameParameter = 1;
constexpr int ReLoginHoursParameter = 72;

// The error state as a failing call leaves it.
struct ErrorState
{
    qint32 errClass = g_lErrClass;
    qint32 number = g_lErrNumber;
    QString description = g_strErrDescription;
    QString proc = g_strErrProc;

    void restore() const
    {
        g_lErrClass = errClass;
        g_lErrNumber = number;
        g_strErrDescription = description;
        g_strErrProc = proc;
    }
};

// Whole minutes of the hours; a product such as 2.05 x 60 = 122.99999999999999 counts as 123.
qint32 reLoginMinutes(double hours)
{
    return qint32(std::floor(hours * 60 + 1e-9));
}

ReLoginPrompt &reLoginPrompt()
{
    static ReLoginPrompt prompt;
    return prompt;
}

} // namespace

void setReLoginPrompt(ReLoginPrompt prompt)
{
    reLoginPrompt() = std::move(prompt);
}

SessionTimers::SessionTimers(QWidget &mainWindow, QLabel &statusPanel)
    : m_mainWindow(mainWindow)
    , m_statusPanel(statusPanel)
{
    tmLink.setInterval(MinuteMs);
    tmrReLogin.setInterval(MinuteMs);
    connect(&tmLink, &QTimer::timeout, this, &SessionTimers::tmLink_Timer);
    connect(&tmrReLogin, &QTimer::timeout, this, &SessionTimers::tmrReLogin_Timer);
    tmLink.start();
}

void SessionTimers::start()
{
    bool ok = false;
    g_dblReLoginHours = LIB_GetSysPara(ReLoginHoursParameter).toString().toDouble(&ok);
    if (!ok)
        g_dblReLoginHours = 0;
    if (g_dblReLoginHours > 0) {
        g_nReLoginTicks = 0;
        tmrReLogin.start();
    }
}

void SessionTimers::stop()
{
    tmLink.stop();
    tmrReLogin.stop();
}

void SessionTimers::tmLink_Timer()
{
    // A failure only beeps; the error state stays as it was, so that no later report shows
    // this query's failure as its own.
    const ErrorState before;
    g_strSQL = QStringLiteral(" SELECT 1 from dual ");
    QueryResult result;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, result));
    if (g_nRetCode != 0)
        before.restore();
}

void SessionTimers::tmrReLogin_Timer()
{
    tmrReLogin.stop();
    // the minutes while a login prompt is up do not count
    if (!m_prompting) {
        ++g_nReLoginTicks;
        if (reLoginMinutes(g_dblReLoginHours) == g_nReLoginTicks) {
            g_nReLoginTicks = 0;
            // only the worker can answer, and only a login ends the prompt
            askLogin({QStringLiteral("登录时间超过") + QString::number(g_dblReLoginHours, 'g', 15)
                          + QStringLiteral("小时，请重新验证密码"),
                      g_strWorkerNo});
        }
    }
    tmrReLogin.start();
}

void SessionTimers::ReLogin()
{
    if (m_prompting)
        return;
    if (askLogin({QStringLiteral("用户重新登录"), QString()}))
        m_statusPanel.setText(LIB_GetSysPara(LibraryNameParameter).toString()
                              + QStringLiteral(" - ") + g_strWorkerNo);
}

bool SessionTimers::askLogin(const ReLoginRequest &request)
{
    const ReLoginPrompt &prompt = reLoginPrompt();
    if (!prompt)
        return false;
    m_prompting = true;
    const bool loggedIn = prompt(m_mainWindow, request);
    m_prompting = false;
    return loggedIn;
}
