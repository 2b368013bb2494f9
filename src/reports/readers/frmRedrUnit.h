#pragma once

// "读者借阅量分析 － 个体分析": per reader type the largest, smallest, mean, median and most
// frequent number of loans of its readers who borrowed in a period and location.

#include "reports/readers/ReaderWindow.h"

namespace platform {
class SheetGrid;
}

namespace reports {
class PeriodPanel;
}

class frmRedrUnit final : public reports::readers::ReaderWindow
{
    Q_OBJECT

public:
    explicit frmRedrUnit(QWidget *parent = nullptr);

    reports::PeriodPanel *panel = nullptr;
    platform::SheetGrid *spdRedrUnit = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    QString m_runLocation; // of the run that filled the grid
};
