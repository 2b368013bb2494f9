#pragma once

// "预约图书分类统计" (kind 0) and "委托图书分类统计" (kind 1): requests, arrivals and arrivals
// lent per class and in total, with the two lending shares.

#include "reports/circulation/CirculationCounting.h"
#include "reports/common/ReportFrame.h"

namespace reports {
class ConditionPanel;
}

class frmPregClsStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmPregClsStat(qint16 intFrmType, QWidget *parent = nullptr);

    const qint16 intFrmType;
    reports::ConditionPanel *panel() const { return m_panel; }
    platform::SheetGrid *spdPreg = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    void showTemplateClasses();
    void setCounts(int row, const reports::circulation::RequestCounts &counts);
    void setShare(int col, int row, double part, double whole);

    reports::ConditionPanel *m_panel = nullptr;
    reports::CommonConditions m_run;
};
