#pragma once

// The condition panel "条件" of the holdings statistics by location and by class: intake
// mode, accession dates, property numbers, language, in-library copies, and the document-type
// and location pickers that open over the result grid.

#include "reports/holdings/HoldingsCond.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace reports::holdings {

class ListPicker;

class HoldingsPanel final : public QGroupBox
{
    Q_OBJECT

public:
    // The pickers are children of the window, laid over overArea when shown.
    HoldingsPanel(QWidget *window, QWidget *overArea);

    // Fills the lists from the code tables.
    void load();
    // The settings now; the dates as the pickers show them.
    HoldingsSettings settings() const;
    // The property boxes show the texts the condition step made of them.
    void showPropertyTexts(const HoldingsSettings &settings);
    // The date rule of "go": false when the first date lies after the second.
    bool datesInOrder() const;
    QGridLayout *grid() const { return m_grid; }

    QCheckBox *chkAll = nullptr;
    QRadioButton *optType[2] = {nullptr, nullptr};
    QCheckBox *chkDate = nullptr;
    QDateEdit *DTPicker1[2] = {nullptr, nullptr};
    QCheckBox *chkProp = nullptr;
    QLineEdit *txtPropFrom = nullptr;
    QLineEdit *txtPropTo = nullptr;
    QComboBox *cboLanguage = nullptr;
    QCheckBox *chkStat = nullptr;
    QCheckBox *chkDocType = nullptr;
    QCheckBox *chkLocType = nullptr;
    ListPicker *picDocType = nullptr;
    ListPicker *picLocType = nullptr;

signals:
    // A picker was opened (true) or closed (false): "go" follows, "book" goes off.
    void pickerShown(bool open);
    // The document-type choice took effect (its box or its OK).
    void docTypesChosen();

private:
    void showPicker(ListPicker *picker, bool open);

    QGridLayout *m_grid = nullptr;
    QWidget *m_overArea = nullptr;
};

} // namespace reports::holdings
