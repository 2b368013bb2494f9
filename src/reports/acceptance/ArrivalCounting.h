#pragma once

// The books that arrived through acceptance, per class of a classification template: titles,
// copies, price and the titles ever lent, with the copies without a call number and the
// grand total counted on their own.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QString>

namespace reports::acceptance {

struct ArrivalConditions
{
    QString supplier;  // a supplier code; empty: every supplier
    QString batch;     // an acceptance batch; when set the dates do not apply
    QString from;      // "yyyy-mm-dd", both days included
    QString to;
    QString classType; // a ledger category code; empty: every category
};

struct ArrivalFigures
{
    double titles = 0;
    double copies = 0;
    double price = 0;
    double lentTitles = 0;
};

struct ArrivalCount
{
    QList<ArrivalFigures> classes; // one per class of the template, in its order
    ArrivalFigures unassigned;     // copies without a call number (lent titles not counted)
    ArrivalFigures total;          // every arrived copy
};

// The " AND ..." clauses on the acceptance batch the conditions choose.
QString arrivalCondition(const ArrivalConditions &conditions);

// Counts with the template itself, whatever another window loaded since. False after the
// failure was reported: a failed statement, or a template without classes (its own message).
// count is only changed on success.
bool countArrivals(const ArrivalConditions &conditions, const TemplateSets &sets, ArrivalCount &count);

// copies / titles (or lent / titles) as "0.00", halves away from zero; "0.00" without titles.
QString arrivalRatio(double part, double titles);

} // namespace reports::acceptance
