#pragma once

// The order statistics that list single order lines with the bibliographic data of their
// records: the lines of one subscriber, and the arrival of the lines of one catalogue.

#include "reports/orders/OrderCounting.h"

#include <QDate>
#include <QList>

#include <optional>
#include <utility>

namespace reports::orders {

// The fund codes of a subscriber's accounts in code order; nullopt after a failed query
// (reported).
std::optional<QStringList> subscriberFunds(const QString &location);

// The lines of one subscriber (`fund` empty: all its funds) in the catalogues first ordered
// from `from` to `to`, one row of 15 cells per share of a line, and the total line.
// `counted` is false when the main query failed (reported).
OrderRows countSubscriberDetail(const QString &location, const QString &fund, const QString &from,
                                const QString &to);

// The day periods of the arrival rate: each piece as typed and its number of days.
struct ArrivalPeriods
{
    QStringList texts;
    QList<qint32> days;
};

// The periods of a text of pieces separated by commas (full-width ones too), up to the first
// empty piece. A piece that is no number of days that fits 32 bits gives nullopt and itself
// in `badPiece`.
std::optional<ArrivalPeriods> parseArrivalPeriods(const QString &text, QString *badPiece = nullptr);

// The catalogue numbers of a vendor's lines ordered from `from` to `to`; nullopt after a
// failed query (reported).
std::optional<QStringList> arrivalCatalogues(const QString &vendor, const QString &from, const QString &to);

// The order dates of a vendor's catalogue, latest first, each with its number of lines;
// nullopt after a failed query (reported).
std::optional<QList<std::pair<QString, qint64>>> catalogueOrderDates(const QString &vendor, const QString &catalogue);

struct ArrivalResult
{
    std::vector<QStringList> lines; // 13 cells, the line number first
    std::vector<bool> red;          // the line is not yet (fully) arrived
    QStringList rate;               // the cells of the rate row from column 0, 5 + 2N
    bool detailed = false;          // the lines were read (the detail grid is filled)
    bool counted = false;           // the arrived count was read too (the rate row is filled)
};

// The arrival of the lines of a vendor's catalogue (`vendor` empty: the catalogue number
// alone) against the assessment date: the first acceptance date of each line and its days
// from the assessment date, counted in every period not shorter than those days.
ArrivalResult countArrivals(const QString &vendor, const QString &catalogue, const QDate &assessment,
                            const ArrivalPeriods &periods);

} // namespace reports::orders
