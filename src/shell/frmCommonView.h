#pragma once

// The viewer of the end-user licence agreement, the text of system parameter 16, with its
// printing. The login window's about box shows it modally.

#include <QDialog>

class QPushButton;
class QTextEdit;

class frmCommonView final : public QDialog
{
    Q_OBJECT

public:
    // Loads the agreement text.
    explicit frmCommonView(QWidget *owner = nullptr);

    // Shows the text of the file in place of the text shown; a missing, unreadable or refused
    // file (see platform::readOutsideFile), or an empty name, leaves the text as it is.
    void LoadDocument(const QString &fileName);

private:
    void cmdPrint_Click();

    QTextEdit *rtxtLicense;
    QPushButton *cmdPrint;
    QPushButton *cmdOk;
};
