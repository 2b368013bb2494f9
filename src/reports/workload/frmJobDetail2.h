#pragma once

// "部门工作量统计": the work of the workers of one department over a range of days, per
// worker and job type, narrowed by workers and job types.

#include "reports/workload/CrewWindow.h"

class frmJobDetail2 final : public reports::workload::CrewWindow
{
    Q_OBJECT

public:
    explicit frmJobDetail2(QWidget *parent = nullptr);

    platform::SheetGrid *spdBook = nullptr;

protected:
    void choose(const QString &department) override;
    reports::workload::CrewConditions runConditions() override;

private:
    qint32 m_lDeptNo = 1;
    QList<reports::workload::WorkerEntry> m_arrWorkers;
};
