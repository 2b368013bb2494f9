/*
 * Counts what arrived in a period per subscriber and fund, and turns the result into grid rows and
 * summary lines. countFundArrivals runs three queries, for copies, gifts and balances, and joins
 * them in memory by location and fund code. fundArrivalGrid then replaces codes by names, sorts
 * and adds subtotals, while fundTotalLine and fundAverageLine word the totals. Money stays in
 * whole cents until it is formatted.
 */
#include "reports/funds/FundArrivalCounting.h"

#include "reports/funds/FundMoney.h"
#include "reports/orders/OrderDetailCounting.h"
#include "reports/orders/OrderQuery.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "platform/grid/VbFormat.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using reports::orders::kFirstRecord;
using reports::orders::selectRows;

namespace reports::funds {

namespace {

const QString kGiftNote = u"送赠交换无财产验收"_s;

// The batches of the period (and ledger class) and the subscriber and fund conditions.
QString arrivalConditions(const FundArrivalConditions &c)
{
    // The dates and the ledger class belong to check_acct and therefore stay inside the subquery,
    // which is closed after them. Location and fund are columns of the outer table. The text
    // starts with WHERE, so a caller can append further AND conditions, as the gift query does.
    QString sql = u"  WHERE chk_batch_no in (select chk_batch_no from check_acct   where check_acct.chk_batch_date>="_s
        + LIB_Quote(c.from) + u"    AND check_acct.chk_batch_date<="_s + LIB_Quote(c.to);
    if (!c.classType.isEmpty())
        sql += u" AND class_type_code ="_s + LIB_Quote(c.classType);
    sql += u")"_s;
    if (!c.location.isEmpty())
        sql += u" AND location="_s + LIB_Quote(c.location);
    if (!c.fund.isEmpty())
        sql += u" AND fund_src_code="_s + LIB_Quote(c.fund);
    return sql;
}

QString accountKey(const QString &location, const QString &fund)
{
    // The null character keeps the two codes apart: without it, "A" with "BC" and "AB" with "C"
    // would share one key.
    return location + QChar(0) + fund;
}

} // namespace

std::optional<int> subscriberAccountCount()
{
    QueryResult accounts;
    if (!selectRows(u" SELECT location_sort.location,        sub_acct.fund_src_code    FROM location_sort,sub_acct "_s
                    u"  WHERE location_sort.location=sub_acct.location     AND location_sort.oper_type="_s
                        + LIB_Quote(QVariant(0)) + u"  ORDER BY sequence,sub_acct.fund_src_code "_s,
                    accounts))
        return std::nullopt;
    return accounts.recordCount();
}

std::optional<QStringList> fundChoices(const QString &location)
{
    if (!location.isEmpty())
        return reports::orders::subscriberFunds(location);
    return reports::orders::selectColumn(u" SELECT fund_src_code    FROM fund_src_code   ORDER BY fund_src_code "_s);
}

FundArrivals countFundArrivals(const FundArrivalConditions &c)
{
    FundArrivals out;
    const QString conditions = arrivalConditions(c);
    const QString order = u"  group by location,fund_src_code  order by location,fund_src_code"_s;
    QueryResult copies, gifts, balances;
    // The queries run in turn and the first failure stops the chain, leaving counted false and the
    // rows empty. The copies and gifts select their first five fields in the same order, which
    // lets one routine read both.
    if (!selectRows(u" SELECT location,fund_src_code,count(distinct marc_rec_no),Count(*),sum(price),sum(real_price) "_s
                    u"   FROM indi_acct"_s
                        + conditions + order,
                    copies)
        || !selectRows(u" SELECT location,fund_src_code,Count(DISTINCT marc_rec_no),sum(SET_QTY * vol_qty),"_s
                       u"sum(SET_QTY * price)    FROM bk_prsn_exch_lst"_s
                           + conditions + u" AND SET_QTY>0"_s + order,
                       gifts)
        || !selectRows(u" SELECT location,fund_src_code,bala_amt    FROM sub_acct  order by location,fund_src_code "_s,
                       balances))
        return out;

    // Every row finds its account by its codes, whatever order the server sorted them in.
    QHash<QString, qint64> balance;
    for (int r = kFirstRecord; r < balances.recordCount() + kFirstRecord; ++r) {
        const QString key = accountKey(balances.text(0, r), balances.text(1, r));
        // Should an account appear twice, the first balance read is kept.
        if (!balance.contains(key))
            balance.insert(key, toCents(balances.number(2, r)));
    }
    // Adds one result to the rows and the grand totals. The gift query has no sixth field, so its
    // net sum is set to 0 instead of being read.
    const auto add = [&](const QueryResult &result, bool gift) {
        for (int r = kFirstRecord; r < result.recordCount() + kFirstRecord; ++r) {
            FundArrivalRow row;
            row.location = result.text(0, r);
            row.fund = result.text(1, r);
            row.titles = qint64(result.number(2, r));
            row.volumes = qint64(result.number(3, r));
            row.listCents = toCents(result.number(4, r));
            row.netCents = gift ? 0 : toCents(result.number(5, r));
            row.gift = gift;
            const auto account = balance.constFind(accountKey(row.location, row.fund));
            // Without an account the balance stays unset, which the grid shows as an empty cell,
            // distinct from a balance of zero.
            if (account != balance.cend())
                row.balanceCents = *account;
            // Titles are distinct within one subscriber and fund, so a title that arrived under
            // two funds adds 2 to this total.
            out.titles += row.titles;
            out.volumes += row.volumes;
            out.listCents += row.listCents;
            out.netCents += row.netCents;
            out.rows.push_back(row);
        }
    };
    add(copies, false);
    add(gifts, true);
    out.anyGift = gifts.recordCount() > 0;
    out.wholeList = c.location.isEmpty() && c.fund.isEmpty();
    out.counted = true;
    return out;
}

std::vector<FundGridRow> fundArrivalGrid(const FundArrivals &arrivals, FundGrouping grouping)
{
    const bool byFund = grouping == FundGrouping::Fund;
    std::vector<FundGridRow> rows;
    rows.reserve(arrivals.rows.size());
    // Runs parallel to rows and keeps the exact numbers behind the formatted cells, since
    // subtotals cannot be added up from text. The pointers refer into arrivals.rows, which does
    // not change here.
    std::vector<const FundArrivalRow *> sources;
    for (const FundArrivalRow &a : arrivals.rows) {
        const QString subscriber = strGetLocaName(a.location);
        const QString fund = strGetFundSrcName(a.fund);
        FundGridRow row;
        row.cells = QStringList{QString(),
                                byFund ? fund : subscriber,
                                byFund ? subscriber : fund,
                                QString::number(a.titles),
                                QString::number(a.volumes),
                                ratioText(double(a.volumes), double(a.titles)),
                                centsText(a.listCents),
                                a.gift ? QString() : centsText(a.netCents),
                                a.balanceCents ? centsText(*a.balanceCents) : QString(),
                                a.gift ? kGiftNote : QString()};
        rows.push_back(row);
        sources.push_back(&a);
    }
    if (!arrivals.wholeList || rows.empty())
        return rows;

    // Positions are sorted instead of the rows themselves, so that rows and sources still match by
    // index afterwards.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const QStringList &x = rows[a].cells;
        const QStringList &y = rows[b].cells;
        return x.at(1) != y.at(1) ? x.at(1) < y.at(1) : x.at(2) < y.at(2);
    });
    std::vector<FundGridRow> grid;
    // Twice the rows is the most that can be needed, when each row forms a group of its own and
    // gets a subtotal.
    grid.reserve(rows.size() * 2);
    // One pass handles one group. For the names A, A, B the first pass starts at 0, finds its end
    // at 2, writes the subtotal and then the two rows; the next pass starts at 2.
    for (size_t i = 0; i < order.size();) {
        const QString group = rows[order[i]].cells.at(1);
        size_t end = i;
        qint64 count = 0, titles = 0, volumes = 0, list = 0, net = 0;
        // Groups are compared by name, not by code, so two codes with the same name share a
        // subtotal.
        for (; end < order.size() && rows[order[end]].cells.at(1) == group; ++end) {
            const FundArrivalRow &a = *sources[order[end]];
            ++count;
            titles += a.titles;
            volumes += a.volumes;
            list += a.listCents;
            net += a.netCents;
        }
        // Without grouping the loop still copies the rows in sorted order and leaves out the
        // subtotals.
        if (grouping != FundGrouping::None) {
            FundGridRow subtotal;
            subtotal.subtotal = true;
            // Column 2 shows how many rows the group has, and the balance and note columns stay
            // empty.
            subtotal.cells = QStringList{QString(),
                                         group,
                                         platform::vbFormatNumber(double(count), u"##"),
                                         platform::vbFormatNumber(double(titles), u"##"),
                                         platform::vbFormatNumber(double(volumes), u"##"),
                                         ratioText(double(volumes), double(titles)),
                                         centsText(list),
                                         centsText(net),
                                         QString(),
                                         QString()};
            grid.push_back(subtotal);
        }
        for (; i < end; ++i)
            grid.push_back(rows[order[i]]);
    }
    return grid;
}

QString fundTotalLine(qint64 titles, qint64 volumes, qint64 listCents, qint64 netCents)
{
    return u" 总 计: "_s + QString::number(titles) + u" 种, "_s + QString::number(volumes) + u" 册, 码洋 "_s
        + centsText(listCents) + u"元, 实洋 "_s + centsText(netCents) + u"元"_s;
}

QString fundAverageLine(const FundArrivals &a)
{
    // The title count is a divisor below, so a run without titles gets no line at all.
    if (a.titles < 1)
        return {};
    const double volumes = double(a.volumes);
    // The sums are cents and become yuan before the division: 1250 cents over 5 volumes is 12.50 /
    // 5, or 2.50 a volume.
    return u" 平均复本率: "_s + ratioText(volumes, double(a.titles)) + u" 本/种, 平均码洋:"_s
        + ratioText(double(a.listCents) / 100, volumes) + u" 元/册, 平均实洋:"_s
        + ratioText(double(a.netCents) / 100, volumes) + u" 元/册"_s;
}

} // namespace reports::funds
