#pragma once

// "遗失赔偿统计": every compensation for a lost copy of a period, with the reader, the amounts
// (a refund's negative), a subtotal per row, the totals row and the count line.

#include "reports/fines/FineListFrame.h"

class frmLostCom final : public reports::fines::FineListFrame
{
    Q_OBJECT

public:
    explicit frmLostCom(QWidget *parent = nullptr);

protected:
    void subRunStat() override;
    reports::GridPrint listPrint() const override;
};
