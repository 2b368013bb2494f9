#pragma once

// "财产帐清单" by range: prints the summary register of the batches of a batch-serial range
// (of one ledger class or of all), the individual register of a property-number range (of one
// document type or of all, by copy or by title) or the items of a batch-serial range taken in
// without property numbers. It closes once a list's preview has closed; a list that shows
// nothing leaves it open as it was.

#include "reports/accounts/AccountSheet.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPrintAcct final : public QDialog
{
    Q_OBJECT

public:
    enum List { SummaryRegister, IndividualRegister, NonPropertyList };

    explicit frmPrintAcct(QWidget *parent = nullptr);

    void FillClassTypes();
    void FillDocTypes();
    void PresetRangeBounds(const QString &code, bool individual);
    // The list the choices name, built; nullopt when it shows nothing.
    std::optional<reports::accounts::AccountSheet> buildChosenList() const;
    void okClicked();

    QLabel *lblCbo = nullptr;
    QComboBox *cboClassType = nullptr;
    std::array<QRadioButton *, 3> optSel{};
    QCheckBox *chkKind = nullptr;
    QGroupBox *lblDomain = nullptr;
    QLineEdit *txtFrom = nullptr;
    QLineEdit *txtTo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void optionClicked();
    void classTypeClicked(int index);
    bool individual() const;
    bool anyChosen() const;
    // The record (from 2) of the combo box's table that the entry stands for.
    int chosenRecord() const;
};
