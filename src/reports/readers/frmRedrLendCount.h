#pragma once

// "读者借阅统计": per group of readers, formed by any of eight reader attributes, the valid
// readers, borrowers, loans, renewals and reader-days of a period with two lending ratios and a
// totals row.

#include "reports/common/ReportFrame.h"
#include "reports/readers/ReaderLendCounting.h"

#include <array>

namespace reports {
class PeriodPanel;
}

class frmRedrLendCount final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmRedrLendCount(QWidget *parent = nullptr);

    // The validity pickers from the period: its first and last day, the end not after today.
    void SyncReaderDates();
    void chooseLocation(int index);

    reports::PeriodPanel *panel = nullptr;
    QCheckBox *chkRedr = nullptr;
    std::array<QDateEdit *, 2> dtpDate{};
    QComboBox *cmbLocation = nullptr;
    std::array<QCheckBox *, reports::readers::kLendAttributes> chkGroup{};
    std::array<QLineEdit *, 2> txtSubCertID{};
    QComboBox *cobLendMode = nullptr;
    QCheckBox *chkRedrLimit = nullptr;
    platform::SheetGrid *spdResult = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void closeEvent(QCloseEvent *event) override;

private:
    reports::LocationChoice location() const;
    void showCount(const reports::readers::LendCountConditions &conditions, const reports::readers::LendCount &count);

    QStringList m_pickedCodes; // the last confirmed pick of "多选馆藏地"
    QString m_pickedNames;
    QString m_runPeriod, m_runLocation; // of the run that filled the grid
};
