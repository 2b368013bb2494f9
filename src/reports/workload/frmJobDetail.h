#pragma once

// "小组工作量统计": the work of the members of one work group over a range of days, per
// worker and job type, narrowed by the group's departments and job types.

#include "reports/workload/CrewWindow.h"

class frmJobDetail final : public reports::workload::CrewWindow
{
    Q_OBJECT

public:
    explicit frmJobDetail(QWidget *parent = nullptr);

    platform::SheetGrid *spdJobDetail = nullptr;
    // The department characters of the chosen group, in order of first appearance.
    QString departments() const { return m_strDepts; }

protected:
    void choose(const QString &group) override;
    bool confirm(int index) override;
    reports::workload::CrewConditions runConditions() override;

private:
    // The job types of the departments given; false when the query failed or found none.
    bool LoadJobTypes(const QString &departments);

    QList<reports::workload::WorkerEntry> m_arrWorkers;
    QString m_strDepts;
};
