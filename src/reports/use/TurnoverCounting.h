#pragma once

// The loans and returns of one location against those of the whole library, per month of a
// year, per day of a month or per class of a template.

#include "reports/common/ReportConditions.h"

#include <QList>

namespace reports::use {

struct TurnoverCounts
{
    qint64 lentHere = 0;
    qint64 lentAll = 0;
    qint64 returnedHere = 0;
    qint64 returnedAll = 0;
};

// The loan kinds of the class grouping.
enum class LendMode { All, Ordinary, Copy };

// One element per month (Year) or per day (Month) of the period, in date order. A history
// row whose date gives no month or day of the period is left out. -1 after a failed query
// (reported).
int countTurnoverByDate(const QString &location, const Period &period, QList<TurnoverCounts> &rows);

// One element per class of the sets, which are installed for the counting calls. The location
// is compared trimmed on both sides. -1 after a failed call (reported) or without a class.
int countTurnoverByClass(const QString &location, const Period &period, LendMode mode, const TemplateSets &sets,
                         QList<TurnoverCounts> &rows);

// The number of date rows of the period: 12 for a year, the days of the month for a month.
int turnoverRowCount(const Period &period);

} // namespace reports::use
