#pragma once

// "读者增长量分析": per reader type the base at the start of a year, the readers registered in
// each of its months, the year's increase and its share of the whole increase.

#include "reports/readers/ReaderWindow.h"

class QLineEdit;

namespace platform {
class SheetGrid;
}

namespace reports::readers {
class YearStepper;
}

class frmReaderRise final : public reports::readers::ReaderWindow
{
    Q_OBJECT

public:
    explicit frmReaderRise(QWidget *parent = nullptr);

    reports::readers::YearStepper *txtStatDate = nullptr;
    QLineEdit *txtDate = nullptr;
    platform::SheetGrid *spdReaderRise = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;
};
