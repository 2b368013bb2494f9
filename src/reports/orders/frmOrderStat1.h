#pragma once

// "书商订购统计(按时间)": the catalogues of a period per vendor.

#include "reports/common/OrderOutlineFrame.h"

class frmOrderStat1 final : public reports::OrderOutlineFrame
{
    Q_OBJECT

public:
    explicit frmOrderStat1(QWidget *parent = nullptr);

protected:
    reports::OrderRows count(const QString &from, const QString &to) override;
};
