#pragma once

// "读者数量动态分析": for every year of a range the readers registered in it, the reader base
// the year started from, and their ratio.

#include "reports/readers/ReaderYearWindow.h"

class frmRedrCount final : public reports::readers::ReaderYearWindow
{
    Q_OBJECT

public:
    explicit frmRedrCount(QWidget *parent = nullptr);

    reports::readers::YearStepper *txtStart = nullptr;
    reports::readers::YearStepper *txtEnd = nullptr;
    platform::SheetGrid *spdRedrCount = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;
};
