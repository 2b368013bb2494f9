#pragma once

// "馆藏分布统计": the copies by location or by document type, with titles, copies, list and
// real prices, and the totals row "馆藏合计" whose titles are counted distinct.

#include "reports/common/ReportFrame.h"
#include "reports/holdings/HoldingsCond.h"
#include "reports/holdings/HoldingsDrillDown.h"

class QComboBox;
class QPushButton;

namespace platform {
class SheetGrid;
}

namespace reports::holdings {
class HoldingsPanel;
}

class frmLocaStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmLocaStat(QWidget *parent = nullptr);

    void DoStat();
    void ShowDrillDown(int row);

    reports::holdings::HoldingsPanel *panel = nullptr;
    QComboBox *cboChose = nullptr;
    platform::SheetGrid *spdLocaStat = nullptr;
    QPushButton *bookButton = nullptr;

    QString m_OperMode;
    QString m_strSQLCond;
    QString m_strDocType;
    QString m_strLocType;
    QString m_strStatType;
    bool m_bHasResult = false;

protected:
    void subRunStat() override;
    void subPrintStat() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every column as wide as the others: the grid's width less 750 twips, shared out.
    void spreadColumns();

    reports::holdings::HoldingsSettings m_run; // the settings of the run shown
    QString m_language;
    QList<reports::holdings::DrillEntry> m_entries; // the rows of the run with their codes
};
