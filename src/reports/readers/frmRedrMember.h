#pragma once

// "读者成分分析": the valid, expired and invalid readers per value of one of seven reader
// attributes, with each value's share of the valid readers.

#include "reports/readers/ReaderWindow.h"
#include "reports/readers/ReaderCounting.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace platform {
class SheetGrid;
}

class frmRedrMember final : public reports::readers::ReaderWindow
{
    Q_OBJECT

public:
    explicit frmRedrMember(QWidget *parent = nullptr);

    // Reads the choice lists and lays out the reader-type rows; -1 when a list could not be
    // read (reported), and the window is not to be shown.
    int InitForm();
    void chooseMode(int index);

    QComboBox *cobRedr = nullptr;
    QCheckBox *Check1 = nullptr;
    QDateEdit *dtpFrom = nullptr;
    QDateEdit *dtpTo = nullptr;
    platform::SheetGrid *spdRedrMember = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    reports::readers::MemberMode mode() const;
    void showRows();

    reports::readers::MemberLists m_lists;
    reports::readers::Composition m_composition;
    QString m_runFrom, m_runTo; // of the run that filled the grid
};
