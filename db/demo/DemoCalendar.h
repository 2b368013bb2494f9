#pragma once

// Days of the demo's history as Julian day numbers, their texts in the database's forms, and
// how busy the library is on each of them.

#include <QDate>
#include <QString>

#include <vector>

namespace db::demo {

class DemoCalendar final
{
public:
    // From 1 January of firstYear - oldYears (the old collection) to the anchor.
    DemoCalendar(int firstYear, QDate anchor, int oldYears);

    int firstDay() const { return m_first; }         // of the old collection
    int historyStart() const { return m_history; }   // 1 January of the first year
    int anchorDay() const { return m_anchor; }
    int anchorYear() const { return m_anchorYear; }
    int yearOf(int day) const { return QDate::fromJulianDay(day).year(); }

    // 'yyyy-mm-dd', for the days of the history and half a year after the anchor (due dates)
    const QString &dayText(int day) const { return m_texts[size_t(day - m_first)]; }
    // 'yyyy-mm-ddhh:mm:ss', the date directly followed by the time
    QString dateTimeText(int day, int second) const;

    // How many loans a day sees relative to others: terms busier than holidays, week days
    // busier than weekends, none in the first week of October when the rooms are closed,
    // and a little more each year.
    double loanWeight(int day) const { return m_weights[size_t(day - m_first)]; }
    const std::vector<double> &loanWeights() const { return m_weights; }

private:
    int m_first, m_history, m_anchor, m_anchorYear;
    std::vector<QString> m_texts;
    std::vector<double> m_weights;
};

} // namespace db::demo
