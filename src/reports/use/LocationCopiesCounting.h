#pragma once

// The copies of each location at the moment of the run: lendable (status 41), out on loan now,
// and the difference on the shelf, optionally limited by the copies' accession date and the
// loans' lending date (both ends included).

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace reports::use {

struct DateRange
{
    QDate from;
    QDate to;
};

struct LocationCopies
{
    QString location; // the code
    int lendable = 0;
    int lent = 0;
};

// One row per location with lendable copies, in the order of the codes; the loans of a
// location without a lendable copy are left out. -1 when a query failed (reported).
int countLocationCopies(const std::optional<DateRange> &accession, const std::optional<DateRange> &lending,
                        QList<LocationCopies> &rows);

} // namespace reports::use
