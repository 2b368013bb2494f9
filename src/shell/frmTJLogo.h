#pragma once

// The login window. One borderless window with four uses, chosen by its mode: the splash
// screen of the start-up, the login with the change of the worker's password, the repeated
// login that the main window asks for, and the about box. Its Login is the gate into the
// program: the login routine, the password rule and the module right "7000"; the first login
// of the process then loads the code tables, opens the main window and closes the window.

#include "core/LibCredentials.h"
#include "core/LibDialog.h"

#include <QDialog>
#include <QList>
#include <QString>

class QColor;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// g_bDialogOK is True when the last login attempt of a login window succeeded; the main
// window reads it after a repeated login.

class frmTJLogo final : public QDialog
{
    Q_OBJECT

public:
    // Loads the window centred on the screen, in the blank mode.
    explicit frmTJLogo(QWidget *owner = nullptr);

    // "登录", "修改密码", "关于"; any other text is the blank mode, in which only the picture
    // and the status line show.
    void SetMode(const QString &mode);
    // Puts the text into the status line and paints it at once.
    void ShowStatus(const QString &text);
    void SetStatusColor(const QColor &color);

    // The Login operation, the same as a click on the Login button.
    void cmdLogin_Click();

    // The password of a command-line login: the value that the starting program handed on,
    // which may be the stored form of the password. Typing into the box makes it typed again.
    void SetCommandLinePassword(const QString &password);
    // A timed repeated login: only this worker can log in, and only a login ends the window.
    void LockWorker(const QString &workerNo);

    // True for a repeated login of the main window: a successful login loads nothing and opens
    // no window, a login that does not complete leaves the worker before as the current one,
    // and Exit only closes the window.
    bool m_bReLogin = false;

    QLabel *lblStatus;
    QComboBox *cboUser;
    QLineEdit *txtPwd;
    QPushButton *lblUpdate;
    QPushButton *lblExit;

    // Esc does nothing; only Exit and a completed login close a login.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeControls();
    void Form_Resize();
    bool cboUser_KeyPress(const QKeyEvent &event);
    qint16 CheckLogin();
    bool mustChangePassword() const;
    void leave();

    void lblUpdate_Click();
    void lblExit_Click();
    void cmdSave_Click();
    void lblViewLicense_Click();
    void lblViewUpdate_Click();
    void lblWebPage_Click();

    QLabel *imgLogo;
    QFrame *shpBorder;
    QLabel *lblUser;
    QLabel *lblPwd;
    QPushButton *cmdLogin;
    QLabel *lblNewPwd;
    QLineEdit *txtNewPwd;
    QLabel *lblPwdConfirm;
    QLineEdit *txtPwdConfirm;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QList<QLabel *> lblAbout;
    QLabel *lblModule;
    QLabel *lblVersion;
    QPushButton *lblWebPage;
    QLabel *lblCopyRight;
    QLabel *lblLib;
    QLabel *lblIssue;
    QPushButton *lblViewLicense;
    QPushButton *lblViewUpdate;

    QString m_strMode;
    bool m_bBusy = false;
    bool m_bCloseOnLostFocus = false;
    bool m_bLeaving = false;      // Exit or a completed login closes the window now
    bool m_bWorkerLocked = false; // a timed repeated login
    LoginSource m_passwordSource = LoginSource::Typed;
};
