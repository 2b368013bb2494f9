// The loans of the five years: lend_hist, with the current loans also in lend_lst.

#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Both values pick a random stream of the generator's seed. planLoans draws the whole plan from
// this one in a single sequence, so an added or moved draw changes the loans planned after it.
constexpr quint64 kLoanStream = 0x6c6f616e73ULL;      // "loans"
// writeLoans adds the loan's index to this value, so each row has a stream of its own and a change
// to the draws of one row leaves the other rows as they were.
constexpr quint64 kLoanRowStream = 0x6c656e64ULL;     // "lend"
// Times of day are seconds from midnight: 28800 is 8:00, 79200 is 22:00 and 77400 is 21:30.
// Lending stops half an hour before closing, so a loan can still come back on its own day after it
// was lent.
constexpr int kOpens = 8 * 3600;
constexpr int kCloses = 22 * 3600;
constexpr int kLastLoan = 21 * 3600 + 30 * 60;

// Copies lent where the reading rooms are: the reading room lends by the hour, the
// reference room for a week, the lending rooms for a month.
double locationDemand(const QString &location)
{
    if (location == u"ZW01")
        return 1.0;
    if (location == u"DY01")
        return 0.8;
    if (location == u"XW01")
        return 0.6;
    if (location == u"ZW02")
        return 0.4;
    return 0.25;
}

// The lending terms of a room. planLoans uses them to draw the return and the renewals, writeLoans
// to work out the due and overdue days.
struct Rule
{
    const char *number;
    bool hours;
    int term; // days, or hours for an hourly rule
};

// Planning and writing both derive the rule from the copy's location instead of storing it in the
// loan, so they agree as long as both go through here. A location not named below gets the 30 day
// rule.
Rule ruleOf(const QString &location)
{
    if (location == u"ZW02")
        return {"03", true, 4};
    if (location == u"GJ01")
        return {"02", false, 7};
    return {"01", false, 30};
}

// Days from lending to return: some the same day, most within the month, some overdue.
int loanDays(const Rule &rule, DemoRandom &random)
{
    // Zero days means back on the lending day; planLoans then draws the hour of return.
    if (rule.hours)
        return 0;
    // The weekly rule is known by its term of 7. The draw reaches to 10, so a few of its loans
    // come back late.
    if (rule.term == 7)
        return random.between(0, 10);
    // One draw picks the band: 5% same day, 40% within two weeks, 35% in the rest of the month and
    // 20% past the 30 days. A p of 0.6 gives 15 to 30 days.
    const double p = random.real();
    if (p < 0.05)
        return 0;
    if (p < 0.45)
        return random.between(1, 14);
    if (p < 0.80)
        return random.between(15, 30);
    return random.between(31, 90);
}

// How many loans each copy gets: in proportion to its record's popularity, its room's
// demand and the busy days it was there, never more than one every third day.
std::vector<int> loansPerCopy(const DemoHoldings &h, const std::vector<int> &lendable,
                              const WeightedTable &days, int total, DemoRandom &random)
{
    const DemoCalendar &cal = h.calendar;
    // Weights, caps and counts run parallel to lendable: entry i of each belongs to copy
    // lendable[i].
    std::vector<double> weights;
    std::vector<int> caps;
    weights.reserve(lendable.size());
    for (int c : lendable) {
        const Copy &copy = h.copies[size_t(c)];
        const int from = std::max(copy.itemInDay, cal.historyStart());
        // The difference of two running sums gives the weight of the days from `from` to the
        // anchor; the + 1 takes in the anchor day itself.
        const double busy = days.before(cal.anchorDay() + 1 - cal.firstDay()) - days.before(from - cal.firstDay());
        weights.push_back(h.records[size_t(copy.record)].popularity * locationDemand(copy.location) * busy);
        // A copy there for 10 days gets at most 3 loans, one that came on the anchor day gets (0 +
        // 1) / 3 = 0. This room to spare is what lets lendingDays give each loan a day of its own.
        caps.push_back(std::max(0, (cal.anchorDay() - from + 1) / 3));
    }
    std::vector<int> counts(lendable.size(), 0);
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    // Without any weight there is nothing to share out, and the division below would be by zero.
    if (sum <= 0)
        return counts;
    int given = 0;
    for (size_t i = 0; i < lendable.size(); ++i) {
        // The share is rounded down and then capped: with a total of 1000 and 1.23% of the weight
        // a copy gets 12 loans, or 8 if its cap is 8. What rounding and caps leave over is handed
        // out below.
        counts[i] = std::min(caps[i], int(std::floor(total * weights[i] / sum)));
        given += counts[i];
    }
    const WeightedTable byWeight(weights);
    const int capacity = std::accumulate(caps.begin(), caps.end(), 0);
    // The rest goes out one loan at a time, again by weight, and a draw that hits a full copy is
    // simply repeated. Cutting the total to the sum of the caps matters: with all copies full the
    // loop could never reach a larger total.
    for (total = std::min(total, capacity); given < total;) {
        const size_t i = size_t(byWeight.draw(random));
        if (counts[i] < caps[i]) {
            ++counts[i];
            ++given;
        }
    }
    return counts;
}

// Lending days for n loans of a copy from day `from`: drawn by how busy the days are, one
// loan a day at most.
std::vector<int> lendingDays(const DemoCalendar &cal, const WeightedTable &days, int from, int n,
                             DemoRandom &random)
{
    std::vector<int> out;
    out.reserve(size_t(n));
    // The weight table counts days from the calendar's first day, so the limits are shifted to
    // that base and the drawn days shifted back.
    const int first = from - cal.firstDay();
    const int end = cal.anchorDay() + 1 - cal.firstDay();
    for (int i = 0; i < n; ++i)
        out.push_back(days.drawBetween(random, first, end) + cal.firstDay());
    std::sort(out.begin(), out.end());
    // Equal days are pushed forward: 5, 5, 5 becomes 5, 6, 7. This may run past the anchor, which
    // the next pass corrects.
    for (size_t i = 1; i < out.size(); ++i)
        out[i] = std::max(out[i], out[i - 1] + 1);
    // From the end backwards, each day is held below its successor and the last one at the anchor.
    // With anchor 10, the days 9, 10, 11 become 8, 9, 10. The cap of a third of the days keeps the
    // first one from falling before `from`.
    for (size_t i = out.size(); i-- > 0;)
        out[i] = std::min(out[i], i + 1 < out.size() ? out[i + 1] - 1 : cal.anchorDay());
    return out;
}

// Only a lendable copy is out at the anchor: one kept for reading in the room (43) is not.
bool lendableStatus(const QString &status)
{
    return status == u"41";
}

// A reader who may borrow on the day: registered before it and not yet removed.
bool canBorrow(const Reader &reader, int day)
{
    // A day of 0 means that no such date is set and gives no limit. Both ends are inclusive: the
    // days of registration and removal still count.
    return (reader.registeredDay == 0 || reader.registeredDay <= day)
           && (reader.removedDay == 0 || day <= reader.removedDay);
}

// Picks a reader by activity, or returns -1 if nobody may borrow on that day. The readers must not
// be empty; planLoans returns early in that case.
int borrower(const DemoHoldings &h, const WeightedTable &readers, int day, DemoRandom &random)
{
    // Sixteen weighted tries keep the active readers ahead; a limit is needed because on early
    // days few or no readers may be registered yet.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int r = readers.draw(random);
        if (canBorrow(h.readers[size_t(r)], day))
            return r;
    }
    const int n = int(h.readers.size());
    // The fallback looks at each reader once from a random start, so that it does not favour the
    // first in the list. With 5 readers and start 3 the order is 3, 4, 0, 1, 2.
    const int start = random.below(n);
    for (int k = 0; k < n; ++k) {
        const int r = (start + k) % n;
        if (canBorrow(h.readers[size_t(r)], day))
            return r;
    }
    return -1;
}

} // namespace

// Fills h.loans and, along with it, the loan counters, use days and onLoan marks of copies,
// records and readers. It has to run before anything that writes those values, and before
// writeLoans, which only reads them.
void planLoans(const DemoContext &context, DemoHoldings &h)
{
    const DemoScale scale = demoScale(context.options.size);
    DemoRandom random(context.options.seed, kLoanStream);
    const DemoCalendar &cal = h.calendar;
    const WeightedTable days(cal.loanWeights());
    std::vector<double> activity;
    for (const Reader &r : h.readers)
        activity.push_back(r.activity);
    const WeightedTable readers(activity);

    std::vector<int> lendable;
    for (size_t c = 0; c < h.copies.size(); ++c) {
        const Copy &copy = h.copies[c];
        // A copy takes part only if it has an item and stands in a circulation location.
        if (copy.hasItem && h.circulationLocations.contains(copy.location))
            lendable.push_back(int(c));
    }
    if (lendable.empty() || h.readers.empty())
        return;
    const std::vector<int> counts = loansPerCopy(h, lendable, days, scale.loans, random);

    h.loans.reserve(size_t(scale.loans));
    for (size_t i = 0; i < lendable.size(); ++i) {
        const int c = lendable[i];
        Copy &copy = h.copies[size_t(c)];
        const Rule rule = ruleOf(copy.location);
        const std::vector<int> lent =
            lendingDays(cal, days, std::max(copy.itemInDay, cal.historyStart()), counts[i], random);
        for (size_t k = 0; k < lent.size(); ++k) {
            Loan loan{c, 0, lent[k], random.between(kOpens, kLastLoan), 0, 0, 0, 0};
            const int reader = borrower(h, readers, loan.lendDay, random);
            // With no reader to borrow it the loan is dropped before any counter is raised, so the
            // plan may hold fewer loans than the scale asks for.
            if (reader < 0)
                continue;
            loan.reader = reader;
            const int length = loanDays(rule, random);
            const bool last = k + 1 == lent.size();
            // A copy must be back before it is lent again: lent on day 100 for 30 days with the
            // next loan on day 110, it returns on day 109. Only the last loan has no successor and
            // can run past the anchor.
            loan.returnDay = last ? loan.lendDay + length : std::min(loan.lendDay + length, lent[k + 1] - 1);
            // A return day of 0 marks a loan as still out. As only the last loan gets here, a copy
            // has at most one open loan.
            if (last && loan.returnDay > cal.anchorDay()) {
                // Still out at the anchor, if the copy's status allows; else back by then.
                loan.returnDay = lendableStatus(copy.status) ? 0 : cal.anchorDay();
            }
            if (loan.returnDay == loan.lendDay) {
                // At least a minute after lending and no later than closing: lent at 21:00 for two
                // hours, the copy is back at 22:00.
                loan.returnSecond = std::min(kCloses, loan.lendSecond + random.between(60, rule.hours ? 4 * 3600 : 3 * 3600));
            } else if (loan.returnDay != 0) {
                const double p = random.real();
                // One return in a hundred falls outside the opening hours, half of these at
                // 0:00:00 and half at 23:59:59.
                loan.returnSecond = p < 0.005 ? 0 : p < 0.01 ? 86399 : random.between(kOpens, kCloses);
            }
            // For a loan still out, the days kept so far are counted up to the anchor.
            const int kept = (loan.returnDay ? loan.returnDay : cal.anchorDay()) - loan.lendDay;
            // Renewals go to 60% of the loans kept past their term, and a second one needs more
            // than two terms: on 30 days, 45 days kept gives at most one, 70 days may give two.
            if (!rule.hours && kept > rule.term && random.chance(0.6))
                loan.renewals = kept > 2 * rule.term && random.chance(0.5) ? 2 : 1;
            const double p = random.real();
            loan.kind = p < 0.02 ? CopyLoan : p < 0.03 ? Entrusted : p < 0.05 ? Reserved : 0;

            const bool thisYear = cal.yearOf(loan.lendDay) == cal.anchorYear();
            for (int *counter : {&copy.totalLoans, &h.records[size_t(copy.record)].totalLoans,
                                 &h.readers[size_t(reader)].totalLoans})
                ++*counter;
            if (thisYear) {
                for (int *counter : {&copy.yearLoans, &h.records[size_t(copy.record)].yearLoans,
                                     &h.readers[size_t(reader)].yearLoans})
                    ++*counter;
            }
            // The days in lent ascend, so the first loan sets firstUseDay if it is still 0, while
            // lastUseDay and onLoan keep what the last planned loan wrote.
            copy.firstUseDay = copy.firstUseDay ? copy.firstUseDay : loan.lendDay;
            copy.lastUseDay = loan.lendDay;
            copy.onLoan = loan.returnDay == 0;
            h.loans.push_back(loan);
        }
    }
    // No two loans compare equal, since a copy is lent once a day at most, so the order is fully
    // determined. writeLoans relies on it: the position seeds the row's random stream.
    std::sort(h.loans.begin(), h.loans.end(), [](const Loan &a, const Loan &b) {
        return std::tie(a.lendDay, a.lendSecond, a.copy) < std::tie(b.lendDay, b.lendSecond, b.copy);
    });
}

// Writes each planned loan to lend_hist and the open ones to lend_lst as well, with the values
// both tables share computed once so that they cannot differ.
bool writeLoans(DemoContext &context, const DemoHoldings &h)
{
    const DemoCalendar &cal = h.calendar;
    RowWriter history(context, u"lend_hist"_s,
                      {u"prop_no_f"_s, u"cert_id_f"_s, u"marc_rec_no_f"_s, u"call_no"_s, u"cls_id"_s,
                       u"lend_date"_s, u"ret_date"_s, u"location_f"_s, u"code1"_s, u"code2"_s,
                       u"copy_flag"_s, u"rele_flag"_s, u"preg_flag"_s, u"excd_days"_s, u"renew_date"_s,
                       u"renew_times"_s, u"asback_times"_s, u"resp_wkr"_s, u"ret_wkr"_s, u"rule_no_f"_s,
                       u"pda_flag"_s});
    RowWriter current(context, u"lend_lst"_s,
                      {u"prop_no"_s, u"cert_id"_s, u"lend_date"_s, u"norm_ret_date"_s, u"renew_date"_s,
                       u"renew_times"_s, u"asback_times"_s, u"resp_wkr"_s, u"rule_no_f"_s, u"pda_flag"_s});
    const QVariant null;
    const QString zero = u"0"_s, one = u"1"_s;
    for (size_t i = 0; i < h.loans.size(); ++i) {
        const Loan &loan = h.loans[i];
        DemoRandom random(context.options.seed, kLoanRowStream + i);
        const Copy &copy = h.copies[size_t(loan.copy)];
        const Record &record = h.records[size_t(copy.record)];
        const Rule rule = ruleOf(copy.location);
        const QString property = propertyNumber(h, loan.copy);
        const QString &reader = h.readers[size_t(loan.reader)].certId;
        const QString lent = cal.dateTimeText(loan.lendDay, loan.lendSecond);
        const bool out = loan.returnDay == 0;
        const QVariant returned = out ? null : QVariant(cal.dateTimeText(loan.returnDay, loan.returnSecond));
        // Renewed a few days before each due date.
        const QVariant renewed = loan.renewals == 0
            ? null
            : QVariant(cal.dateTimeText(loan.lendDay + rule.term * loan.renewals - random.between(1, 5),
                                        random.between(kOpens, kLastLoan)));
        // Each renewal adds a full term: 30 days renewed once allow 60, so a loan kept for 70 days
        // is 10 days overdue.
        const int allowed = rule.term * (1 + loan.renewals);
        // Loans still out and hourly loans are written with 0 days overdue.
        const int overdue = out || rule.hours ? 0 : std::max(0, loan.returnDay - loan.lendDay - allowed);
        const QString desk = random.chance(0.8) ? u"0004"_s : u"0006"_s;
        const QString callNo = copy.hasCallNo ? record.callNo : QString();
        // The values must follow the column list given to the writer above. A missing call number
        // also leaves cls_id null, and an open loan has no return date, code2 or return worker.
        history.add({property, reader, recordNumber(copy.record), callNo.isEmpty() ? null : QVariant(callNo),
                     callNo.isEmpty() ? null : QVariant(u"01"_s), lent, returned, copy.location,
                     copy.location, out ? null : QVariant(copy.location),
                     loan.kind & CopyLoan ? one : zero, loan.kind & Entrusted ? one : zero,
                     loan.kind & Reserved ? one : zero, overdue, renewed, int(loan.renewals), 0, desk,
                     out ? null : QVariant(random.chance(0.8) ? u"0004"_s : u"0006"_s),
                     QString::fromLatin1(rule.number), zero});
        if (out) {
            const QString due = rule.hours
                ? cal.dateTimeText(loan.lendDay, std::min(kCloses, loan.lendSecond + rule.term * 3600))
                : cal.dayText(loan.lendDay + allowed);
            current.add({property, reader, lent, due, renewed, int(loan.renewals), 0, desk,
                         QString::fromLatin1(rule.number), zero});
        }
    }
    // If the history fails to finish, the current loans are not finished either and the result is
    // false.
    return history.finish() && current.finish();
}

} // namespace db::demo
