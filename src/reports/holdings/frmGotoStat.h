#pragma once

// "调拨统计": the copies transferred between holding locations, per source and destination,
// with titles, copies and price, and a total row.

#include "reports/holdings/HoldingsDateFrame.h"
#include "reports/holdings/TransferCounting.h"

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
    void subPrintStat() override;

private:
    reports::holdings::TransferConditions m_run;
    QString m_runLocations;
};
