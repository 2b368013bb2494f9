#pragma once

// What arrived through the acceptance batches of a period, order by order: the accessioned
// copies of each order of a subscriber and fund, then the gift and exchange items of the
// orders, each row with the title data of its MARC record.

#include "reports/common/OutlineRows.h"

#include <QString>
#include <QStringList>

namespace reports::funds {

struct FundDetailConditions
{
    QString from;      // the acceptance dates, "yyyy-mm-dd", both included
    QString to;
    QString location;  // empty: every subscriber
    QStringList funds; // empty: every fund
    QString classType; // empty: every ledger class
};

// The most funds the panel selects at once.
inline constexpr int kMaxChosenFunds = 998;

struct FundDetail
{
    OrderRows rows; // 14 cells: the number of an arrival row (none for a gift row), the
                    // subscriber, the fund, the order, title, responsibility, ISBN,
                    // publisher, volumes, the average price, list and net sums, the vendor and
                    // the MARC number; the totals line
    int arrivals = 0; // how many rows are arrival rows
};

FundDetail countFundArrivalDetail(const FundDetailConditions &conditions);

} // namespace reports::funds
