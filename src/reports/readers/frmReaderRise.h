#pragma once

// "读者增长量分析": per reader type the base at the start of a year, the readers registered in
// each of its months, the year's increase and its share of the whole increase.

#include "reports/readers/ReaderYearWindow.h"

class frmReaderRise final : public reports::readers::ReaderYearWindow
{
    Q_OBJECT

public:
    explicit frmReaderRise(QWidget *parent = nullptr);

    reports::readers::YearStepper *txtStatDate = nullptr;
    platform::SheetGrid *spdReaderRise = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;
};
