#pragma once

// "新书分配统计 － 按馆藏地统计": the new titles, copies and their price that each location
// received in a year, a month, a span or in chosen handover batches, and the totals row
// "馆藏合计" whose titles are counted once over all locations. A location row opens the list
// of its titles.

#include "reports/common/ReportFrame.h"
#include "reports/holdings/HoldingsDrillDown.h"

namespace reports::newbooks {
class NewBookPanel;
}

class frmNewBookAllStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmNewBookAllStat(QWidget *parent = nullptr);

    void DoStat();
    void ShowDetail(int row);

    reports::newbooks::NewBookPanel *panel = nullptr;
    platform::SheetGrid *SpdNewBookAllotStat = nullptr;
    QPushButton *bookButton = nullptr;

    QString m_strSQLCond;   // the condition of the run shown
    QString m_strDocType;
    QString m_strStatType;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    // Shows no result: the grid without rows, print and the detail off.
    void clearResult();

    bool m_bQueried = false;
    // The run's snapshot: the texts of its headings and the rows with their codes.
    QString m_runPeriod;
    QString m_runDocType;
    QString m_runLanguage;
    QString m_runBatches;
    QList<reports::holdings::DrillEntry> m_entries;
};
