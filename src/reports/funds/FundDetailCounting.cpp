/*
 * Lists the arrivals of a period line by line, grouped by subscriber, fund and order number.
 * Accessioned copies and gifts come from two queries with the same joins but different field
 * positions, so a small table of field numbers lets one routine read both. The bibliographic texts
 * are fetched in between, for both results together, and the lines and running sums are then put
 * together with the copies first.
 */
#include "reports/funds/FundDetailCounting.h"

#include "reports/funds/FundArrivalCounting.h"
#include "reports/funds/FundMoney.h"
#include "reports/orders/OrderQuery.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "marc/BMMarcItem.h"
#include "marc/BMMarcRead.h"
#include "platform/grid/VbFormat.h"

#include <QHash>

#include <array>

using namespace Qt::StringLiterals;
using reports::orders::kFirstRecord;
using reports::orders::selectRows;

namespace reports::funds {

namespace {

// Each condition starts with AND, so the text must follow an existing WHERE clause. An empty
// choice adds nothing, and the funds A and B become one IN list with both codes quoted.
QString sharedConditions(const FundDetailConditions &c)
{
    QString sql;
    if (!c.location.isEmpty())
        sql += u" AND location="_s + LIB_Quote(c.location);
    QStringList funds;
    for (const QString &fund : c.funds)
        funds << LIB_Quote(fund);
    if (!funds.isEmpty())
        sql += u" AND fund_src_code IN ("_s + funds.join(u',') + u")"_s;
    if (!c.classType.isEmpty())
        sql += u" AND check_acct.class_type_code ="_s + LIB_Quote(c.classType);
    return sql;
}

// The joins of the lines of `table` to their acceptance rows and batches in the period.
QString fromBatches(const QString &table, const FundDetailConditions &c)
{
    // The line is joined to order_check by order number and batch together, since an order number
    // alone would also match its acceptances in other batches. Grouping by location, fund and
    // order number makes one line of the copies of an order that share a subscriber and fund, even
    // when they came in several batches of the period.
    return u"FROM "_s + table + u",order_check,check_acct WHERE "_s + table + u".asord_no=order_check.asord_no AND "_s
        + table + u".chk_batch_no=order_check.chk_batch_no AND order_check.chk_batch_no=check_acct.chk_batch_no "_s
          u"AND check_acct.chk_batch_date>="_s
        + LIB_Quote(c.from) + u" AND check_acct.chk_batch_date<="_s + LIB_Quote(c.to) + sharedConditions(c)
        + u" GROUP BY location,fund_src_code,"_s + table + u".asord_no ORDER BY location,fund_src_code,"_s + table
        + u".asord_no"_s;
}

using TitleItems = std::array<QString, 4>;

// Title, responsibility, ISBN and publisher of the records of the rows' MARC numbers, the
// records read together; a record that cannot be read gives empty items.
QHash<QString, TitleItems> titleItems(const QueryResult &arrivals, int arrivalField, const QueryResult &gifts,
                                      int giftField)
{
    QStringList numbers;
    for (int r = kFirstRecord; r < arrivals.recordCount() + kFirstRecord; ++r)
        numbers << arrivals.text(arrivalField, r);
    for (int r = kFirstRecord; r < gifts.recordCount() + kFirstRecord; ++r)
        numbers << gifts.text(giftField, r);
    QHash<QString, TitleItems> items;
    // One call for both results replaces a read per line; the returned records are keyed by MARC
    // number.
    const QHash<QString, MarcRecord> records = BM_ReadMarcs(numbers);
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        TitleItems &title = items[it.key()];
        // The item numbers 0 to 3 are also the positions in TitleItems, and the lines below use
        // them in that order.
        for (qint16 item = 0; item < 4; ++item)
            title[size_t(item)] = BM_GetMarcItem(*it, item);
    }
    return items;
}

} // namespace

FundDetail countFundArrivalDetail(const FundDetailConditions &c)
{
    FundDetail out;
    QueryResult arrivals, gifts;
    if (!selectRows(u"SELECT location,fund_src_code,indi_acct.asord_no,count(*),Avg(indi_acct.price),"_s
                    u"Min(indi_acct.marc_rec_no), Min(check_acct.publ_code),sum(indi_acct.price),sum(indi_acct.real_price) "_s
                        + fromBatches(u"indi_acct"_s, c),
                    arrivals)
        || !selectRows(u"SELECT location,fund_src_code,bk_prsn_exch_lst.asord_no,min(bk_prsn_exch_lst.marc_rec_no),"_s
                       u"sum(bk_prsn_exch_lst.SET_QTY * bk_prsn_exch_lst.vol_qty),avg(bk_prsn_exch_lst.price),"_s
                       u"sum(bk_prsn_exch_lst.price * bk_prsn_exch_lst.set_qty),min(check_acct.publ_code),"_s
                       u"sum(bk_prsn_exch_lst.price),0 "_s
                           + fromBatches(u"bk_prsn_exch_lst"_s, c),
                       gifts))
        return out;

    // The fields of the two results that fill columns 8 to 13, by column.
    struct Fields
    {
        int volumes, average, list, net, vendor, marc;
    };
    // The numbers are positions in the two SELECT lists above and must change with them. The
    // volumes, for example, are field 3 for copies but field 4 for gifts.
    const Fields arrivalFields{3, 4, 7, 8, 6, 5};
    // The net amount of a gift is field 9, the constant 0 in its query, so gifts raise the list
    // sum but not the net sum.
    const Fields giftFields{4, 5, 6, 9, 7, 3};
    const QHash<QString, TitleItems> titles = titleItems(arrivals, arrivalFields.marc, gifts, giftFields.marc);
    qint64 volumes = 0, list = 0, net = 0;
    const auto add = [&](const QueryResult &result, const Fields &f, bool numbered) {
        for (int r = kFirstRecord; r < result.recordCount() + kFirstRecord; ++r) {
            const QString marc = result.text(f.marc, r);
            // A number without a record yields four empty texts, and the line is still listed with
            // its amounts.
            const TitleItems items = titles.value(marc);
            const qint64 rowVolumes = qint64(result.number(f.volumes, r));
            const qint64 rowList = toCents(result.number(f.list, r));
            const qint64 rowNet = toCents(result.number(f.net, r));
            // The sums add the amounts already rounded to cents, so the total agrees with the
            // lines shown.
            volumes += rowVolumes;
            list += rowList;
            net += rowNet;
            // Gift lines have an empty number cell, while copies count from 1. The MARC number
            // goes last, after the visible texts and amounts.
            out.rows.rows.push_back({numbered ? QString::number(r - kFirstRecord + 1) : QString(),
                                     strGetLocaName(result.text(0, r)), strGetFundSrcName(result.text(1, r)),
                                     result.text(2, r), items[0], items[1], items[2], items[3],
                                     QString::number(rowVolumes),
                                     platform::vbFormatNumber(result.number(f.average, r), u"0.00"),
                                     centsText(rowList), centsText(rowNet), strGetPublName(result.text(f.vendor, r)),
                                     marc});
        }
    };
    add(arrivals, arrivalFields, true);
    add(gifts, giftFields, false);
    // The copies were added first, so this count also tells where the gift lines begin in the
    // list.
    out.arrivals = arrivals.recordCount();
    // The title figure is the number of lines here, so a title listed under two order numbers
    // counts as 2.
    out.rows.totalLine = fundTotalLine(qint64(out.rows.rows.size()), volumes, list, net);
    out.rows.counted = true;
    return out;
}

} // namespace reports::funds
