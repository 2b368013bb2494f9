#pragma once

// "阅览读者排行榜": the readers who came to the library most often in a year, a month or a
// period, at one location or at all, the first N by their number of visits.

#include "reports/common/ReportFrame.h"

namespace reports {
class PeriodOptionPanel;
}

class frmRedrCountYL final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmRedrCountYL(QWidget *parent = nullptr);

    void chooseCount(int index);
    void chooseLocation(int index);

    // 1: the visits of reader_stat are counted, under the heading "到达次数".
    qint16 m_intParent = 1;

    reports::PeriodOptionPanel *panel = nullptr;
    QComboBox *cmbLocation = nullptr;
    QComboBox *Cmbcount = nullptr;
    platform::SheetGrid *spdReader = nullptr;
    QLabel *LblCount = nullptr;
    QLabel *LblLocation = nullptr;
    QLabel *LblTime = nullptr;

    qint32 topCount() const { return m_lTopCount; }

protected:
    void subRunStat() override;
    void subPrintStat() override;

private:
    qint32 m_lTopCount = 10;
    QString m_runLocation; // of the ranking on show
    QString m_runPeriod;
};
