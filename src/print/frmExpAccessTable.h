#pragma once

// Chooses a new or an existing table of the Access file g_strExpFile as the target of a
// result-set export; a new table is created with one text field per export column. Hands the
// table back in g_strExpTable. No command of the system shows it.

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmExpAccessTable final : public QDialog
{
    Q_OBJECT

public:
    explicit frmExpAccessTable(QWidget *parent = nullptr);

private:
    void optTable_Click();
    void cmdOK_Click();

    std::array<QRadioButton *, 2> optTable{};
    QLabel *Label1;
    QLineEdit *txtTable;
    QComboBox *cboTable;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};
