#pragma once

// "人员工作量统计": the work of each chosen worker per job type, in one year by month or in
// one month by day, one sheet per worker named by the worker number.

#include "reports/common/ReportFrame.h"
#include "reports/workload/WorkerCounting.h"

class frmStatCond;

class frmWorker final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmWorker(QWidget *parent = nullptr);

    // The name of a chosen worker; the number itself when none of them has it.
    QString strGetWkrName(const QString &workerNo) const;
    frmStatCond *conditions() const { return m_conditions; }

    QPushButton *searchButton = nullptr;
    platform::SheetGrid *spdWorker = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void showConditions();
    // One empty sheet per chosen worker, with the headings of the mode.
    void laySheets(const reports::workload::JobSheetConditions &period,
                   const QList<reports::workload::WorkerEntry> &workers);

    frmStatCond *m_conditions = nullptr;
    reports::workload::JobSheetConditions m_run;
    QList<reports::workload::WorkerEntry> m_runWorkers;
};
