// The copies: the accession register (indi_acct) and the circulation copies (item).

#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

constexpr quint64 kCopyRowStream = 0x69746dULL << 32; // "itm"
constexpr quint64 kTitlePriceStream = 0x707263ULL << 32; // "prc"

// The week's intake is done by one of the workers of the collection and cataloguing groups.
QString intakeWorker(int inDay)
{
    static const QStringList workers = {u"0003"_s, u"0002"_s, u"0008"_s, u"0001"_s};
    return workers.at((inDay / 7) % workers.size());
}

double money(double value)
{
    return std::round(value * 100) / 100;
}

// What the register and the circulation copy both say of a copy, from its own stream.
struct CopyValues
{
    QString property, code, number;
    QVariant callNo, location, price, paid;
    QString gotBy, fund, carrier, subscriber;
    int changedDay;
};

CopyValues valuesOf(const DemoContext &context, const DemoHoldings &h, size_t c)
{
    const Copy &copy = h.copies[c];
    const Record &record = h.records[size_t(copy.record)];
    DemoRandom random(context.options.seed, kCopyRowStream + c);
    const QVariant null;
    const bool westernCopy = record.kind == RecordKind::WesternBook;
    CopyValues v;
    v.property = propertyNumber(h, int(c));
    v.code = barcode(int(c));
    v.number = recordNumber(copy.record);
    v.callNo = copy.hasCallNo ? QVariant(record.callNo) : null;
    v.location = copy.location.isEmpty() ? null : QVariant(copy.location);
    // The copies of a title came in at its one price.
    DemoRandom titlePrice(context.options.seed, kTitlePriceStream + quint64(copy.record));
    const double listPrice = money(westernCopy ? 30 + titlePrice.real() * 270 : 15 + titlePrice.real() * 105);
    v.price = c % 983 == 19 || random.chance(0.01) ? null : QVariant(listPrice);
    // Gifts and exchanges in their own room, most of the rest bought.
    v.gotBy = copy.location == u"ZJ01" ? (random.chance(0.5) ? u"02"_s : u"03"_s)
              : random.chance(0.9)     ? u"01"_s
                                       : u"0%1"_s.arg(random.between(2, 5));
    // What was bought has its net price, at the usual discount until a batch says otherwise.
    v.paid = v.price.isNull() || v.gotBy != u"01" ? null : QVariant(money(listPrice * 0.8));
    static const std::vector<double> funds = {40, 30, 15, 10, 5}; // 01-04, the old 09
    const int fund = random.weighted(funds);
    v.fund = fund == 4 ? u"09"_s : u"0%1"_s.arg(fund + 1);
    v.carrier = record.kind == RecordKind::Electronic ? u"02"_s : u"01"_s;
    v.subscriber = westernCopy ? u"XW01"_s : u"CB01"_s;
    v.changedDay = std::min(h.calendar.anchorDay(), copy.inDay + random.between(0, 400));
    return v;
}

} // namespace

bool writeCopies(DemoContext &context, const DemoHoldings &h)
{
    const DemoCalendar &cal = h.calendar;
    RowWriter accessions(context, u"indi_acct"_s,
                         {u"prop_no"_s, u"marc_rec_no"_s, u"call_no"_s, u"bar_code"_s, u"price"_s,
                          u"real_price"_s, u"in_date"_s, u"resp_wkr"_s, u"location"_s, u"dis_location"_s,
                          u"cur_loca"_s, u"book_stat_code"_s, u"carrier_code"_s, u"get_mode_code"_s,
                          u"fund_src_code"_s, u"rec_flag_upt_date"_s});
    for (size_t c = 0; c < h.copies.size(); ++c) {
        const Copy &copy = h.copies[c];
        const CopyValues v = valuesOf(context, h, c);
        accessions.add({v.property, v.number, v.callNo, v.code, v.price, v.paid, cal.dayText(copy.inDay),
                        intakeWorker(copy.inDay), v.subscriber, v.location, v.location, copy.status, v.carrier, v.gotBy,
                        v.fund, cal.dayText(v.changedDay)});
    }
    if (!accessions.finish())
        return false;

    // After the register rows they belong to.
    RowWriter items(context, u"item"_s,
                    {u"prop_no"_s, u"bar_code"_s, u"marc_rec_no"_s, u"call_no"_s, u"location"_s,
                     u"book_stat_code"_s, u"book_lend_flag"_s, u"year_circ_times"_s, u"total_circ_times"_s,
                     u"fst_use_date"_s, u"last_use_date"_s, u"price"_s, u"carrier_code"_s, u"resp_wkr"_s,
                     u"in_date"_s, u"rec_flag_upt_date"_s});
    const QVariant null;
    for (size_t c = 0; c < h.copies.size(); ++c) {
        const Copy &copy = h.copies[c];
        if (!copy.hasItem)
            continue;
        const CopyValues v = valuesOf(context, h, c);
        items.add({v.property, v.code, v.number, v.callNo, v.location, copy.status, copy.onLoan ? u"1"_s : u"0"_s,
                   copy.yearLoans, copy.totalLoans,
                   copy.firstUseDay ? QVariant(cal.dayText(copy.firstUseDay)) : null,
                   copy.lastUseDay ? QVariant(cal.dayText(copy.lastUseDay)) : null, v.price, v.carrier,
                   u"0004"_s, cal.dayText(copy.itemInDay), cal.dayText(v.changedDay)});
    }
    return items.finish();
}

} // namespace db::demo
