#pragma once

// What arrived through the acceptance batches of a period, per subscriber and fund: titles,
// volumes and the list and net sums of the accessioned copies, the gift and exchange items
// taken in without property numbers as rows of their own, and each fund account's balance.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace reports::funds {

struct FundArrivalConditions
{
    QString from;      // the acceptance dates, "yyyy-mm-dd", both included
    QString to;
    QString location;  // empty: every subscriber
    QString fund;      // empty: every fund
    QString classType; // empty: every ledger class
};

struct FundArrivalRow
{
    QString location;
    QString fund;
    qint64 titles = 0;
    qint64 volumes = 0;
    qint64 listCents = 0;
    qint64 netCents = 0; // none for gift rows
    bool gift = false;
    std::optional<qint64> balanceCents; // none when the subscriber has no account of the fund
};

struct FundArrivals
{
    std::vector<FundArrivalRow> rows; // the accessioned rows, then the gift rows, each by code
    bool anyGift = false;
    bool wholeList = false; // neither one subscriber nor one fund chosen: the rows are grouped
    qint64 titles = 0;
    qint64 volumes = 0;
    qint64 listCents = 0;
    qint64 netCents = 0;
    bool counted = false; // false after a failed statement (reported)
};

// The number of fund accounts of the subscribers; nullopt after a failed query (reported).
std::optional<int> subscriberAccountCount();

// The fund codes a subscriber has accounts for, every fund source for an empty location, in
// code order; nullopt after a failed query (reported).
std::optional<QStringList> fundChoices(const QString &location);

FundArrivals countFundArrivals(const FundArrivalConditions &conditions);

enum class FundGrouping { Subscriber, Fund, None };

struct FundGridRow
{
    QStringList cells; // 10, column 0 empty
    bool subtotal = false;
};

// The grid of a run: the rows with names, sorted by columns 1 and 2 and, grouped, each group
// under a subtotal row. With a single subscriber or fund the rows stay in code order.
std::vector<FundGridRow> fundArrivalGrid(const FundArrivals &arrivals, FundGrouping grouping);

// " 总 计: 3 种, 7 册, 码洋 12.50元, 实洋 10.00元"
QString fundTotalLine(qint64 titles, qint64 volumes, qint64 listCents, qint64 netCents);
// The averages per title and volume of a run; empty when it found no title.
QString fundAverageLine(const FundArrivals &arrivals);

} // namespace reports::funds
