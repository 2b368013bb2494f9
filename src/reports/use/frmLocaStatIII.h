#pragma once

// "当前图书借出在馆统计": the lendable, lent and in-library copies of each location now, with
// the loan rate and a totals row.

#include "reports/common/ReportFrame.h"

#include <array>

class frmLocaStatIII final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmLocaStatIII(QWidget *parent = nullptr);

    QCheckBox *chkIndate = nullptr;
    QCheckBox *chkLend = nullptr;
    std::array<QDateEdit *, 4> DTPicker1{};
    platform::SheetGrid *spdLocaStatIII = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;
};
