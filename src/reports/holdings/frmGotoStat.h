#pragma once

// "调拨统计": the copies transferred between holding locations, per source and destination,
// with titles, copies and price, and a total row.

#include "reports/common/ReportFrame.h"
#include "reports/holdings/TransferCounting.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace platform {
class SheetGrid;
}

class frmGotoStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmGotoStat(QWidget *parent = nullptr);

    QComboBox *cobLocaOld = nullptr;
    QComboBox *cobLocaNew = nullptr;
    QCheckBox *chkIndate = nullptr;
    QDateEdit *DTPicker1[2] = {nullptr, nullptr};
    QCheckBox *chkLocaNoChange = nullptr;
    platform::SheetGrid *spdBookStat = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    reports::holdings::TransferConditions m_run;
    QString m_runLocations;
};
