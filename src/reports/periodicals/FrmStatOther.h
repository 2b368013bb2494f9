#pragma once

// "年度杂项订购清单": one year's order lines grouped by country, language, publisher or
// frequency, each group under a heading row "name【n】".

#include "reports/common/ReportFrame.h"
#include "reports/periodicals/PeriodicalConditions.h"

namespace reports::periodicals {

class PeriodicalPanel;

class FrmStatOther final : public ReportFrame
{
    Q_OBJECT

public:
    explicit FrmStatOther(QWidget *parent = nullptr);

    PeriodicalPanel *panel() const { return m_panel; }
    QComboBox *cmbCond = nullptr;
    platform::SheetGrid *spdTotal = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    PeriodicalPanel *m_panel = nullptr;
    PanelChoice m_run;
    QString m_runKind;
};

} // namespace reports::periodicals
