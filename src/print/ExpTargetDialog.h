#pragma once

// The small dialogs that choose the target of a result-set export: option buttons one below
// the other, OK (the default button) and Cancel, a fixed border, centred when shown.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QPushButton;
class QRadioButton;

class ExpTargetDialog : public QDialog
{
    Q_OBJECT

protected:
    ExpTargetDialog(QWidget *parent, const QString &caption, const QStringList &options);

    virtual void cmdOK_Click() = 0;
    int selectedOption() const;
    // Shows the save dialog; the name trimmed of blanks, empty when the user cancelled. With
    // create, makes the new database file, and on failure reports it and closes as Cancel.
    QString chooseAccessFile(const QString &filter, bool create);

    std::vector<QRadioButton *> optFile;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};
