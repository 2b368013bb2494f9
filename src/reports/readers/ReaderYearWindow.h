#pragma once

// The reader analyses over years: the condition box "条件", whose row 0 holds the window's
// year boxes and whose row 1 the table date (today, read-only).

#include "reports/readers/ReaderWindow.h"

class QGridLayout;
class QLineEdit;

namespace reports::readers {

class YearStepper;

class ReaderYearWindow : public ReaderWindow
{
    Q_OBJECT

public:
    QLineEdit *txtDate = nullptr;

protected:
    ReaderYearWindow(const QString &name, const QString &caption, int heightTwips, int widthTwips,
                     charts::ChartMember member, QWidget *parent);

    QGridLayout *conditionGrid() const { return m_conditions; }
    // A year box of the condition box, at the current year.
    YearStepper *yearBox() const;

private:
    QGridLayout *m_conditions;
};

} // namespace reports::readers
