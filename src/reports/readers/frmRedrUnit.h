#pragma once

// "读者借阅量分析 － 个体分析": per reader type the largest, smallest, mean, median and most
// frequent number of loans of its readers who borrowed in a period and location.

#include "charts/ChartOpener.h"
#include "reports/common/ReportFrame.h"

namespace platform {
class SheetGrid;
}

namespace reports {
class PeriodPanel;
}

class frmRedrUnit final : public reports::ReportFrame, public charts::ChartSource
{
    Q_OBJECT

public:
    explicit frmRedrUnit(QWidget *parent = nullptr);

    reports::PeriodPanel *panel = nullptr;
    platform::SheetGrid *spdRedrUnit = nullptr;

    const platform::SheetGrid &chartGrid() const override { return *spdRedrUnit; }
    QString chartPeriodText() const override { return m_runPeriod; }
    bool chartGridHasRun() const override { return m_hasRun; }

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void showGraph() override;

private:
    bool m_hasRun = false;
    QString m_runPeriod, m_runLocation; // of the run that filled the grid
};
