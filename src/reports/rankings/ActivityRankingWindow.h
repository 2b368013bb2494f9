#pragma once

// The readers ranked by their loans ("读者借阅排行榜"), reservations ("读者预约排行榜") or
// entrustments ("读者委托排行榜") of a year, a month or a period, under location, reader and
// call-number conditions; the loans add the unit, the lending mode and several locations
// picked at once.

#include "reports/rankings/RankingCounting.h"
#include "reports/rankings/ReaderRankingFrame.h"

class QCheckBox;
class QLineEdit;

namespace reports::rankings {

class ActivityRankingWindow final : public ReaderRankingFrame
{
    Q_OBJECT

public:
    explicit ActivityRankingWindow(Activity activity, QWidget *parent = nullptr);

    // The grade groups and the units.
    bool loadLists() override;

    void chooseLocation(int index);

    QComboBox *cobLoca = nullptr;
    QComboBox *cboDept = nullptr;     // loans only
    QComboBox *cobLendMode = nullptr; // loans only
    QCheckBox *chkKind = nullptr;
    QLineEdit *txtCallNo = nullptr;

protected:
    void subRunStat() override;
    void subPrintStat() override;
    void subPrintDetail() override;
    void showDetail(int row) override;

private:
    // The conditions as the controls stand; nullopt when the run must stop.
    std::optional<ActivityConditions> conditions();
    QString conditionLine() const;

    Activity m_activity;
    QStringList m_pickedCodes; // the last confirmed pick of "多选馆藏地"
    QString m_pickedNames;
    // The run on show: its period, location and condition texts.
    QString m_runPeriod;
    QString m_runLocation;
    QString m_runConditions;
};

} // namespace reports::rankings
