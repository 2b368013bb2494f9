#pragma once

// "文献外借周期分析 － 分组分析": the returned loans per interval of lending days and reader
// type, with a total per interval, and its chart. The user divides the lending days by typing
// the upper bounds of the intervals one after another.

#include "charts/ChartOpener.h"
#include "reports/common/ReportFrame.h"
#include "reports/use/LendCycleCounting.h"

namespace reports {
class IntervalConditions;
class PeriodPanel;
}

class frmLendCycle final : public reports::ReportFrame, public charts::ChartSource
{
    Q_OBJECT

public:
    explicit frmLendCycle(QWidget *parent = nullptr);

    reports::PeriodPanel *panel() const;
    QPushButton *graphButton() const { return m_graph; }
    QComboBox *cobBook = nullptr;
    QLineEdit *txtInput = nullptr;
    QPushButton *cmdInput = nullptr;
    QPushButton *cmdReset = nullptr;
    QLineEdit *txtDate = nullptr;
    platform::SheetGrid *spdLendCycle = nullptr;

    const platform::SheetGrid &chartGrid() const override { return *spdLendCycle; }
    QString chartPeriodText() const override { return m_run.period.text; }
    bool chartGridHasRun() const override { return m_hasRun; }

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void layRows();

    QPushButton *m_graph = nullptr;
    reports::IntervalConditions *m_conditions = nullptr;
    reports::use::LendCycleConditions m_run;
    QString m_runDocType;
    bool m_hasRun = false;
};
