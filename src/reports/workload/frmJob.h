#pragma once

// "业务工作量统计": the work of the whole staff per job type and unit, in one year by month or
// in one month by day, with a total per row and the kind, volume and amount totals.

#include "reports/common/ReportFrame.h"
#include "reports/workload/WorkloadCounting.h"

namespace reports::workload {
class WorkloadPeriod;
}

class frmJob final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmJob(QWidget *parent = nullptr);

    reports::workload::WorkloadPeriod *period() const { return m_period; }
    QComboBox *cobJob = nullptr;
    platform::SheetGrid *spdJob = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    // Headings of the mode without body rows.
    void layHeadings(const reports::workload::JobSheetConditions &conditions);
    void showSheet(const reports::workload::JobSheet &sheet);

    reports::workload::WorkloadPeriod *m_period = nullptr;
    reports::workload::JobSheetConditions m_run;
};
