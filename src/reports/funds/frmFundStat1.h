#pragma once

// "订户经费到书统计": what arrived through the acceptance batches of a period per subscriber
// and fund, the gift and exchange items beside them and each fund account's balance, grouped
// by subscriber or fund under bold subtotal rows.

#include "reports/common/OrderOutlineFrame.h"
#include "reports/funds/FundArrivalCounting.h"

class QComboBox;

class frmFundStat1 final : public reports::OrderOutlineFrame
{
    Q_OBJECT

public:
    explicit frmFundStat1(QWidget *parent = nullptr);

    QComboBox &cboLoca() const { return *m_location; }
    QComboBox &cboFund() const { return *m_fund; }
    QComboBox &cboClassType() const { return *m_classType; }
    QComboBox &cboGroup() const { return *m_group; }

protected:
    reports::OrderRows count(const QString &from, const QString &to) override;
    void afterFill() override;
    QStringList headingLines() const override;
    QStringList printHeadings() const override;

private:
    void loadFunds();
    void fillFundArrivalGrid();
    reports::funds::FundGrouping grouping() const;
    reports::OrderRows gridRows();

    QComboBox *m_location = nullptr;
    QComboBox *m_fund = nullptr;
    QComboBox *m_classType = nullptr;
    QComboBox *m_group = nullptr;
    int m_accounts = 0;
    // the last run that counted, regrouped without a query
    reports::funds::FundArrivals m_arrivals;
    std::vector<bool> m_subtotalRows;
    QString m_runClassType;
};
