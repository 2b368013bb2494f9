#pragma once

// "读者增长量分析": per reader type the base at the start of a year, the readers registered in
// each of its months, the year's increase and its share of the whole increase.

#include "charts/ChartOpener.h"
#include "reports/common/ReportFrame.h"

class QLineEdit;

namespace platform {
class SheetGrid;
}

namespace reports::readers {
class YearStepper;
}

class frmReaderRise final : public reports::ReportFrame, public charts::ChartSource
{
    Q_OBJECT

public:
    explicit frmReaderRise(QWidget *parent = nullptr);

    reports::readers::YearStepper *txtStatDate = nullptr;
    QLineEdit *txtDate = nullptr;
    platform::SheetGrid *spdReaderRise = nullptr;

    const platform::SheetGrid &chartGrid() const override { return *spdReaderRise; }
    QString chartPeriodText() const override { return m_runYear; }
    bool chartGridHasRun() const override { return m_hasRun; }

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void showGraph() override;

private:
    bool m_hasRun = false;
    QString m_runYear; // the year of the run that filled the grid
};
