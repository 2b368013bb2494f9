#pragma once

// The period chosen by option buttons: the year (with its spinner), a month of it, or the days
// between two date pickers. Each window has its own.
// A span that starts after its end is kept as it is: it finds nothing.

#include "reports/common/ReportConditions.h"

#include <QWidget>

#include <array>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace reports {

class PeriodOptionPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit PeriodOptionPanel(QWidget *parent = nullptr);

    // Both pickers on the day (the window passes the server's date at load).
    void setSpanDays(const QDate &day);

    PeriodKind kind() const { return m_kind; }
    // 2024年, 2024年 5月, 2024-03-01至2024-03-31
    QString periodText() const;
    Period period() const;

    // The user's choices, also for tests that drive the panel.
    void chooseKind(PeriodKind kind);
    void stepYear(int position);

    QRadioButton *optYear = nullptr;
    QRadioButton *optMonth = nullptr;
    QRadioButton *optDate = nullptr;
    QLineEdit *txtYear = nullptr;
    QScrollBar *sbYear = nullptr;
    QComboBox *cobMonth = nullptr;
    QDateEdit *DtpBegin = nullptr;
    QDateEdit *DTPEnd = nullptr;

signals:
    // The period or its text changed.
    void changed();

private:
    PeriodKind m_kind = PeriodKind::Year;
    int m_intPreYear = 0;
};

} // namespace reports
