#pragma once

// The frame of the holdings statistics over a range of dates: the condition box "条件" with a
// tick box that limits the run to the dates and the two pickers it switches, and the read-only
// result grid.

#include "reports/common/ReportFrame.h"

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
    // of the condition box's grid, for the window's other conditions around them.
    HoldingsDateFrame(const QString &caption, int heightTwips, int widthTwips, const QString &dateCaption,
                      QWidget *parent);

    QGridLayout *conditionGrid() const { return m_conditions; }
    // "所有馆藏地" and the worker's holding locations, with their codes as item data.
    QComboBox *locationList() const;

private:
    QGridLayout *m_conditions;
};

} // namespace reports::holdings
