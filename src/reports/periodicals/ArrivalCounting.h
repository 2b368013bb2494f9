#pragma once

// The annual check-in list: the copies of the checked-in issues of a year's order lines, one
// row per issue at one subscriber and distribution place, and the bound volumes of the year.

#include "core/QueryResult.h"
#include "reports/periodicals/PeriodicalConditions.h"

#include <QHash>
#include <QList>

namespace reports::periodicals {

// The order batches of the distributor and year, in the order the database returns them.
int loadBatchList(const QString &publCode, const QString &year, QStringList &batches);

struct ArrivalRow
{
    QString publCode, batch, asordNo, title, issn, location, disLocation, periId, issue, marcRecNo;
    double ordered = 0;  // dist_qty of the distribution line
    int copies = 0;      // the copies of the issue checked in for the place
};
// batch: one order batch of the year, empty for every batch.
int countArrivals(const PanelChoice &choice, const QString &batch, QList<ArrivalRow> &rows);

// The bound volumes accessioned in the year: per record, "year vol_peri" lines each ended by
// a carriage return and line feed.
int loadBindVolumes(const QString &year, QHash<QString, QString> &volumes);

} // namespace reports::periodicals
