#pragma once

// "订户订购统计(按时间)": the orders of a period per subscriber, fund, vendor and catalogue.

#include "reports/common/OrderOutlineFrame.h"

class frmOrderStat4 final : public reports::OrderOutlineFrame
{
    Q_OBJECT

public:
    explicit frmOrderStat4(QWidget *parent = nullptr);

protected:
    reports::OrderRows count(const QString &from, const QString &to) override;
};
