#pragma once

// "当前书刊状态统计": the copies per current item status with their price sum, over every
// location or one, or as a table of locations by statuses reading copies "/" price.

#include "reports/common/ReportFrame.h"
#include "reports/holdings/ItemStatusCounting.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace platform {
class SheetGrid;
}

class FrmBookStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit FrmBookStat(QWidget *parent = nullptr);

    QComboBox *cobLoca = nullptr;
    QCheckBox *chkLoca = nullptr;
    QCheckBox *chkIndate = nullptr;
    QDateEdit *DTPicker1[2] = {nullptr, nullptr};
    platform::SheetGrid *spdBookStat = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void layOut();

    reports::holdings::StatusConditions m_run;
    bool m_runByLocation = false;
    QString m_runLocation;
};
