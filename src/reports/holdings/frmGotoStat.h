#pragma once

// "调拨统计": the copies transferred between holding locations, per source and destination,
// with titles, copies and price, and a total row.

#include "reports/holdings/HoldingsDateFrame.h"

class frmGotoStat final : public reports::holdings::HoldingsDateFrame
{
    Q_OBJECT

public:
    explicit frmGotoStat(QWidget *parent = nullptr);

    QComboBox *cobLocaOld = nullptr;
    QComboBox *cobLocaNew = nullptr;
    QCheckBox *chkLocaNoChange = nullptr;

protected:
    void subRunStat() override;
};
