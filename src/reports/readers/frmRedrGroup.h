#pragma once

// "读者借阅量分组分析统计": the readers who borrowed in a period, grouped by their number of
// loans into the intervals the user divides, per reader type with the row total, and its chart.

#include "reports/readers/ReaderWindow.h"

namespace platform {
class SheetGrid;
}

namespace reports {
class IntervalConditions;
}

class frmRedrGroup final : public reports::readers::ReaderWindow
{
    Q_OBJECT

public:
    explicit frmRedrGroup(QWidget *parent = nullptr);

    // the period panel, cobBook and the interval division
    reports::IntervalConditions *conditions = nullptr;
    platform::SheetGrid *spdRedrGroup = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    QString m_runLocation, m_runDocType; // of the run that filled the grid
};
