#pragma once

// "馆藏分布统计": the copies by location or by document type, with titles, copies, list and
// real prices, and the totals row "馆藏合计" whose titles are counted distinct.

#include "reports/holdings/HoldingsStatFrame.h"

class QComboBox;

class frmLocaStat final : public reports::holdings::HoldingsStatFrame
{
    Q_OBJECT

public:
    explicit frmLocaStat(QWidget *parent = nullptr);

    void DoStat() override;
    void ShowDrillDown(int row);

    QComboBox *cboChose = nullptr;
    platform::SheetGrid *spdLocaStat = nullptr;

    QString m_OperMode;

protected:
    void subPrintStat() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every column as wide as the others: the grid's width less 750 twips, shared out.
    void spreadColumns();

    QList<reports::holdings::DrillEntry> m_entries; // the rows of the run with their codes
};
