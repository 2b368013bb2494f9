/*
 * Builds line-by-line lists for two order statistics: a subscriber's orders with their prices, and
 * the arrivals of a catalogue measured against limits in days. Both read the order lines, load the
 * brief records of the same lines into the global cache, index that cache by record number and
 * then make one row per line, adding up totals on the way. The limits come from
 * parseArrivalPeriods(), and smaller queries list funds, catalogues and order dates.
 */
#include "reports/orders/OrderDetailCounting.h"

#include "reports/orders/OrderQuery.h"

#include "codes/basCF_TJinit.h"
#include "core/LibMoney.h"
#include "core/LibQuery.h"
#include "core/LibText.h"
#include "marc/BMBriefCache.h"
#include "platform/grid/VbFormat.h"

#include <QHash>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using platform::vbFormatNumber;

namespace reports::orders {

namespace {

// The first cache entry of each record number, so that a long list finds its records
// without a search through the whole cache per line.
QHash<QString, qint32> briefIndex()
{
    // Walks backwards because insert() replaces an existing value: for a number at positions 3 and
    // 8, 8 is stored first and 3 then takes its place. The walk starts at the last but one
    // element; an empty cache gives -2 and no pass.
    QHash<QString, qint32> index;
    for (qsizetype i = g_arrBriefCache.size() - 2; i >= 0; --i)
        index.insert(g_arrBriefCache.at(i)[0], qint32(i)); // the first entry of a number wins
    return index;
}

// The % in the format multiplies by 100, so the plain quotient is passed: 3 of 8 shows as 37.50%.
// The whole must not be zero, which countArrivals() ensures by returning early for a catalogue
// without lines.
QString percent(double part, double whole)
{
    return vbFormatNumber(part / whole, u"0.00%");
}

struct OrderState
{
    QString text;
    bool red = false;
};

OrderState orderState(const QString &flag)
{
    static const QHash<QString, OrderState> states = {
        {u"0"_s, {u"未发订"_s, true}},  {u"1"_s, {u"已发订"_s, true}}, {u"2"_s, {u"验收完成"_s, false}},
        {u"3"_s, {u"退订"_s, false}},   {u"4"_s, {u"部分验收"_s, true}}, {u"5"_s, {u"部分退订"_s, false}},
    };
    // A flag outside the table gives a default OrderState, with no text and not red.
    return states.value(flag);
}

// The lines of the catalogue, of the vendor when one is named.
QString catalogueLines(const QString &vendor, const QString &catalogue)
{
    QString filter = u"asord_cata_no="_s + LIB_Quote(catalogue);
    if (!vendor.isEmpty())
        filter += u" and publ_code="_s + LIB_Quote(vendor);
    return filter;
}

// The acceptance rows (order_check) of those lines.
QString acceptedLines(const QString &vendor, const QString &catalogue)
{
    // The vendor is matched through the order numbers of its lines in order_record.
    QString filter = u"order_check.asord_cata_no="_s + LIB_Quote(catalogue);
    if (!vendor.isEmpty())
        filter += u" and order_check.asord_no in (select asord_no from order_record where "_s
            + catalogueLines(vendor, catalogue) + u")"_s;
    return filter;
}

} // namespace

std::optional<QStringList> subscriberFunds(const QString &location)
{
    return selectColumn(u" SELECT fund_src_code    FROM sub_acct   WHERE location="_s + LIB_Quote(location)
                        + u"  ORDER BY FUND_SRC_CODE "_s);
}

OrderRows countSubscriberDetail(const QString &location, const QString &fund, const QString &from,
                                const QString &to)
{
    OrderRows out;
    // Begins at FROM so that the same text serves both the list and the query that loads its brief
    // records, which keeps the two on the same lines.
    QString condition = u" FROM location_fund_detl,order_record  WHERE location_fund_detl.location="_s
        + LIB_Quote(location) + u" AND location_fund_detl.asord_no=order_record.asord_no    and  "_s
        + catalogueInPeriodCond(from, to, u"order_record."_s);
    if (!fund.isEmpty())
        condition += u" AND location_fund_detl.fund_src_code="_s + LIB_Quote(fund);
    QueryResult lines;
    if (!selectRows(u"SELECT location_fund_detl.fund_src_code,location_fund_detl.asord_no,"_s
                    u"location_fund_detl.sub_ord_set_qty,order_record.publ_code,order_record.asord_cata_no,"_s
                    u"order_record.marc_rec_no,order_record.price,location_fund_detl.sub_ord_vol_qty,"_s
                    u"order_record.kind_no "_s
                        + condition
                        + u" ORDER BY location_fund_detl.fund_src_code,order_record.asord_cata_no,"_s
                          u"location_fund_detl.asord_no"_s,
                    lines))
        return out;
    const int n = lines.recordCount();
    if (n > 0)
        BM_LoadBriefRecords(u"SELECT order_record.marc_rec_no "_s + condition);
    // Built after the load, because it stores positions in the cache.
    const QHash<QString, qint32> brief = briefIndex();

    qint64 sets = 0, volumes = 0;
    double total = 0;
    out.rows.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const int r = i + kFirstRecord;
        QStringList row = emptyRow(15);
        row[0] = QString::number(i + 1);
        row[1] = strGetFundSrcName(lines.text(0, r));
        row[2] = strGetPublName(lines.text(3, r));
        row[3] = lines.text(4, r);
        row[4] = lines.text(1, r);
        row[5] = lines.text(8, r);
        const qint32 entry = brief.value(lines.text(5, r), -1);
        for (int field = 7; field <= 11; ++field)
            row[field - 1] = BM_BriefRecordText(entry, field);
        row[11] = lines.text(7, r);
        row[12] = money(lines.number(6, r));
        row[13] = lines.text(2, r);
        // A price of 12.504 shows as 12.50, so three sets come to 37.50 and not 37.51, in keeping
        // with the cells of the row.
        const qint64 lineSets = wholeNumber(lines, 2, r);
        // the price as shown, at two decimals, times the sets
        const double value = LIB_ExtractAmount(row[12]) * double(lineSets);
        row[14] = money(value);
        sets += lineSets;
        // The volume quantity is taken per set: 4 volumes and 3 sets add 12.
        volumes += wholeNumber(lines, 7, r) * lineSets;
        total += value;
        out.rows.push_back(row);
    }
    // The first number is that of the rows, so an order number shared by two funds counts twice.
    out.totalLine = u" 总 计: %1 种, %2 套, %3 册, 总价 %4元"_s.arg(n).arg(sets).arg(volumes).arg(money(total));
    out.counted = true;
    return out;
}

// Reads limits in days, separated by ordinary or full-width commas. The first piece that is no
// number or does not fit 32 bits refuses the whole text, while an empty text gives empty periods.
// texts keeps the pieces beside the rounded days, index for index.
std::optional<ArrivalPeriods> parseArrivalPeriods(const QString &text, QString *badPiece)
{
    ArrivalPeriods periods;
    int start = 0;
    QString rest = LIB_Replace(text, u"，"_s, u","_s, start);
    while (!rest.isEmpty()) {
        const QString piece = LIB_SplitFirst(rest, u","_s);
        // An empty piece ends the list without an error: "30,,60" yields 30 alone.
        if (piece.isEmpty())
            break;
        bool ok = false;
        const double value = piece.trimmed().toDouble(&ok);
        // halves to the even number, as the system converts a number to a whole one
        const double days = ok && std::isfinite(value) ? std::nearbyint(value) : 0;
        if (!ok || !std::isfinite(value) || days < std::numeric_limits<qint32>::min()
            || days > std::numeric_limits<qint32>::max()) {
            if (badPiece)
                *badPiece = piece;
            return std::nullopt;
        }
        periods.texts << piece;
        periods.days << qint32(days);
    }
    return periods;
}

// Goes by the date of the single line, unlike catalogueInPeriodCond(), which goes by a catalogue's
// earliest date: a catalogue begun before the period is still listed if one of its lines falls
// inside.
std::optional<QStringList> arrivalCatalogues(const QString &vendor, const QString &from, const QString &to)
{
    return selectColumn(u"select distinct asord_cata_no from order_record where publ_code="_s + LIB_Quote(vendor)
                        + u"   and ord_date>="_s + LIB_Quote(from) + u"   and ord_date<="_s + LIB_Quote(to)
                        + u" order by asord_cata_no"_s);
}

// Latest date first, with the number of lines ordered on it. A failed query gives nullopt, a
// catalogue without lines an empty list.
std::optional<QList<std::pair<QString, qint64>>> catalogueOrderDates(const QString &vendor, const QString &catalogue)
{
    QueryResult result;
    if (!selectRows(u"select ord_date,count(*) from order_record  where publ_code="_s + LIB_Quote(vendor)
                        + u"   and asord_cata_no="_s + LIB_Quote(catalogue)
                        + u" group by ord_date  order by ord_date desc"_s,
                    result))
        return std::nullopt;
    QList<std::pair<QString, qint64>> dates;
    for (int r = kFirstRecord; r < result.recordCount() + kFirstRecord; ++r)
        dates.append({result.text(0, r), wholeNumber(result, 1, r)});
    return dates;
}

// detailed is set once the line rows are complete and counted once the rate row is too; a failed
// query or a catalogue without lines returns before either. An empty vendor takes the lines of all
// vendors.
ArrivalResult countArrivals(const QString &vendor, const QString &catalogue, const QDate &assessment,
                            const ArrivalPeriods &periods)
{
    ArrivalResult out;
    QueryResult lines;
    if (!selectRows(u"select asord_no,ord_date,finish_flag,order_set_qty,alr_arri_set_qty,marc_rec_no from order_record"
                    u" where "_s
                        + catalogueLines(vendor, catalogue) + u" order by asord_no"_s,
                    lines))
        return out;
    const int n = lines.recordCount();
    if (n == 0)
        return out;
    // Every order number with an acceptance row, each with the date of its first batch (none
    // where no batch of its rows is known): the lines arrived and their first acceptances at once.
    QueryResult accepted;
    if (!selectRows(u"select order_check.asord_no,min(check_acct.chk_batch_date) from order_check "
                    u" left join check_acct on order_check.chk_batch_no=check_acct.chk_batch_no where "_s
                        + acceptedLines(vendor, catalogue)
                        + u" group by order_check.asord_no order by order_check.asord_no"_s,
                    accepted))
        return out;
    BM_LoadBriefRecords(u"SELECT marc_rec_no FROM order_record WHERE "_s + catalogueLines(vendor, catalogue));
    const QHash<QString, qint32> brief = briefIndex();
    QHash<QString, QString> firstAcceptance;
    for (int r = kFirstRecord; r < accepted.recordCount() + kFirstRecord; ++r)
        firstAcceptance.insert(accepted.text(0, r), accepted.text(1, r)); // one row per order number

    QList<qint64> counters(periods.days.size(), 0);
    out.lines.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const int r = i + kFirstRecord;
        QStringList row = emptyRow(13);
        row[0] = QString::number(i + 1);
        row[1] = lines.text(0, r);
        row[2] = lines.text(1, r);
        // A line without an acceptance row gets an empty string here, hence an invalid date, and
        // enters no period.
        const QString acceptance = firstAcceptance.value(row[1]);
        const QDate acceptedOn = QDate::fromString(acceptance.left(10), u"yyyy-MM-dd"_s);
        // a batch without a date counts as no acceptance
        if (acceptedOn.isValid()) {
            // Positive when the acceptance is after the assessment date. The limits are
            // cumulative: 20 days count under 30 and 60 but not under 15, and a negative number
            // counts under every limit from 0 up.
            const qint64 days = assessment.daysTo(acceptedOn);
            row[3] = acceptance;
            row[4] = QString::number(days);
            for (qsizetype k = 0; k < periods.days.size(); ++k) {
                if (periods.days.at(k) >= days)
                    ++counters[k];
            }
        }
        const OrderState state = orderState(lines.text(2, r));
        row[5] = state.text;
        row[6] = lines.text(3, r);
        row[7] = lines.text(4, r);
        const qint32 entry = brief.value(lines.text(5, r), -1);
        row[8] = BM_BriefRecordText(entry, 7);
        row[9] = BM_BriefRecordText(entry, 8);
        row[10] = BM_BriefRecordText(entry, 9);
        row[11] = BM_BriefRecordText(entry, 11);
        row[12] = lines.text(5, r);
        out.lines.push_back(row);
        out.red.push_back(state.red);
    }
    out.detailed = true;

    // Taken from the acceptance rows and not from the dates, so an order number whose batch has no
    // date counts as arrived but in none of the periods.
    qint64 arrivedCount = 0; // the order numbers accepted, a row without one aside
    for (int r = kFirstRecord; r < accepted.recordCount() + kFirstRecord; ++r)
        arrivedCount += accepted.text(0, r).isEmpty() ? 0 : 1;
    // Five cells, followed by a number and its share for each limit: two limits make nine cells.
    out.rate = QStringList{QString(), catalogue, QString::number(n), QString::number(arrivedCount),
                           percent(double(arrivedCount), double(n))};
    for (qsizetype k = 0; k < counters.size(); ++k)
        out.rate << QString::number(counters.at(k)) << percent(double(counters.at(k)), double(n));
    out.counted = true;
    return out;
}

} // namespace reports::orders
