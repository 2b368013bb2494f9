#pragma once

// "订购逾期未到统计": per catalogue and vendor, the titles of a period not yet arrived and
// cancelled, their rate and their values, for one vendor or all. The run reads its records
// under the progress window, whose Cancel stops it and leaves the earlier result.

#include "reports/common/OrderOutlineFrame.h"

class QComboBox;

class frmOrderStat3 final : public reports::OrderOutlineFrame
{
    Q_OBJECT

public:
    explicit frmOrderStat3(QWidget *parent = nullptr);

    QComboBox &cboPubl() const { return *m_vendor; }

protected:
    reports::OrderRows count(const QString &from, const QString &to) override;
    void fillSubtotal(int row) override;
    bool countInCorner() const override { return true; }

private:
    QComboBox *m_vendor = nullptr;
};
