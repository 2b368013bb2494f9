/*
 * Shows a modal login over the running program and lets it close only by a completed login or by
 * the exit button. Each attempt copies the current worker's globals, runs the login routine, which
 * overwrites them, then checks the password rule and the right "7000"; a refusal at any step
 * writes the copy back and leaves the prompt open. Two flags steer the rest: m_bBusy shuts out a
 * second attempt or an exit while one runs, and m_bLeaving is what reject() and closeEvent() ask
 * before they let the window go.
 */
#include "shell/ReLoginPrompt.h"

#include "core/LibBaseData.h"
#include "core/LibLogin.h"
#include "core/LibMessage.h"
#include "core/LibPasswordRule.h"
#include "core/LibWorker.h"
#include "platform/Twips.h"
#include "platform/ui/DoEvents.h"
#include "shell/ModuleTitle.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Everything the login routine sets of the current worker.
struct CurrentWorker
{
    // The initialisers read the globals as the object is made, so declaring one takes the copy.
    QString workerNo = g_strWorkerNo;
    QString computerName = g_strComputerName;
    qint16 terminalMode = g_nTerminalMode;
    QString password = g_strWorkerPassword;
    QString location = g_strWorkerLocation;
    QueryResult rights = g_arrUserRights;

    void restore() const
    {
        g_strWorkerNo = workerNo;
        g_strComputerName = computerName;
        g_nTerminalMode = terminalMode;
        g_strWorkerPassword = password;
        g_strWorkerLocation = location;
        g_arrUserRights = rights;
    }
};

constexpr int PasswordMaxLength = 30;

} // namespace

ReLoginPrompt::ReLoginPrompt(Kind kind, const QString &status, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , lblStatus(new QLabel(this))
    , cboUser(new QLineEdit(this))
    , txtPwd(new QLineEdit(this))
    , cmdLogin(new QPushButton(QStringLiteral("登录"), this))
    , lblExit(new QPushButton(QStringLiteral("退出"), this))
{
    setObjectName(QStringLiteral("ReLoginPrompt"));
    setWindowTitle(shell::ProductTitle + QString::number(shell::programMajorVersion()) + u'.'
                   + QString::number(shell::programMinorVersion()) + QStringLiteral("登录 - ")
                   + shell::ModuleWord);
    setModal(true);
    setMinimumWidth(platform::twipsToPixels(4500, this));
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    cboUser->setObjectName(QStringLiteral("cboUser"));
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    txtPwd->setMaxLength(PasswordMaxLength);
    cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    cmdLogin->setDefault(true);
    lblExit->setObjectName(QStringLiteral("lblExit"));
    lblExit->setFlat(true);
    lblExit->setCursor(Qt::PointingHandCursor);
    QPalette link = lblExit->palette();
    link.setColor(QPalette::ButtonText, QColor(14, 122, 122));
    lblExit->setPalette(link);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("名称："), cboUser);
    fields->addRow(QStringLiteral("口令："), txtPwd);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblExit);
    buttons->addStretch();
    buttons->addWidget(cmdLogin);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus);

    connect(cmdLogin, &QPushButton::clicked, this, &ReLoginPrompt::cmdLogin_Click);
    connect(txtPwd, &QLineEdit::returnPressed, this, &ReLoginPrompt::cmdLogin_Click);
    connect(lblExit, &QPushButton::clicked, this, &ReLoginPrompt::lblExit_Click);

    if (kind == Kind::Timed) {
        cboUser->setText(g_strWorkerNo);
        cboUser->setEnabled(false);
        lblExit->hide();
        QPalette red = lblStatus->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        lblStatus->setPalette(red);
        txtPwd->setFocus();
    }
    ShowStatus(status);
}

void ReLoginPrompt::ShowStatus(const QString &text)
{
    lblStatus->setText(text);
    // repaint() draws at once; a queued update would wait until the login is over and the event
    // loop runs again.
    lblStatus->repaint();
}

void ReLoginPrompt::cmdLogin_Click()
{
    if (m_bBusy)
        return;
    m_bBusy = true;
    // Pending events run here, a second click among them; m_bBusy is set already, so that click
    // returns at once.
    platform::ui::doEvents();
    ShowStatus(QStringLiteral("正在登录..."));
    setCursor(Qt::WaitCursor);

    // Has to stand before LIB_UserLogin, or refuse() would bring back the worker just tried.
    const CurrentWorker before;
    const auto refuse = [&](const QString &status) {
        before.restore();
        m_bBusy = false;
        ShowStatus(status);
        unsetCursor();
    };

    // The tidied name goes back into the field: " ab12 " is shown and tried as "AB12". The
    // password is taken as typed.
    cboUser->setText(cboUser->text().trimmed().toUpper());
    const QString password = txtPwd->text();
    if (LIB_UserLogin(cboUser->text(), password) < 0) {
        refuse(QStringLiteral("用户登录"));
        txtPwd->setFocus();
        return;
    }
    if (!LIB_CheckPasswordRule(password)) {
        QPalette red = lblStatus->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        lblStatus->setPalette(red);
        refuse(QStringLiteral("请重新设置密码，") + LIB_PasswordRuleText());
        return;
    }
    if (!LIB_CheckRight(QStringLiteral("7000"), true)) {
        refuse(QStringLiteral("用户重新登录"));
        cboUser->setFocus();
        return;
    }
    // No restore here: the globals keep the new worker, and m_bBusy stays set, so a late click
    // starts no second login.
    unsetCursor();
    accept();
}

void ReLoginPrompt::lblExit_Click()
{
    if (m_bBusy || lblExit->isHidden())
        return;
    if (LIB_MsgBox(QStringLiteral("QCM501")) == 2)
        return;
    // Set before the dialog is rejected, and set nowhere else; a timed prompt never gets here, its
    // button being hidden.
    m_bLeaving = true;
    QDialog::reject();
}

void ReLoginPrompt::reject()
{
    if (m_bLeaving)
        QDialog::reject();
}

void ReLoginPrompt::closeEvent(QCloseEvent *event)
{
    // An ignored close event keeps the window open, whatever asked for the close.
    if (m_bLeaving)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
