#pragma once

// "当前书刊状态统计": the copies per current item status with their price sum, over every
// location or one, or as a table of locations by statuses reading copies "/" price.

#include "reports/holdings/HoldingsDateFrame.h"

class FrmBookStat final : public reports::holdings::HoldingsDateFrame
{
    Q_OBJECT

public:
    explicit FrmBookStat(QWidget *parent = nullptr);

    QComboBox *cobLoca = nullptr;
    QCheckBox *chkLoca = nullptr;

protected:
    void subRunStat() override;

private:
    void layOut();
};
