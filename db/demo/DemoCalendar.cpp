/*
 * Lays out one text and one loan weight for each day from the old collection's start to 183 days
 * after the anchor. Both vectors are filled in step, so day - m_first finds a day in either, and
 * days outside that span must not be asked for.
 */
#include "db/demo/DemoCalendar.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Spring term March to June, autumn term September to December; the winter holiday and the
// summer months are quiet.
constexpr int kDaysAfter = 183;

constexpr double kMonthWeights[12] = {0.5, 0.35, 1.2, 1.25, 1.15, 1.0, 0.45, 0.35, 1.3, 1.1, 1.2, 1.0};

} // namespace

DemoCalendar::DemoCalendar(int firstYear, QDate anchor, int oldYears)
    : m_first(int(QDate(firstYear - oldYears, 1, 1).toJulianDay())),
      m_history(int(QDate(firstYear, 1, 1).toJulianDay())),
      m_anchor(int(anchor.toJulianDay())),
      m_anchorYear(anchor.year())
{
    const int last = m_anchor + kDaysAfter;
    m_texts.reserve(size_t(last - m_first + 1));
    m_weights.reserve(size_t(last - m_first + 1));
    for (int day = m_first; day <= last; ++day) {
        const QDate date = QDate::fromJulianDay(day);
        m_texts.push_back(date.toString(u"yyyy-MM-dd"_s));
        double weight = 0;
        // Old years and days after the anchor have a text but weight 0.
        if (day >= m_history && day <= m_anchor && !(date.month() == 10 && date.day() <= 7)) {
            // A Saturday in March two years after firstYear weighs 1.2 * 1.12 * 0.6 = 0.8064.
            weight = kMonthWeights[date.month() - 1] * (1.0 + 0.06 * (date.year() - firstYear));
            if (date.dayOfWeek() == 6)
                weight *= 0.6;
            else if (date.dayOfWeek() == 7)
                weight *= 0.45;
        }
        m_weights.push_back(weight);
    }
}

QString DemoCalendar::dateTimeText(int day, int second) const
{
    // Takes seconds since midnight: 32707 gives 09:05:07.
    const int h = second / 3600, m = second / 60 % 60, s = second % 60;
    const char16_t time[] = {char16_t(u'0' + h / 10), char16_t(u'0' + h % 10), u':',
                             char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u':',
                             char16_t(u'0' + s / 10), char16_t(u'0' + s % 10)};
    // The array has no terminating null, hence the explicit length.
    return dayText(day) + QStringView(time, 8);
}

} // namespace db::demo
