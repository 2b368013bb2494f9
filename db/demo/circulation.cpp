// What the circulation statistics count beside the loans: the renewals in the business log,
// the reservations and entrusts with their arrivals, and the reading-room uses of copies.

#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

constexpr quint64 kRenewStream = 0x72656e6577ULL << 16;  // "renew"
constexpr quint64 kRequestStream = 0x7072656700ULL << 16; // "preg"
constexpr quint64 kUseStream = 0x7573650000ULL << 16;     // "use"
constexpr int kOpens = 8 * 3600;
constexpr int kLastDesk = 21 * 3600 + 30 * 60;

int termOf(const QString &location)
{
    return location == u"GJ01" ? 7 : 30;
}

// The reading rooms are where the copies are read in the library.
double readingDemand(const QString &location)
{
    if (location == u"ZW02")
        return 1.0;
    if (location == u"GJ01")
        return 0.8;
    if (location == u"DY01")
        return 0.3;
    return 0.1;
}

// One renewal a few days before each due date, as the circulation desk of the copy's room
// logs it.
bool writeRenewals(DemoContext &context, const DemoHoldings &h)
{
    QHash<QString, QString> roomNames;
    const auto rooms = context.db.createDynaset(u"select location, location_name from location_lst"_s);
    if (!rooms) {
        context.error = u"location_lst: "_s + context.db.lastServerErrText();
        return false;
    }
    for (rooms->moveFirst(); !rooms->isEof(); rooms->moveNext())
        roomNames.insert(rooms->value(0).toString(), rooms->value(1).toString());
    RowWriter log(context, u"log_detl"_s,
                  {u"log_date"_s, u"log_time"_s, u"log_type"_s, u"wkr_no"_s, u"computer"_s, u"location_name"_s,
                   u"marc_rec_no"_s, u"prop_no"_s, u"cert_id"_s, u"data1"_s, u"data2"_s});
    const DemoCalendar &cal = h.calendar;
    for (size_t i = 0; i < h.loans.size(); ++i) {
        const Loan &loan = h.loans[i];
        if (loan.renewals == 0)
            continue;
        DemoRandom random(context.options.seed, kRenewStream + i);
        const Copy &copy = h.copies[size_t(loan.copy)];
        const int term = termOf(copy.location);
        for (int n = 1; n <= loan.renewals; ++n) {
            const int day = std::min(cal.anchorDay(), loan.lendDay + term * n - random.between(1, 5));
            const int second = random.between(kOpens, kLastDesk);
            log.add({cal.dayText(day), cal.dateTimeText(day, second).mid(10), u"41003"_s,
                     random.chance(0.8) ? u"0004"_s : u"0006"_s, QString(u"LT-DESK-"_s + copy.location),
                     roomNames.value(copy.location),
                     recordNumber(copy.record), propertyNumber(h, loan.copy), h.readers[size_t(loan.reader)].certId,
                     cal.dayText(loan.lendDay + term * (n + 1)), n});
        }
    }
    return log.finish();
}

// The requests of the reserved and entrusted loans, each a few days before its loan, its
// arrival lent; besides them requests that never arrived and arrivals never fetched.
bool writeRequests(DemoContext &context, const DemoHoldings &h)
{
    RowWriter reservations(context, u"preg_lst"_s,
                           {u"call_no"_s, u"cert_id"_s, u"location"_s, u"preg_date"_s, u"preg_flag"_s});
    RowWriter reserved(context, u"preg_arri_lst"_s,
                       {u"prop_no"_s, u"cert_id"_s, u"call_no_f"_s, u"location_f"_s, u"preg_date"_s,
                        u"preg_arri_date"_s, u"pregarri_deal_flag"_s});
    RowWriter entrusts(context, u"relegate_lst"_s,
                       {u"call_no"_s, u"cert_id"_s, u"location"_s, u"relegate_date"_s, u"relegate_flag"_s});
    RowWriter entrusted(context, u"relegate_arri_lst"_s,
                        {u"prop_no"_s, u"cert_id"_s, u"call_no"_s, u"relegate_date"_s, u"relegate_arri_date"_s,
                         u"relegate_location"_s, u"relegate_end_flag"_s});
    const DemoCalendar &cal = h.calendar;
    for (size_t i = 0; i < h.loans.size(); ++i) {
        const Loan &loan = h.loans[i];
        DemoRandom random(context.options.seed, kRequestStream + i);
        const Copy &copy = h.copies[size_t(loan.copy)];
        const Record &record = h.records[size_t(copy.record)];
        // Some loans of no request stand for a request besides it, so that titles much lent are
        // also much asked for.
        const bool extra = !(loan.kind & (Reserved | Entrusted)) && random.chance(0.03);
        if ((!(loan.kind & (Reserved | Entrusted)) && !extra) || !copy.hasCallNo || copy.location.isEmpty())
            continue;
        const QString &reader = h.readers[size_t(loan.reader)].certId;
        const int asked = std::max(cal.historyStart(), loan.lendDay - random.between(1, 10));
        const int arrived = std::min(loan.lendDay, asked + random.between(0, 3));
        const QString property = propertyNumber(h, loan.copy);
        const bool entrust = (loan.kind & Entrusted) || (extra && random.chance(0.3));
        // an extra request arrives half the time and is then not fetched
        const bool arrives = !extra || random.chance(0.5);
        if (entrust) {
            entrusts.add({record.callNo, reader, copy.location, cal.dayText(asked), u"1"_s});
            if (arrives)
                entrusted.add({property, reader, record.callNo, cal.dayText(asked), cal.dayText(arrived),
                               copy.location, extra ? u"2"_s : u"%1"_s.arg(random.between(3, 6))});
        } else {
            reservations.add({record.callNo, reader, copy.location, cal.dayText(asked), u"1"_s});
            if (arrives)
                reserved.add({property, reader, record.callNo, copy.location, cal.dayText(asked),
                              cal.dayText(arrived), extra ? u"0"_s : u"1"_s});
        }
    }
    return reservations.finish() && reserved.finish() && entrusts.finish() && entrusted.finish();
}

// About one reading-room use for every three loans, spread over the copies by their
// record's popularity and their room, on days after the copy came in.
bool writeReadingUses(DemoContext &context, const DemoHoldings &h)
{
    RowWriter uses(context, u"book_use_stat_hist"_s,
                   {u"marc_rec_no"_s, u"call_no"_s, u"cls_id"_s, u"prop_no"_s, u"location_f"_s, u"date_time"_s});
    const DemoCalendar &cal = h.calendar;
    std::vector<double> weights(h.copies.size(), 0.0);
    double total = 0;
    for (size_t c = 0; c < h.copies.size(); ++c) {
        const Copy &copy = h.copies[c];
        if (!copy.hasItem || !copy.hasCallNo || copy.location.isEmpty())
            continue;
        weights[c] = h.records[size_t(copy.record)].popularity * readingDemand(copy.location);
        total += weights[c];
    }
    if (total <= 0)
        return true;
    const double perWeight = double(h.loans.size()) / 3.0 / total;
    for (size_t c = 0; c < h.copies.size(); ++c) {
        if (weights[c] <= 0)
            continue;
        DemoRandom random(context.options.seed, kUseStream + c);
        const double expected = weights[c] * perWeight;
        const int count = int(expected) + (random.chance(expected - int(expected)) ? 1 : 0);
        const Copy &copy = h.copies[c];
        const Record &record = h.records[size_t(copy.record)];
        const int first = std::max(cal.historyStart(), copy.itemInDay ? copy.itemInDay : copy.inDay);
        if (first > cal.anchorDay())
            continue;
        for (int n = 0; n < count; ++n) {
            const int day = random.between(first, cal.anchorDay());
            uses.add({recordNumber(copy.record), record.callNo, u"01"_s, propertyNumber(h, int(c)), copy.location,
                      cal.dateTimeText(day, random.between(kOpens, kLastDesk))});
        }
    }
    return uses.finish();
}

} // namespace

bool writeCirculation(DemoContext &context, const DemoHoldings &holdings)
{
    return writeRenewals(context, holdings) && writeRequests(context, holdings)
        && writeReadingUses(context, holdings);
}

} // namespace db::demo
