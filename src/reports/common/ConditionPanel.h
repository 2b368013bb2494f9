#pragma once

// The condition panel of the per-class statistics: the period (kind, year, month or a span
// from the two-date dialog), the document type, the language, the classification template and
// the location. Each window has its own panel and so its own period, span and template; the
// window adds its further conditions to grid() and connects them to noteChange().
//
// Every change of a condition emits changed(), by which the window marks its result stale.

#include "reports/common/ReportConditions.h"

#include <QGroupBox>

#include <array>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace reports {

class ConditionPanel final : public QGroupBox
{
    Q_OBJECT

public:
    // withPeriod false: the window has date pickers of its own (no year, month or kind).
    ConditionPanel(const QString &title, bool withPeriod, QWidget *parent = nullptr);

    // Fills the lists and prepares the first template. False when the template list cannot
    // be read: the template list and the lists after it stay empty.
    bool load();

    // Places a caption and a control at (row, column pair) of the panel's grid.
    void place(int row, int pair, const QString &caption, QWidget *control);
    QGridLayout *grid() const { return m_grid; }
    // The period controls as one widget (year with its arrows, month, the span text).
    QWidget *periodBox() const { return m_periodBox; }
    // For the window's own conditions: every change of them is a change of the panel.
    void noteChange() { emit changed(); }

    // The conditions now, the period with its checks applied: nullopt when the run must not
    // start (nothing is shown then).
    std::optional<CommonConditions> conditions(const QDate &today) const;
    QString periodText() const;
    QString locationText() const { return m_locationText; }
    const TemplateSets &templateSets() const { return m_template; }

    // The user's choices, also for tests that drive the panel.
    void chooseStatType(int index);
    void chooseTemplate(int index);
    void chooseLocation(int index);
    void stepYear(int position);

    QComboBox *cobStatType = nullptr;
    QLineEdit *txtYear = nullptr;
    QScrollBar *sbYear = nullptr;
    QComboBox *cobMonth = nullptr;
    QLineEdit *txtStatTime = nullptr;
    QComboBox *cboDocType = nullptr;
    QComboBox *cboLanguage = nullptr;
    QComboBox *cboTemplate = nullptr;
    QComboBox *cobLoca = nullptr;

signals:
    void changed();
    // The window's template was replaced; its classes are in templateSets().
    void templateChosen();

private:
    void updateStatTime();

    QGridLayout *m_grid = nullptr;
    QWidget *m_periodBox = nullptr;
    QWidget *m_yearBox = nullptr;
    int m_intPreYear = 0;
    int m_templateIndex = -1;
    // the span of this window's last two-date dialog
    bool m_bDateOK = false;
    QDate m_dateFrom;
    QDate m_dateTo;
    // the last confirmed pick of "多选馆藏地"
    QStringList m_strLocaCodes;
    QString m_strLocaNames;
    QString m_locationText;
    TemplateSets m_template;
};

// Two date pickers starting at today, with "到" between them, as one widget.
QWidget *dateSpan(QWidget *parent, std::array<QDateEdit *, 2> &pickers);

inline constexpr char16_t kAdhocTemplate[] = u"[自定义]";
inline constexpr char16_t kAllLocations[] = u"所有馆藏地";
inline constexpr char16_t kSeveralLocations[] = u"多选馆藏地";

} // namespace reports
