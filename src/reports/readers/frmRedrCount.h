#pragma once

// "读者数量动态分析": for every year of a range the readers registered in it, the reader base
// the year started from, and their ratio.

#include "reports/readers/ReaderWindow.h"

class QLineEdit;

namespace platform {
class SheetGrid;
}

namespace reports::readers {
class YearStepper;
}

class frmRedrCount final : public reports::readers::ReaderWindow
{
    Q_OBJECT

public:
    explicit frmRedrCount(QWidget *parent = nullptr);

    reports::readers::YearStepper *txtStart = nullptr;
    reports::readers::YearStepper *txtEnd = nullptr;
    QLineEdit *txtDate = nullptr;
    platform::SheetGrid *spdRedrCount = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;
};
