#pragma once

// The two timers of the main window: the keep-alive query every minute, so that an idle
// connection is not dropped, and the repeated login after the hours of system parameter 72;
// with them the command "重新登录". The main window owns one: it creates it when it is
// created, calls start() at the end of its load and stop() when it closes.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QLabel;
class QWidget;

// The hours after which the password is asked again (parameter 72); 0 or less: never.
inline double g_dblReLoginHours = 0;
// The minutes counted since the main window's load or the last timed prompt.
inline qint32 g_nReLoginTicks = 0;

// A repeated login: the text of the prompt's status line and, for a timed one, the only
// worker who may log in (the status then in red, and only a login ends the prompt).
struct ReLoginRequest
{
    QString status;
    QString lockedWorker;
};

// Shows the login prompt modally over the owner; true when the login completed. The login
// window provides it, so that the timers know no window of their own.
using ReLoginPrompt = std::function<bool(QWidget &owner, const ReLoginRequest &request)>;
void setReLoginPrompt(ReLoginPrompt prompt);

class SessionTimers final : public QObject
{
    Q_OBJECT

public:
    // The keep-alive timer runs from now on. statusPanel is panel 1 of the status bar.
    SessionTimers(QWidget &mainWindow, QLabel &statusPanel);

    // Reads parameter 72 (a value that is no number counts as 0) and switches the re-login
    // timer on when it is greater than 0.
    void start();
    void stop();

    // The command "重新登录": after a completed login the status bar shows the worker.
    void ReLogin();

    // A minute of each timer.
    void tmLink_Timer();
    void tmrReLogin_Timer();

    QTimer tmLink;
    QTimer tmrReLogin;

private:
    bool askLogin(const ReLoginRequest &request);

    QWidget &m_mainWindow;
    QLabel &m_statusPanel;
    bool m_prompting = false; // a login prompt is up
};
