#pragma once

// The year with its spinner and the month, with the period text laid over them: the controls
// every window that counts by year, month or free period shows.

#include <QString>

class QComboBox;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace reports {

QString yearText(int year); // 2024年

struct PeriodControls
{
    QWidget *box = nullptr;     // holds the two layers below, one over the other
    QWidget *yearBox = nullptr; // txtYear, sbYear and cobMonth
    QLineEdit *txtYear = nullptr;
    QScrollBar *sbYear = nullptr;
    QComboBox *cobMonth = nullptr;
    QLineEdit *txtStatTime = nullptr;
};

// At the workstation's year and month; the spinner at 0 goes back to the year 1000 at most and
// never beyond the year at load.
PeriodControls buildPeriodControls(QWidget *parent);

// The spinner moved to position: up (a smaller position) is a year later, down a year earlier.
// False when the position has not changed.
bool stepYearText(QLineEdit &txtYear, int position, int &lastPosition);

} // namespace reports
