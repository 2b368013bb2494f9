#pragma once

// The period of the workload sheets: the statistic type "年度" (one year by month) or "月度"
// (one month by day), the year as "yyyy年" stepped by its arrows between 1900 and this year,
// and the month "1月" to "12月".

#include "reports/workload/WorkloadCounting.h"

#include <QObject>

class QComboBox;
class QSpinBox;
class QWidget;

namespace reports::workload {

class WorkloadPeriod final : public QObject
{
    Q_OBJECT

public:
    explicit WorkloadPeriod(QWidget *parent);

    // Year and month of today, statistic type "年度".
    void reset(const QDate &today);
    bool yearMode() const;
    // The period of a run: mode, year, two-digit month and the period text.
    void fill(JobSheetConditions &conditions) const;
    // The year spin and the month list as one row.
    QWidget *timeBox() const { return m_timeBox; }

    QComboBox *cobStatType = nullptr;
    QSpinBox *txtYear = nullptr;
    QComboBox *cobMonth = nullptr;

signals:
    // A statistic type was chosen: the sheet is reset for that mode.
    void modeChosen();

private:
    void applyMode();

    QWidget *m_timeBox = nullptr;
};

} // namespace reports::workload
