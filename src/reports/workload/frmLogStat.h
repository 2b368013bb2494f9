#pragma once

// "日志统计": the number of business-log entries of a date range per log type and worker.

#include "reports/common/ReportFrame.h"

namespace reports::workload {
class LogPanel;
}

class frmLogStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmLogStat(QWidget *parent = nullptr);

    reports::workload::LogPanel *panel() const { return m_panel; }
    QString m_strLogHead;
    platform::SheetGrid *spdShow = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void InitGrid();

    reports::workload::LogPanel *m_panel = nullptr;
    QStringList m_runHeadings;
};
