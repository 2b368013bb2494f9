#pragma once

// The repeated login that the main window asks for: after the hours of system parameter 72
// the logged-in worker gives the password again (a timed prompt), and with the command
// "重新登录" any worker may log in anew (a command prompt). It runs the checks of the login
// (the login routine with its lock-out, the password rule, the module right "7000") and loads
// nothing. Only a completed login changes the current worker: after a failed attempt the
// worker who was logged in before is the current worker again.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class ReLoginPrompt final : public QDialog
{
    Q_OBJECT

public:
    enum class Kind {
        Timed,   // the logged-in worker, locked; no Exit: it ends only with a login
        Command, // any worker; Exit goes back to the main window with the worker before
    };

    // Shown modally by its caller: Accepted after a completed login, Rejected after Exit.
    ReLoginPrompt(Kind kind, const QString &status, QWidget *parent = nullptr);

    void ShowStatus(const QString &text);

    // Esc and the close box do nothing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdLogin_Click();
    void lblExit_Click();

    QLabel *lblStatus;
    QLineEdit *cboUser;
    QLineEdit *txtPwd;
    QPushButton *cmdLogin;
    QPushButton *lblExit;
    bool m_bBusy = false;
    bool m_bLeaving = false;
};
