#pragma once

// "文献借阅率统计": per class, the titles with lendable copies accessioned in a period, their
// loans in a lending period and the loans per lendable copy, filtered by the ratio, or the
// titles not lent at all.

#include "reports/circulation/CirculationCounting.h"
#include "reports/common/ReportFrame.h"

#include <array>

namespace reports {
class ConditionPanel;
}

class FrmLendRate final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit FrmLendRate(QWidget *parent = nullptr);

    reports::ConditionPanel *panel() const { return m_panel; }
    std::array<QDateEdit *, 2> dtpInDate{};
    std::array<QDateEdit *, 2> dtpLendDate{};
    QComboBox *CobChose = nullptr;
    QLineEdit *txtValue = nullptr;
    QLineEdit *TxtValue2 = nullptr;
    QCheckBox *chkNull = nullptr;
    platform::SheetGrid *spdBook = nullptr;

    void chooseOperator(int index);
    void chooseZeroLoans(bool ticked);

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void showTemplateClasses();
    void showRows(const reports::circulation::LendRateResult &result);

    reports::ConditionPanel *m_panel = nullptr;
    QString m_strCompOper = QStringLiteral(">");
    reports::circulation::LendRateConditions m_run;
};
