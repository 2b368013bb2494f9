#pragma once

// The copies per current item status, over all copies or those of one location, or as a
// table of locations by statuses whose cells read copies "/" price sum.

#include "reports/holdings/DateLimit.h"
#include "reports/holdings/HoldingsCounting.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports::holdings {

// The dates are those of the intake, "限定入藏时间".
struct StatusConditions : DateLimit
{
    QString locationCode; // empty: every location (the status mode only)
};

struct StatusColumn
{
    QString code;
    double copies = 0;
    double price = 0;
};

// A price sum as the grid shows it: rounded to cents, no trailing zeros, no exponent.
QString priceSumText(double sum);

// The status mode: one column per status that occurs, by ascending code.
Outcome countByStatus(const StatusConditions &conditions, QList<StatusColumn> &columns);

struct StatusTable
{
    QStringList statuses;   // every status that occurs, by code
    QStringList locations;  // every location code that occurs, then "" for the copies without one
    // cells[location][status]: the count, "/" and the price sum (nothing when no copy has
    // a price); empty where no copy lies.
    QList<QStringList> cells;
};

// The location mode, over the same copies as the status mode; Empty when no copy counts.
Outcome countStatusByLocation(const StatusConditions &conditions, StatusTable &table);

} // namespace reports::holdings
