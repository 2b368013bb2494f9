#pragma once

// The frame of the holdings statistics over a range of dates: the condition box "条件" with a
// tick box that limits the run to the dates and the two pickers it switches, the read-only
// result grid, and its print under the conditions of the run shown.

#include "reports/common/ReportFrame.h"
#include "reports/holdings/DateLimit.h"

class QGridLayout;

namespace reports::holdings {

class HoldingsDateFrame : public ReportFrame
{
    Q_OBJECT

public:
    QCheckBox *chkIndate = nullptr;
    QDateEdit *DTPicker1[2] = {nullptr, nullptr};
    platform::SheetGrid *spdBookStat = nullptr;

protected:
    // The tick box (captioned dateCaption, ticked), the pickers at today and "到" stand in row 1
    // of the condition box's grid, for the window's other conditions around them. The print
    // names the run's dates under datesHeading and keeps its user layouts under app.
    HoldingsDateFrame(const QString &caption, int heightTwips, int widthTwips, const QString &dateCaption,
                      const QString &datesHeading, const QString &app, QWidget *parent);

    QGridLayout *conditionGrid() const { return m_conditions; }
    // A list of "所有馆藏地" and the worker's holding locations, with their codes as item data,
    // after its caption in the pair of columns from column in row 0 of the condition box.
    QComboBox *addLocationList(const QString &caption, int column);
    // The dates as the tick box and the pickers stand.
    DateLimit dateLimit() const;
    // The conditions of the run shown, which the print names: its dates and its location line.
    void keepRun(const DateLimit &dates, const QString &locationLine);

    // Every column of the grid.
    void subPrintStat() override;

private:
    QGridLayout *m_conditions;
    QString m_datesHeading;
    QString m_app;
    DateLimit m_runDates;
    QString m_runLocationLine;
};

} // namespace reports::holdings
