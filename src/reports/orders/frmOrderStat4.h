#pragma once

// "订户订购统计(按时间)": the orders of a period per subscriber, fund, vendor and catalogue.

#include "reports/orders/OrderOutlineFrame.h"

class frmOrderStat4 final : public reports::orders::OrderOutlineFrame
{
    Q_OBJECT

public:
    explicit frmOrderStat4(QWidget *parent = nullptr);

protected:
    reports::orders::OrderRows count(const QString &from, const QString &to) override;
};
