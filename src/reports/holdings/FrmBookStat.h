#pragma once

// "当前书刊状态统计": the copies per current item status with their price sum, over every
// location or one, or as a table of locations by statuses reading copies "/" price.

#include "reports/holdings/HoldingsDateFrame.h"
#include "reports/holdings/ItemStatusCounting.h"

class FrmBookStat final : public reports::holdings::HoldingsDateFrame
{
    Q_OBJECT

public:
    explicit FrmBookStat(QWidget *parent = nullptr);

    QComboBox *cobLoca = nullptr;
    QCheckBox *chkLoca = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void layOut();

    reports::holdings::StatusConditions m_run;
    bool m_runByLocation = false;
    QString m_runLocation;
};
