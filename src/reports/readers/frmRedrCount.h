#pragma once

// "读者数量动态分析": for every year of a range the readers registered in it, the reader base
// the year started from, and their ratio.

#include "charts/ChartOpener.h"
#include "reports/common/ReportFrame.h"

class QLineEdit;

namespace platform {
class SheetGrid;
}

namespace reports::readers {
class YearStepper;
}

class frmRedrCount final : public reports::ReportFrame, public charts::ChartSource
{
    Q_OBJECT

public:
    explicit frmRedrCount(QWidget *parent = nullptr);

    reports::readers::YearStepper *txtStart = nullptr;
    reports::readers::YearStepper *txtEnd = nullptr;
    QLineEdit *txtDate = nullptr;
    platform::SheetGrid *spdRedrCount = nullptr;

    const platform::SheetGrid &chartGrid() const override { return *spdRedrCount; }
    bool chartGridHasRun() const override { return m_hasRun; }

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void showGraph() override;

private:
    bool m_hasRun = false;
    QString m_runPeriod; // the years of the run that filled the grid
};
