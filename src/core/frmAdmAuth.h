#pragma once

// The override authorisation window: a worker with the override right confirms an action
// with worker number and password. The opener shows it modally, may first set the reason,
// and reads m_blnAdmAuth when it has closed; the window hides itself and can be shown again.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmAdmAuth final : public QDialog
{
    Q_OBJECT

public:
    explicit frmAdmAuth(QWidget *parent = nullptr);

    // The reason shown in the message label and in its tooltip.
    void setReason(const QString &text);
    // Escape and closing answer as Cancel does.
    void reject() override;

    // True after a successful confirmation; false when loaded and after Cancel.
    bool m_blnAdmAuth = false;
    // Belongs to the opener; the window only clears it (when loaded and on Cancel).
    bool m_blnCheckAdmAuth = false;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();
    void cancel();
    bool check();

    QLabel *m_lblMsg;
    QLineEdit *m_txtWkrNo;
    QLineEdit *m_txtPassword;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};
