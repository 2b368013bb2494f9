#pragma once

// "年度馆藏订购分布统计": the copies and money of one year's subscriptions per subscriber or
// per distribution place, with a total row.

#include "reports/common/ReportFrame.h"
#include "reports/periodicals/PeriodicalConditions.h"

#include <array>

class QRadioButton;

namespace reports::periodicals {

class PeriodicalPanel;

class FrmStatLocaAll final : public ReportFrame
{
    Q_OBJECT

public:
    explicit FrmStatLocaAll(QWidget *parent = nullptr);

    PeriodicalPanel *panel() const { return m_panel; }
    std::array<QRadioButton *, 2> optLoca{};
    platform::SheetGrid *spdStatics = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    PeriodicalPanel *m_panel = nullptr;
    PanelChoice m_run;
    bool m_runBySubscriber = true;
};

} // namespace reports::periodicals
