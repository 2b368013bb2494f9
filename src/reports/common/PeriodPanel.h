#pragma once

// The period panel of the lending statistics: the statistic type (year, month or a span from
// the two-date dialog), the year with its arrows, the month, the period text laid over them
// and, for the lending-volume analyses, the location list. Each window has its own panel and
// so its own year position and its own span: the dates are copied when this panel's dialog
// closes, and a dialog of another window changes nothing here.
//
// The window takes from the panel at the start of a run: the period (nullopt when the run must
// do nothing), its condition with the window's own SQL openings, the location condition and the
// period text.

#include "reports/common/ReportConditions.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace reports {

struct PeriodPanelOptions
{
    QString yearCaption;         // the label left of the year controls; none when empty
    bool withLocation = false;   // the location list cobLoca
    bool runAfterCancel = false; // a span run goes ahead with the dates a cancelled dialog left
    QString locationCaption;     // the label left of cobLoca; none when empty
    bool strictStops = false;    // a year after the workstation's or a span that starts after
                                 // its end also stops a run
    QString kindCaption = QStringLiteral("统计类型"); // the label left of cobStatType; none when empty
};

class PeriodPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit PeriodPanel(const PeriodPanelOptions &options, QWidget *parent = nullptr);

    // Fills cobLoca with "所有馆藏地" and the locations of operation type '3' in the order of
    // their sequence numbers. False when the query fails (reported) or finds nothing: the list
    // stays empty then.
    bool loadLocations();

    // While it answers true, the span cannot be chosen: the choice shows `message` and changes
    // nothing, and period() refuses a run with the same message.
    void setSpanRefusal(std::function<bool()> refused, const QString &message);

    // The period of a run: nullopt (nothing shown, unless the span is refused) when a span was
    // not confirmed in this panel's dialog and the window does not run after a Cancel, and with
    // strictStops when checkedPeriod() refuses it.
    std::optional<Period> period() const;
    // The period text as shown: 2024年, 2024年5月, 2024-03-01 到 2024-05-31.
    QString periodText() const;
    PeriodKind kind() const;
    // The chosen location, matched by its code (All while "所有馆藏地" or an empty list).
    LocationChoice location() const;
    // opening + the quoted code of the chosen location; empty for "所有馆藏地".
    QString locationCondition(const QString &opening) const;

    // The user's choices, also for tests that drive the panel.
    void chooseStatType(int index);
    void stepYear(int position);
    void chooseMonth(int index);

    QComboBox *cobStatType = nullptr;
    QLineEdit *txtYear = nullptr;
    QScrollBar *sbYear = nullptr;
    QComboBox *cobMonth = nullptr;
    QLineEdit *txtStatTime = nullptr;
    QComboBox *cobLoca = nullptr; // only withLocation
    QHBoxLayout *row() const { return m_row; }

signals:
    // Any change of a condition.
    void changed();

private:
    void updateStatTime();

    PeriodPanelOptions m_options;
    QHBoxLayout *m_row = nullptr;
    QWidget *m_yearBox = nullptr;
    int m_lastYearPosition = 0;
    bool m_bDateOK = false;
    QDate m_dateFrom;
    QDate m_dateTo;
    QStringList m_locaCodes; // the codes of cobLoca's entries after "所有馆藏地"
    std::function<bool()> m_spanRefused;
    QString m_refusal;
};

} // namespace reports
