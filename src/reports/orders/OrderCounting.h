#pragma once

// The counting of the acquisitions order statistics: the conditions of a run in, the rows of
// the result grid (cell texts as the grid shows them, column 0 first) and the total line out.
// A catalogue of a vendor belongs to a period when the earliest order date of all its lines
// lies in it; then all of its lines count, whatever their own dates.

#include "reports/common/OutlineRows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace reports::orders {

// The order lines of the catalogues first ordered from `from` to `to` ("yyyy-mm-dd"): a
// condition on order_record columns, named after `table` ("A.", "order_record.") or, by
// default, without a table prefix.
QString catalogueInPeriodCond(const QString &from, const QString &to, const QString &table = {});

using reports::OrderRows;

// The vendor statistics: one row per vendor and catalogue, 11 cells.
OrderRows countVendorOrders(const QString &from, const QString &to);

// The subscriber statistics: one row per subscriber, fund, vendor and catalogue, 11 cells.
OrderRows countSubscriberOrders(const QString &from, const QString &to);

// The overdue statistics of one vendor (empty: all): one row per vendor and catalogue, 11
// cells. `keepGoing` is asked once for each order state of each catalogue, with the number
// of those steps, and may stop the run (a Cancel).
OrderRows countOverdueOrders(const QString &vendor, const QString &from, const QString &to,
                             const std::function<bool(int record, int records)> &keepGoing = {});

// The not-arrived rate of a row as the grid shows it: "12.50%".
QString notArrivedRate(double notArrived, double ordered);

} // namespace reports::orders
