#pragma once

// "年度签收清单": the checked-in issues of one year's periodical orders per subscriber and
// distribution place, with the copies ordered and received, and the bound volumes.

#include "reports/common/ReportFrame.h"
#include "reports/periodicals/ArrivalCounting.h"

namespace reports::periodicals {

class PeriodicalPanel;

class FrmStatArrival final : public ReportFrame
{
    Q_OBJECT

public:
    explicit FrmStatArrival(QWidget *parent = nullptr);

    PeriodicalPanel *panel() const { return m_panel; }
    QComboBox *cmbBatch = nullptr;
    QCheckBox *chkDetail = nullptr;
    QCheckBox *chkShowBindInfo = nullptr;
    // The summary view: its headings only, no operation fills it.
    platform::SheetGrid *spdBase = nullptr;
    platform::SheetGrid *spdDetail = nullptr;

    void LoadBatchList();

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void switchView(bool detail);
    void ShowArrivalDetail();
    void MergeDetailRuns();
    void showBindInfo(bool ticked);

    PeriodicalPanel *m_panel = nullptr;
    QList<ArrivalRow> m_arrDetailRows;
    PanelChoice m_run;
    QString m_runBatch;
};

} // namespace reports::periodicals
