#pragma once

// "读者荐购排行榜": the readers ranked by their purchase suggestions and recommendations of a
// year, a month or a period, among the readers of a type, a department and a grade group; a
// click on a reader lists what they suggested in the period.

#include "reports/common/ReportConditions.h"
#include "reports/rankings/ReaderRankingFrame.h"

class frmReadsuggest final : public reports::rankings::ReaderRankingFrame
{
    Q_OBJECT

public:
    explicit frmReadsuggest(QWidget *parent = nullptr);

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void subPrintDetail() override;
    void showDetail(int row) override;

private:
    reports::Period m_runPeriod; // the period of the ranking on show
};
