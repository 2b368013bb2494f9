#pragma once

// "订户订购明细": the order lines of one subscriber, of all its funds or of one, in the
// catalogues first ordered in the period, with the records' bibliographic data and a total
// line of lines, sets, volumes and money. A failed query closes the window.

#include "reports/common/OrderOutlineFrame.h"

class QComboBox;

class frmOrderStat5 final : public reports::OrderOutlineFrame
{
    Q_OBJECT

public:
    explicit frmOrderStat5(QWidget *parent = nullptr);

    QComboBox &cboLoca() const { return *m_location; }
    QComboBox &cboFund() const { return *m_fund; }

protected:
    reports::OrderRows count(const QString &from, const QString &to) override;
    bool countInCorner() const override { return true; }
    QStringList headingLines() const override;

private:
    void loadFunds();

    QComboBox *m_location = nullptr;
    QComboBox *m_fund = nullptr;
    QString m_runLocation; // the subscriber of the last run, for the print headings
};
