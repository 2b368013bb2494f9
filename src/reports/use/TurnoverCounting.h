#pragma once

// The loans and returns of locations against those of the whole library, per month of a
// year, per day of a month or per class of a template. The period is read once for all the
// locations of a run.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QStringList>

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

// Per location in the order given, one element per month (Year) or per day (Month) of the
// period, in date order. A history row whose date gives no month or day of the period is
// left out. -1 after a failed query (reported).
int countTurnoverByDate(const QStringList &locations, const Period &period, QList<QList<TurnoverCounts>> &rows);

// Per location in the order given, one element per class of the sets, which are installed for
// the counting. The location is compared trimmed on both sides; the whole library counts the
// loans that name a location. -1 after a failed query (reported) or without a class.
int countTurnoverByClass(const QStringList &locations, const Period &period, LendMode mode, const TemplateSets &sets,
                         QList<QList<TurnoverCounts>> &rows);

// The number of date rows of the period: 12 for a year, the days of the month for a month.
int turnoverRowCount(const Period &period);

} // namespace reports::use
