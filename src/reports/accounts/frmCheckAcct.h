/*
 * Declares a Qt window whose controls are open to other code through reference accessors, so a
 * caller can set the conditions and then run SearchCheckBatches and PrintSelectedBatches as the
 * buttons do. The constructor must have set all widget pointers before an accessor is used, and
 * the Qt parents own the widgets. Changing a type button or check box by setChecked emits no
 * clicked signal, so the page shown does not follow; click() does both.
 */
#pragma once

// "财产帐清单": finds acceptance batches by date, ledger class, vendor and invoice, and prints
// the property accounts of the batches ticked (or selected) in its grid, or the individual
// register of a range of property numbers. A batch print stores the chosen numbers for the
// print's transaction, builds the list, shows the preview and commits after it.

#include "reports/accounts/AccountSheet.h"

#include <QWidget>

#include <array>
#include <optional>

// Forward declarations are enough for the pointers and references here; code that uses an accessor
// must include that widget's own header.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace platform {
class SheetGrid;
}

namespace reports::accounts {
struct AccountSelection;
}

class frmCheckAcct final : public QWidget
{
    Q_OBJECT

public:
    explicit frmCheckAcct(QWidget *parent = nullptr);

    void SearchCheckBatches();
    void PrintSelectedBatches();

    // Takes 0 to 2; at() throws std::out_of_range for other values, and a negative index becomes a
    // huge one and throws too.
    QRadioButton &optType(int index) const { return *m_optType.at(std::size_t(index)); }
    QCheckBox &chkBetween() const { return *m_chkBetween; }
    QCheckBox &chkKind() const { return *m_chkKind; }
    QDateEdit &dtpCheckDate(int index) const { return *m_dates.at(std::size_t(index)); }
    QComboBox &cboClassType() const { return *m_cboClassType; }
    QComboBox &cboPubl() const { return *m_cboPubl; }
    QComboBox &cboDocType() const { return *m_cboDocType; }
    QRadioButton &optInvo(int index) const { return *m_optInvo.at(std::size_t(index)); }
    QLineEdit &txtInvoNo() const { return *m_txtInvoNo; }
    QLineEdit &txtInvoCode() const { return *m_txtInvoCode; }
    QLineEdit &txtFrom() const { return *m_txtFrom; }
    QLineEdit &txtTo() const { return *m_txtTo; }
    platform::SheetGrid &spdPrintInfo() const { return *m_grid; }
    QGroupBox &fraPropno() const { return *m_fraPropno; }
    QPushButton &cmdOK() const { return *m_cmdOK; }
    QPushButton &cmdCancel() const { return *m_cmdCancel; }
    QPushButton &cmdSelect() const { return *m_cmdSelect; }
    QPushButton &cmdSelAll() const { return *m_cmdSelAll; }
    QPushButton &cmdSave() const { return *m_cmdSave; }
    bool multiSelect() const { return m_bMultiSelect; }
    // Vendor and number of each batch of the last batch print, joined by "、"; empty after a range
    // print.
    const QString &chosenBatches() const { return m_strChosenBatches; }

private:
    void typeClicked();
    void betweenClicked();
    void selectAllClicked();
    void untickAll();
    void switchSelectMode();
    void fitHeadings();
    // Rows count from 1; row 0 holds the headings.
    bool rowChosen(int row) const;
    std::optional<reports::accounts::AccountSheet> build(const reports::accounts::AccountSelection &selection) const;

    std::array<QRadioButton *, 3> m_optType{};
    QCheckBox *m_chkBetween = nullptr;
    QCheckBox *m_chkKind = nullptr;
    std::array<QDateEdit *, 2> m_dates{};
    QComboBox *m_cboClassType = nullptr;
    QComboBox *m_cboPubl = nullptr;
    QComboBox *m_cboDocType = nullptr;
    std::array<QRadioButton *, 3> m_optInvo{};
    QLineEdit *m_txtInvoNo = nullptr;
    QLineEdit *m_txtInvoCode = nullptr;
    QLineEdit *m_txtFrom = nullptr;
    QLineEdit *m_txtTo = nullptr;
    // Page 0 is the search with its grid, page 1 the range conditions.
    QStackedWidget *m_pages = nullptr;
    platform::SheetGrid *m_grid = nullptr;
    QGroupBox *m_fraPropno = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdSelect = nullptr;
    QPushButton *m_cmdSelAll = nullptr;
    QPushButton *m_cmdSave = nullptr;
    QPushButton *m_cmdReturn = nullptr;

    // Decides whether ticks (false) or selected rows (true) count as the choice; it must change
    // together with the grid's operation mode, as switchSelectMode does.
    bool m_bMultiSelect = false;
    QString m_strChosenBatches;
};
