#include "reports/orders/OrderCounting.h"

#include "reports/orders/OrderQuery.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibError.h"
#include "core/LibMoney.h"
#include "core/LibQuery.h"
#include "core/LibText.h"
#include "platform/grid/VbFormat.h"

#include <QHash>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using platform::vbFormatNumber;

namespace reports::orders {

namespace {

// The amount of a value as the system reads it back: from its text, at two decimals.
double amount(const QString &text)
{
    return LIB_ExtractAmount(text);
}

// The estimated net price of a list price at the vendor's discount, as the grid shows it.
QString netPrice(double listPrice, const QString &vendor)
{
    return money(LIB_RoundMoney(listPrice * GetPublDiscount(vendor)));
}

struct PriceTotals
{
    qint64 copies = 0;
    double list = 0;
    double net = 0;
};

// Columns 7 to 10 of a vendor or subscriber row: the copies, the copy rate over the titles,
// the list price (the sum of copies x unit price read back at two decimals) and the net price.
void fillCopiesAndPrices(QStringList &row, qint64 titles, qint64 sets, const QString &value, const QString &vendor,
                         PriceTotals &totals)
{
    row[7] = QString::number(sets);
    totals.copies += sets;
    row[8] = vbFormatNumber(double(sets) / double(titles), u".00");
    const double listPrice = amount(value);
    row[9] = money(listPrice);
    totals.list += listPrice;
    row[10] = netPrice(listPrice, vendor);
    totals.net += amount(row[10]);
}

// The order lines grouped by vendor and catalogue, the catalogues first ordered in the period.
// The catalogue number leads, so that SQLite reads the lines in the order of its index and
// sorts them by vendor within each catalogue only.
QString catalogueGroupsInPeriod(const QString &from, const QString &to)
{
    return u" GROUP BY asord_cata_no,publ_code  HAVING MIN(ord_date) >= "_s + LIB_Quote(from)
        + u"    AND MIN(ord_date) <= "_s + LIB_Quote(to);
}

} // namespace

QString catalogueInPeriodCond(const QString &from, const QString &to, const QString &table)
{
    return u" "_s + table + u"publ_code || '|' || "_s + table + u"asord_cata_no in "_s
        + u"  (SELECT publ_code || '|' || asord_cata_no FROM order_record "_s + catalogueGroupsInPeriod(from, to)
        + u" )"_s;
}

OrderRows countVendorOrders(const QString &from, const QString &to)
{
    OrderRows out;
    QueryResult main;
    // The size of a catalogue number counts its entries whatever the vendor.
    if (!selectRows(u" SELECT publ_code,asord_cata_no,MIN(ord_date),MAX(ord_date),count(*),sum(order_set_qty),"_s
                    u"sum(order_set_qty * price),"_s
                    u"(SELECT count(*) FROM asord_cata_detl D WHERE D.asord_cata_no=order_record.asord_cata_no) "_s
                    u"   FROM order_record "_s
                        + catalogueGroupsInPeriod(from, to) + u"  ORDER BY MIN(ord_date),publ_code,asord_cata_no "_s,
                    main))
        return out;

    qint64 entries = 0, lines = 0;
    PriceTotals totals;
    for (int r = kFirstRecord; r < main.recordCount() + kFirstRecord; ++r) {
        QStringList row = emptyRow(11);
        const QString vendor = main.text(0, r);
        const QString catalogue = main.text(1, r);
        row[1] = strGetPublName(vendor);
        row[2] = main.text(2, r) + u" 至 "_s + main.text(3, r);
        row[3] = catalogue;
        const qint64 size = wholeNumber(main, 7, r);
        const qint64 n = wholeNumber(main, 4, r);
        const qint64 sets = wholeNumber(main, 5, r);
        if (size > 0) {
            row[4] = QString::number(size);
            entries += size;
            // the share of entries ordered, at two decimals, as a whole percentage
            row[6] = platform::vbStr(platform::vbVal(vbFormatNumber(double(n) / double(size), u".00")) * 100)
                + u'%';
        }
        row[5] = QString::number(n);
        lines += n;
        fillCopiesAndPrices(row, n, sets, main.text(6, r), vendor, totals);
        out.rows.push_back(row);
    }
    out.totalLine = u"总计：征订%1种， 订购%2种，%3套，码洋%4元，预估实洋%5元"_s.arg(entries).arg(lines).arg(totals.copies).arg(
        money(totals.list), money(totals.net));
    out.counted = true;
    return out;
}

OrderRows countSubscriberOrders(const QString &from, const QString &to)
{
    OrderRows out;
    QueryResult main;
    if (!selectRows(u" SELECT B.location,A.asord_cata_no,count(*),sum(B.sub_ord_set_qty),sum(B.sub_ord_set_qty * A.price),"_s
                u"B.fund_src_code,A.publ_code "_s
                u"   FROM order_record A, location_fund_detl B "_s
                u"          WHERE A.asord_no=B.asord_no "_s
                u"    and  "_s
                    + catalogueInPeriodCond(from, to, u"A."_s)
                    + u"  GROUP BY B.location,B.fund_src_code,A.publ_code,A.asord_cata_no "_s
                      u"  ORDER BY B.location,B.fund_src_code,A.publ_code,A.asord_cata_no "_s,
                main))
        return out;
    // The dates of a catalogue number join the lines of all vendors' catalogues of the period that
    // carry it; the titles are all their lines. Both come from the catalogues of the period, read
    // once.
    QueryResult catalogues;
    if (!selectRows(u" SELECT asord_cata_no,MIN(ord_date),MAX(ord_date),count(*)   FROM order_record "_s
                        + catalogueGroupsInPeriod(from, to),
                    catalogues))
        return out;
    QHash<QString, std::pair<QString, QString>> spanOf;
    qint64 titles = 0;
    for (int r = kFirstRecord; r < catalogues.recordCount() + kFirstRecord; ++r) {
        const QString first = catalogues.text(1, r);
        const QString last = catalogues.text(2, r);
        const QString catalogue = catalogues.text(0, r);
        if (const auto it = spanOf.find(catalogue); it != spanOf.end()) {
            it->first = std::min(it->first, first);
            it->second = std::max(it->second, last);
        } else {
            spanOf.insert(catalogue, {first, last});
        }
        titles += wholeNumber(catalogues, 3, r);
    }

    PriceTotals totals;
    for (int r = kFirstRecord; r < main.recordCount() + kFirstRecord; ++r) {
        QStringList row = emptyRow(11);
        const QString catalogue = main.text(1, r);
        const QString vendor = main.text(6, r);
        row[1] = strGetLocaName(main.text(0, r));
        row[2] = strGetFundSrcName(main.text(5, r));
        row[3] = strGetPublName(vendor);
        row[4] = catalogue;
        const auto span = spanOf.constFind(catalogue);
        row[5] = span == spanOf.cend() ? catalogue : span->first + u"～"_s + span->second;
        const qint64 shares = wholeNumber(main, 2, r);
        const qint64 sets = wholeNumber(main, 3, r);
        row[6] = QString::number(shares);
        fillCopiesAndPrices(row, shares, sets, main.text(4, r), vendor, totals);
        out.rows.push_back(row);
    }
    out.totalLine = u"总计： 订购 %1 种 %2 套，码洋%3元，预估实洋%4元"_s.arg(titles)
                        .arg(totals.copies)
                        .arg(money(totals.list), money(totals.net));
    out.counted = true;
    return out;
}

QString notArrivedRate(double notArrived, double ordered)
{
    return vbFormatNumber(ordered == 0 ? 0 : notArrived / ordered * 100, u"0.00") + u'%';
}

namespace {

// The order states the overdue statement counts apart, in the order of its count fields, and
// those of them whose lines have not arrived, whose values it sums apart: the total of the
// estimated net value rounds each state's value on its own.
const QStringList kStates = {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
const QStringList kNotArrived = {u"0"_s, u"1"_s, u"4"_s};
const QStringList kCancelled = {u"3"_s, u"5"_s};
constexpr int kStateCounts = 5; // the field of the count of state "0"
constexpr int kNotArrivedValues = kStateCounts + 6;

// The states a catalogue's lines are in, each once: the known states by their counts, any other
// value (empty included) as one more.
int statesOfCatalogue(const QueryResult &result, int r)
{
    qint64 known = 0;
    int states = 0;
    for (int s = 0; s < kStates.size(); ++s) {
        const qint64 n = wholeNumber(result, kStateCounts + s, r);
        known += n;
        states += n > 0;
    }
    return states + (wholeNumber(result, 3, r) > known);
}

} // namespace

OrderRows countOverdueOrders(const QString &vendor, const QString &from, const QString &to,
                             const std::function<bool(int, int)> &keepGoing)
{
    OrderRows out;
    // One record per vendor and catalogue, the lines counted by state: grouping by state as well
    // would read several records per catalogue through a filter on the catalogues of the period.
    // The states' not-arrived values are summed as doubles, which are read back at two decimals:
    // on PostgreSQL each exact sum keeps an allocated state per catalogue, which its parallel
    // workers hand over serialised, and three more of them cost as much as the rest of the count.
    QString sql = u" SELECT publ_code,asord_cata_no,MIN(ord_date),count(*),sum(price*order_set_qty)"_s;
    for (const QString &state : kStates)
        sql += u",count(CASE WHEN finish_flag='%1' THEN 1 END)"_s.arg(state);
    for (const QString &state : kNotArrived)
        sql += u",sum(CASE WHEN finish_flag='%1' THEN CAST(price*(order_set_qty-ALR_ARRI_SET_QTY) AS FLOAT) END)"_s.arg(
            state);
    sql += u"    FROM order_record "_s;
    if (!vendor.isEmpty())
        sql += u" WHERE publ_code="_s + LIB_Quote(vendor);
    sql += catalogueGroupsInPeriod(from, to);
    QueryResult main;
    if (!selectRows(sql, main))
        return out;

    // The records in the order of vendor code and catalogue number, sorted here once: the
    // engine, which groups them by hashing, would sort them again for an ORDER BY. The codes are
    // compared code unit by code unit, the order of the "C" collation for the basic plane.
    struct Record
    {
        QString vendor, catalogue;
        int row;
    };
    std::vector<Record> records;
    records.reserve(std::size_t(main.recordCount()));
    for (int r = kFirstRecord; r < main.recordCount() + kFirstRecord; ++r)
        records.push_back({main.text(0, r), main.text(1, r), r});
    std::sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        const int byVendor = QString::compare(a.vendor, b.vendor);
        return byVendor != 0 ? byVendor < 0 : QString::compare(a.catalogue, b.catalogue) < 0;
    });
    // Cancel is asked before each state of each catalogue, as if each were a record of its own.
    int steps = 0;
    for (const Record &record : records)
        steps += statesOfCatalogue(main, record.row);
    int step = 0;
    qint64 ordered = 0, notArrived = 0, cancelled = 0;
    double notArrivedValue = 0, netValue = 0;
    // The records come vendor by vendor: each vendor's name and discount are looked up once.
    const QString *code = nullptr;
    QString name;
    double d = 1;
    for (const Record &record : records) {
        const int r = record.row;
        for (int s = statesOfCatalogue(main, r); s > 0; --s, ++step) {
            if (keepGoing && !keepGoing(step, steps))
                return OrderRows{};
        }
        if (!code || record.vendor != *code) {
            code = &record.vendor;
            name = strGetPublName(*code);
            d = GetPublDiscount(*code);
        }
        QStringList row = emptyRow(11);
        row[1] = name;
        row[2] = main.text(2, r);
        row[3] = record.catalogue;
        const qint64 titles = wholeNumber(main, 3, r);
        row[4] = QString::number(titles);
        ordered += titles;
        row[8] = money(amount(main.text(4, r)));
        qint64 rowNotArrived = 0, rowCancelled = 0;
        double rowValue = 0;
        for (int s = 0; s < kStates.size(); ++s) {
            const qint64 n = wholeNumber(main, kStateCounts + s, r);
            if (n == 0)
                continue;
            if (const qsizetype k = kNotArrived.indexOf(kStates[s]); k >= 0) {
                rowNotArrived += n;
                const double v = amount(main.text(kNotArrivedValues + int(k), r));
                notArrivedValue += v;
                netValue += LIB_RoundMoney(v * d);
                rowValue = amount(money(v + rowValue));
            } else if (kCancelled.contains(kStates[s])) {
                rowCancelled += n;
            }
        }
        notArrived += rowNotArrived;
        cancelled += rowCancelled;
        row[5] = QString::number(rowNotArrived);
        if (rowCancelled > 0)
            row[6] = QString::number(rowCancelled);
        row[7] = notArrivedRate(double(rowNotArrived), double(titles));
        row[9] = money(rowValue);
        // from the catalogue's whole not-arrived value
        row[10] = money(LIB_RoundMoney(rowValue * d));
        out.rows.push_back(row);
    }
    out.totalLine = u" 总 计:  订购 %1 种, 未到 %2 种, 退订 %3 种,未到码洋%4 元,预估未到实洋%5 元"_s.arg(ordered)
                        .arg(notArrived)
                        .arg(cancelled)
                        .arg(money(notArrivedValue), money(netValue));
    out.secondLine = ordered < 1 ? QString()
                                 : u" 平均未到率: "_s + vbFormatNumber(double(notArrived) / double(ordered) * 100, u"0.00")
            + u'%';
    out.counted = true;
    return out;
}

} // namespace reports::orders
