#pragma once

// "图书荐购排行榜": the titles most suggested and recommended in a year, a month or a period,
// cut to the first N; a click on a title lists the readers who suggested a title of its order
// number in the period.

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportFrame.h"

namespace reports {
class PeriodPanel;
}

class frmBookSuggest final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmBookSuggest(QWidget *parent = nullptr);

    // The Click of Cmbcount: a listed count or one typed behind "[自定义]"; a refused or
    // cancelled answer keeps the count, an answer of 0 takes it and keeps the label.
    void chooseCount(int index);
    // The Click of the ranking grid.
    void clickTitle(int row);

    qint32 topCount() const { return m_lTopCount; }
    bool queried() const { return m_bQueried; }

    reports::PeriodPanel *panel = nullptr;
    QComboBox *Cmbcount = nullptr;
    QLabel *LblCount = nullptr;
    QLabel *LblTime = nullptr;
    platform::SheetGrid *spdBook = nullptr;
    platform::SheetGrid *spdReader = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    qint32 m_lTopCount = 10;
    bool m_bQueried = false;
    reports::Period m_runPeriod; // the period of the ranking on show
};
