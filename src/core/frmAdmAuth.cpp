/*
 * Asks for a worker number and password and leaves the outcome in m_blnAdmAuth for the opener.
 * Showing the window puts g_strWorkerNo in the number field and empties the password. OK runs
 * check(), and only its success closes the window through accept(); a refusal beeps and keeps it
 * open for another try. Cancel, Escape and closing end in cancel(). check() goes from the lock-out
 * to the worker record, the password and the override right, in that order.
 */
#include "core/frmAdmAuth.h"

#include "core/LibCredentials.h"
#include "core/LibLockout.h"
#include "core/LibMessage.h"
#include "core/LibText.h"
#include "core/LibWorker.h"
#include "platform/ui/Beep.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAdmAuth::frmAdmAuth(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_lblMsg(new QLabel(this))
    , m_txtWkrNo(new QLineEdit(this))
    , m_txtPassword(new QLineEdit(this))
    , m_cmdOK(new QPushButton(QStringLiteral("确认(&O)"), this))
    , m_cmdCancel(new QPushButton(QStringLiteral("取消(&C)"), this))
{
    setObjectName(QStringLiteral("frmAdmAuth"));
    setWindowTitle(QStringLiteral("越权处理"));
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_lblMsg->setWordWrap(true);
    m_txtWkrNo->setObjectName(QStringLiteral("txtWkrNo"));
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("工号："), this), 0, 0);
    fields->addWidget(m_txtWkrNo, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("越权口令："), this), 1, 0);
    fields->addWidget(m_txtPassword, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("处理原因："), this));
    layout->addWidget(m_lblMsg);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_txtWkrNo->installEventFilter(this);
    connect(m_txtPassword, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_cmdOK->setEnabled(!text.isEmpty()); });
    connect(m_cmdOK, &QPushButton::clicked, this, &frmAdmAuth::confirm);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmAdmAuth::cancel);

    adjustSize();
    LIB_CenterForm(this, 0);
}

void frmAdmAuth::setReason(const QString &text)
{
    m_lblMsg->setText(text);
    m_lblMsg->setToolTip(text);
}

void frmAdmAuth::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_txtWkrNo->setText(g_strWorkerNo);
    m_txtPassword->clear();
    // clear() on a field that is already empty emits no textChanged, so the button is disabled
    // here directly.
    m_cmdOK->setEnabled(false);
    m_txtPassword->setFocus();
}

bool frmAdmAuth::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtWkrNo && event->type() == QEvent::FocusOut)
        m_txtWkrNo->setText(m_txtWkrNo->text().trimmed().toUpper());
    // The event is passed on, so the line edit still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmAdmAuth::reject()
{
    // QDialog calls reject() for Escape and for closing, so overriding it clears the flags on
    // those paths too.
    cancel();
}

void frmAdmAuth::confirm()
{
    if (!check()) {
        platform::ui::beep();
        return;
    }
    m_blnAdmAuth = true;
    accept();
}

void frmAdmAuth::cancel()
{
    m_blnAdmAuth = false;
    m_blnCheckAdmAuth = false;
    // The base version is named because reject() leads back here and would recurse without end.
    QDialog::reject();
}

// The password is tested as the login tests it, and wrong passwords count towards the same
// lock-out, so that this window cannot be used to try passwords without limit.
bool frmAdmAuth::check()
{
    const QString workerNo = m_txtWkrNo->text();
    LoginLockout lockout(workerNo);
    if (!lockout.admit()) {
        m_txtWkrNo->setFocus();
        return false;
    }
    WorkerRecord record;
    const WorkerLookup lookup = LIB_ReadWorkerRecord(workerNo, record);
    // A failed read leaves the focus alone; any other result than Found concerns the number, so
    // the cursor goes there.
    if (lookup != WorkerLookup::Found) {
        if (lookup != WorkerLookup::Failed)
            m_txtWkrNo->setFocus();
        return false;
    }
    // countAttempt() comes before the comparison, so a refusal here ends the check without the
    // password being tested.
    if (!lockout.countAttempt()) {
        m_txtPassword->setFocus();
        return false;
    }
    if (!LIB_PasswordMatches(m_txtPassword->text(), record.password, LoginSource::Typed)) {
        // Reported shows nothing further here, LockedOut shows the lock-out's own text, and the
        // other two outcomes share ECM502.
        switch (lockout.countFailure()) {
        case LoginLockout::Failure::Reported:
            break;
        case LoginLockout::Failure::LockedOut:
            LIB_MsgBox(lockout.lockedOutMessage());
            break;
        case LoginLockout::Failure::NotCounted:
        case LoginLockout::Failure::Counted:
            LIB_MsgBox(QStringLiteral("ECM502"));
            break;
        }
        m_txtPassword->setFocus();
        return false;
    }
    if (!lockout.clear())
        return false;
    // The right is tested last, so clear() has already run for a worker whose password matches but
    // who is refused for code2 "0".
    if (record.code2 == u"0") {
        LIB_MsgBox(QStringLiteral("ECM508"));
        m_txtWkrNo->setFocus();
        return false;
    }
    return true;
}
