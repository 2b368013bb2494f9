#pragma once

// "文献外借周期分析 － 个体分析": the longest, shortest and average lending days of the returned
// loans per reader type, with an overall row, and its chart.

#include "charts/ChartOpener.h"
#include "reports/common/ReportFrame.h"
#include "reports/use/LendCycleCounting.h"

namespace reports {
class PeriodPanel;
}

class frmDocCycle final : public reports::ReportFrame, public charts::ChartSource
{
    Q_OBJECT

public:
    explicit frmDocCycle(QWidget *parent = nullptr);

    reports::PeriodPanel *panel() const { return m_panel; }
    QPushButton *graphButton() const { return m_graph; }
    platform::SheetGrid *spdDocCycle = nullptr;

    const platform::SheetGrid &chartGrid() const override { return *spdDocCycle; }
    QString chartPeriodText() const override { return m_run.period.text; }
    bool chartGridHasRun() const override { return m_hasRun; }

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    reports::PeriodPanel *m_panel = nullptr;
    QPushButton *m_graph = nullptr;
    reports::use::LendCycleConditions m_run;
    bool m_hasRun = false;
};
