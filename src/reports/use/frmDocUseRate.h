#pragma once

// "文献利用率分析": per class of a template the lendable copies or titles held, those of them
// lent in a period, and the use rate, with its chart.

#include "charts/ChartOpener.h"
#include "reports/common/ReportFrame.h"
#include "reports/use/UseRateCounting.h"

#include <array>

namespace reports {
class ConditionPanel;
}

class frmDocUseRate final : public reports::ReportFrame, public charts::ChartSource
{
    Q_OBJECT

public:
    explicit frmDocUseRate(QWidget *parent = nullptr);

    reports::ConditionPanel *panel() const { return m_panel; }
    void chooseMode(int index);

    QComboBox *cobChose = nullptr;
    std::array<QDateEdit *, 2> dtpInDate{};
    std::array<QDateEdit *, 2> dtpLendDate{};
    platform::SheetGrid *spdDocUseRate = nullptr;

    const platform::SheetGrid &chartGrid() const override { return *spdDocUseRate; }
    bool chartGridHasRun() const override { return m_hasRun; }

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void showGraph() override;

private:
    void showTemplateClasses();

    reports::ConditionPanel *m_panel = nullptr;
    reports::use::UseRateConditions m_run;
    QString m_runDocType;
    QString m_runTemplate;
    bool m_hasRun = false;
};
