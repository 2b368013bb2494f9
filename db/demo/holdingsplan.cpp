// The plan of the records with their call numbers and copies, and of the readers.

#include "db/demo/DemoClasses.h"
#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"

#include <QSet>

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Each planner starts its own generator from the common seed and its own stream, so an extra draw
// while planning records does not shift the sequence the copies or readers start from.
constexpr quint64 kRecordStream = 0x7265636f726473ULL; // "records"
constexpr quint64 kCopyStream = 0x636f70696573ULL;     // "copies"
constexpr quint64 kReaderStream = 0x72656164657273ULL; // "readers"

// Walks from the back, swapping each item with one at or before its place. Lists of fewer than two
// items stay as they are and use no draws.
template <typename T> void shuffle(std::vector<T> &items, DemoRandom &random)
{
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[size_t(random.below(int(i)))]);
}

// Counts for the shares of n, every share at least 1 when n allows, summing to n; the first
// share takes what rounding leaves.
std::vector<int> quotas(const std::vector<double> &shares, int n)
{
    std::vector<int> counts;
    int sum = 0;
    for (double share : shares) {
        // The floor of 1 keeps rare kinds present in small sizes. With the record shares and n =
        // 58 this gives 40, 12, 2, 2, 1, 1, 1, which is 59.
        counts.push_back(std::max(n >= int(shares.size()) ? 1 : 0, int(std::lround(share * n))));
        sum += counts.back();
    }
    // The difference may be negative: in the example above the first share drops from 40 to 39 so
    // that the sum is 58 again. The shares must not be empty.
    counts[0] += n - sum;
    return counts;
}

// The kinds in the library's proportions, in a random order; a handful of authority records
// come last.
std::vector<RecordKind> recordKinds(int records, DemoRandom &random)
{
    static const std::vector<RecordKind> kinds = {
        RecordKind::ChineseBook, RecordKind::WesternBook, RecordKind::JapaneseBook,
        RecordKind::ChinesePeriodical, RecordKind::WesternPeriodical, RecordKind::Thesis,
        RecordKind::Electronic};
    // Parallel to kinds, entry by entry, and adding up to 1; a new kind needs its share at the
    // same position.
    static const std::vector<double> shares = {0.69, 0.20, 0.03, 0.03, 0.02, 0.02, 0.01};
    // The authorities come out of the total, not on top of it: 60 and 5000 records both have 2,
    // 500000 have 250.
    const int authorities = std::max(2, records / 2000);
    const std::vector<int> counts = quotas(shares, records - authorities);
    std::vector<RecordKind> out;
    out.reserve(size_t(records));
    for (size_t k = 0; k < kinds.size(); ++k)
        out.insert(out.end(), size_t(counts[k]), kinds[k]);
    shuffle(out, random);
    // Added after the shuffle, so the authority records take the highest indexes and with them the
    // highest record numbers.
    out.insert(out.end(), size_t(authorities), RecordKind::Authority);
    return out;
}

// Decides the form of the call number, the class weights and which property number series a copy
// joins. Japanese books count as not Western here, although holdingLocation shelves them with the
// Western ones.
bool western(RecordKind kind)
{
    return kind == RecordKind::WesternBook || kind == RecordKind::WesternPeriodical;
}

// Literature, computing, economics, history and language are what a university library
// holds most of; Western books lean to science and computing.
std::vector<double> classWeights(bool westernBooks)
{
    // One weight per entry of demoClassNumbers(), in its order, because planRecords uses the drawn
    // position as an index into that list.
    std::vector<double> weights;
    for (const DemoClass &c : demoClassNumbers()) {
        const QString &n = c.number;
        double w = 1;
        if (n.startsWith(u"TP"))
            w = westernBooks ? 10 : 5;
        else if (n.startsWith(u'I'))
            w = westernBooks ? 2 : 4;
        else if (n.startsWith(u'F') || n.startsWith(u'K') || n.startsWith(u'H'))
            w = 2.5;
        else if (n.startsWith(u'O') || n.startsWith(u'D') || n.startsWith(u'G'))
            w = westernBooks ? 3 : 1.5;
        weights.push_back(w);
    }
    return weights;
}

// A call number under the class: the class number, digits that refine it, and an author
// number (digits in Chinese books, a letter and digits in Western ones).
QString callNumber(const QString &classNumber, bool westernBook, DemoRandom &random)
{
    QString number = classNumber;
    // With class TP3, two digits 1 and 2, the suffix .7 and a Western author number C45 the result
    // is TP312.7/C45. Without digits there is no suffix either, as in TP3/C45.
    const int refine = random.below(3);
    for (int i = 0; i < refine; ++i)
        number += QChar(u'0' + random.below(10));
    if (refine > 0 && random.chance(0.3))
        number += u'.' + QString::number(random.between(1, 9));
    number += u'/';
    if (westernBook)
        number += QChar(u'A' + random.below(26)) + QString::number(random.between(1, 99));
    else
        number += QString::number(random.between(1, 9999));
    return number;
}

// A code with its weight against the others in the same list.
struct Share
{
    const char16_t *code;
    double weight;
};

QString drawCode(const std::vector<Share> &shares, DemoRandom &random)
{
    std::vector<double> weights;
    for (const Share &s : shares)
        weights.push_back(s.weight);
    return QString::fromUtf16(shares[size_t(random.weighted(weights))].code);
}

// Status mix of section "what the library holds": lendable 70 %, then lent out, reading,
// repair, processing (11-17, unknown to circulation) and the rest.
QString copyStatus(DemoRandom &random)
{
    // The weights add up to 100, so each reads as a percentage: 86 for the first row, 5 for the
    // codes beginning with 1 and 9 for the rest. That first character matters beyond the mix, as
    // planCopies gives copies with such a code no circulation item.
    static const std::vector<Share> statuses = {
        {u"41", 70}, {u"42", 8}, {u"43", 6}, {u"45", 2},
        {u"11", 0.8}, {u"12", 0.7}, {u"13", 0.7}, {u"14", 0.7}, {u"15", 0.7}, {u"16", 0.7}, {u"17", 0.7},
        {u"33", 0.75}, {u"3C", 0.75}, {u"34", 0.75}, {u"35", 0.75}, {u"36", 0.75}, {u"37", 0.75},
        {u"38", 0.75}, {u"39", 0.75}, {u"3A", 0.75}, {u"3B", 0.75}, {u"44", 0.75}, {u"46", 0.75},
    };
    return drawCode(statuses, random);
}

QString holdingLocation(RecordKind kind, DemoRandom &random)
{
    static const std::vector<Share> chinese = {{u"ZW01", 50}, {u"ZW02", 15}, {u"GJ01", 5},
                                               {u"TC01", 5},  {u"DY01", 18}, {u"ZJ01", 7}};
    static const std::vector<Share> foreign = {{u"XW01", 80}, {u"GJ01", 8}, {u"DY01", 12}};
    static const std::vector<Share> theses = {{u"TC01", 60}, {u"ZW02", 40}};
    static const std::vector<Share> electronic = {{u"ZW02", 50}, {u"GJ01", 50}};
    switch (kind) {
    case RecordKind::WesternBook:
    case RecordKind::JapaneseBook: return drawCode(foreign, random);
    case RecordKind::Thesis: return drawCode(theses, random);
    case RecordKind::Electronic: return drawCode(electronic, random);
    // In practice this serves Chinese books: periodicals and authority records would also land
    // here, but maxCopies gives them no copies to place.
    default: return drawCode(chinese, random);
    }
}

// 0 takes the kind out of copyCounts altogether; any other value is also the upper bound that the
// nudging there respects.
int maxCopies(RecordKind kind)
{
    switch (kind) {
    case RecordKind::ChineseBook:
    case RecordKind::WesternBook:
    case RecordKind::JapaneseBook: return 5;
    case RecordKind::Thesis:
    case RecordKind::Electronic: return 2;
    default: return 0; // periodicals come as bound volumes; authority records have none
    }
}

// Copies per record: 1 to the kind's most, then nudged until they make the size's count.
std::vector<int> copyCounts(const std::vector<Record> &records, int target, DemoRandom &random)
{
    std::vector<int> counts(records.size(), 0);
    std::vector<int> eligible;
    int capacity = 0;
    for (size_t r = 0; r < records.size(); ++r) {
        const int most = maxCopies(records[r].kind);
        if (most == 0)
            continue;
        eligible.push_back(int(r));
        counts[r] = random.between(1, most);
        capacity += most;
    }
    // Without a record that can have copies there is nothing to draw from below.
    if (eligible.empty())
        return counts;
    // The clamp is what lets the loop end: each eligible record keeps at least one copy and at
    // most its kind's limit, so a target outside that span could not be reached. In the tiny size,
    // 55 eligible records have room for 269 copies, and 180 lies between.
    target = std::clamp(target, int(eligible.size()), capacity);
    int sum = std::accumulate(counts.begin(), counts.end(), 0);
    while (sum != target) {
        // A pick that is already at its limit changes nothing, and the loop simply draws again.
        const int r = eligible[size_t(random.below(int(eligible.size())))];
        if (sum < target && counts[size_t(r)] < maxCopies(records[size_t(r)].kind)) {
            ++counts[size_t(r)];
            ++sum;
        } else if (sum > target && counts[size_t(r)] > 1) {
            --counts[size_t(r)];
            --sum;
        }
    }
    return counts;
}

void planCopies(const DemoContext &context, DemoHoldings &h)
{
    const DemoScale scale = demoScale(context.options.size);
    DemoRandom random(context.options.seed, kCopyStream);
    const DemoCalendar &cal = h.calendar;
    const std::vector<int> counts = copyCounts(h.records, scale.copies, random);
    // Two running serials, each starting at 1, since propertyNumber numbers Western copies apart
    // from all others.
    int chinese = 0, westernSerial = 0;
    int nextDiffering = 7;
    for (size_t r = 0; r < h.records.size(); ++r) {
        Record &record = h.records[r];
        // A record's copies lie next to each other in h.copies, from firstCopy on for copyCount
        // entries. Anything that reorders the list breaks these ranges and the bar codes, which
        // come from the index.
        record.firstCopy = int(h.copies.size());
        record.copyCount = counts[r];
        // Most of the collection predates the history; the rest arrived during it.
        const int acquired = random.chance(0.55) ? random.between(cal.firstDay(), cal.historyStart() - 1)
                                                 : random.between(cal.historyStart(), cal.anchorDay() - 10);
        // The record is created up to 20 days before its copies are acquired, but not before the
        // calendar begins.
        record.createdDay = std::max(cal.firstDay(), acquired - random.between(0, 20));
        for (int n = 0; n < counts[r]; ++n) {
            const int index = int(h.copies.size());
            // Braced initialisers run from left to right, so the status is drawn before the
            // location; swapping them would change the generated data.
            Copy copy{int(r), western(record.kind) ? ++westernSerial : ++chinese, copyStatus(random),
                      holdingLocation(record.kind, random)};
            copy.hasItem = !copy.status.startsWith(u'1');
            // Copies in circulation come in within 30 days of the acquisition, capped at the
            // anchor day. Those still in processing are dated within the last 60 days, whatever
            // day was drawn for the record.
            copy.inDay = copy.hasItem ? std::min(cal.anchorDay(), acquired + random.between(0, 30))
                                      : cal.anchorDay() - random.between(0, 60);
            copy.itemInDay = copy.inDay;
            // The edge rows: copies without holding location, without call number, and
            // circulation copies whose accession date differs from the register's.
            if (index % 997 == 13)
                copy.location.clear();
            // The remainders are low enough for the 180 copies of the tiny size to show both
            // cases: index 13 has no location and index 17 no call number.
            if (index % 991 == 17)
                copy.hasCallNo = false;
            // The first copy with an item at index 7 or later gets a differing date, then the next
            // one at least 499 further on. Copies without an item are passed over, not counted as
            // the case.
            if (copy.hasItem && index >= nextDiffering) {
                const int shift = random.between(1, 40);
                // The shift is at least 1, so the dates do differ. For a copy taken in 10 days
                // before the anchor, a shift of 25 would pass the anchor, so the item is dated 25
                // days earlier instead.
                copy.itemInDay = copy.inDay + (copy.inDay + shift <= cal.anchorDay() ? shift : -shift);
                nextDiffering = index + 499;
            }
            h.copies.push_back(copy);
        }
    }
}

} // namespace

// copyCounts clamps the copies to what the records can hold, so a size whose copies are out of
// proportion to its records ends up with another count than stated here.
DemoScale demoScale(DemoSize size)
{
    switch (size) {
    case DemoSize::Tiny: return {60, 180, 40, 600};
    case DemoSize::Small: return {5000, 15000, 2000, 60000};
    case DemoSize::Large: break;
    }
    return {500000, 1500000, 50000, 10000000};
}

void planRecords(const DemoContext &context, DemoHoldings &h)
{
    const DemoScale scale = demoScale(context.options.size);
    DemoRandom random(context.options.seed, kRecordStream);
    const std::vector<RecordKind> kinds = recordKinds(scale.records, random);
    const WeightedTable chineseClasses(classWeights(false));
    const WeightedTable westernClasses(classWeights(true));
    const QList<DemoClass> &classes = demoClassNumbers();

    // A few records are lent often, most rarely: popularity falls with a random rank.
    std::vector<int> ranks(kinds.size());
    // A shuffled permutation gives each record a rank of its own, independent of its kind and
    // number.
    std::iota(ranks.begin(), ranks.end(), 0);
    shuffle(ranks, random);

    QSet<QString> callNumbers;
    int firstChinese = -1;
    bool sharing = true;
    h.records.reserve(kinds.size());
    for (size_t r = 0; r < kinds.size(); ++r) {
        Record record{kinds[r], 0, {}, {}};
        // Rank 0 gets 1.0, rank 9 about 0.126 and rank 99 about 0.016.
        record.popularity = 1.0 / std::pow(ranks[r] + 1.0, 0.9);
        // Authority records keep an empty call number and take no part in the uniqueness check.
        if (record.kind != RecordKind::Authority) {
            const bool westernBook = western(record.kind);
            record.classIndex = (westernBook ? westernClasses : chineseClasses).draw(random);
            const QString &classNumber = classes.at(record.classIndex).number;
            do
                record.callNo = callNumber(classNumber, westernBook, random);
            while (callNumbers.contains(record.callNo));
            callNumbers.insert(record.callNo);
            // The second Chinese book shares the call number of the first.
            if (record.kind == RecordKind::ChineseBook && firstChinese >= 0 && sharing) {
                // The class goes along with the call number, because the second call number below
                // takes its letter from classIndex. The number drawn for this book stays reserved
                // in callNumbers, though unused.
                record.classIndex = h.records[size_t(firstChinese)].classIndex;
                record.callNo = h.records[size_t(firstChinese)].callNo;
                sharing = false;
            } else if (record.kind == RecordKind::ChineseBook && firstChinese < 0) {
                firstChinese = int(r);
            }
            // Some records of the social sciences carry a second call number, in scheme 02.
            const QChar main = classes.at(record.classIndex).number.at(0);
            // The range compares the first letter only, D to K inclusive. An F class may give
            // F23.4/567. These numbers are not checked against callNumbers, so they can repeat.
            if (main >= u'D' && main <= u'K' && random.chance(0.08)) {
                record.secondCallNo = main + QString::number(random.between(10, 99)) + u'.'
                                      + QString::number(random.between(1, 9)) + u'/'
                                      + QString::number(random.between(1, 999));
            }
        }
        h.records.push_back(record);
    }
    // Has to come last: it reads the kind of every record and writes the copy range and creation
    // day back into it.
    planCopies(context, h);
}

void planReaders(const DemoContext &context, DemoHoldings &h)
{
    const DemoScale scale = demoScale(context.options.size);
    DemoRandom random(context.options.seed, kReaderStream);
    const DemoCalendar &cal = h.calendar;
    // Undergraduates, postgraduates, teachers, staff and outside readers 60/20/12/5/3 %, and
    // a few old readers of a type no longer in use.
    const QStringList types = {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"09"_s};
    const int old = std::max(1, scale.readers / 500);
    std::vector<int> counts = quotas({0.60, 0.20, 0.12, 0.05, 0.03}, scale.readers - old);
    // Appended after the quotas so that position 5 is type 09; types, counts and typeActivity all
    // share this index. With 40 readers the counts are 23, 8, 5, 2, 1 and 1.
    counts.push_back(old);
    std::vector<int> typeOf;
    for (size_t t = 0; t < counts.size(); ++t)
        typeOf.insert(typeOf.end(), size_t(counts[t]), int(t));
    shuffle(typeOf, random);
    static const double typeActivity[] = {1.0, 1.5, 2.0, 0.5, 0.3, 0.2};

    std::vector<int> ranks(typeOf.size());
    std::iota(ranks.begin(), ranks.end(), 0);
    shuffle(ranks, random);

    const int firstYear = cal.yearOf(cal.historyStart());
    h.readers.reserve(typeOf.size());
    for (size_t i = 0; i < typeOf.size(); ++i) {
        const int t = typeOf[i];
        Reader reader{u"R%1"_s.arg(i + 1, 8, 10, QLatin1Char('0')), types.at(t)};
        reader.department = random.chance(0.02) ? u"99"_s : u"0%1"_s.arg(random.between(1, 5));
        if (t == 0 || t == 1) {
            // Students register at the start of a school year.
            int year = random.between(firstYear - 3, cal.anchorYear());
            // Up to 20 days are added to 1 September below, so the year steps back unless all of
            // them fit. An anchor of 10 September moves a student of that year to the September
            // before.
            if (QDate(year, 9, 1).toJulianDay() + 20 > cal.anchorDay())
                --year;
            reader.registeredDay = int(QDate(year, 9, 1).toJulianDay()) + random.between(0, 20);
        } else if (t == 5) {
            reader.registeredDay = random.between(cal.firstDay(), cal.historyStart() - 1);
        } else {
            reader.registeredDay = random.between(cal.firstDay(), cal.anchorDay() - 30);
        }
        // Old readers always draw a removal day, others in one case in twenty. A day not before
        // the anchor is dropped, which leaves the reader current.
        if (t == 5 || random.chance(0.05)) {
            const int removed = reader.registeredDay + random.between(365, 3 * 365);
            if (removed < cal.anchorDay())
                reader.removedDay = removed;
        }
        // Has to follow the removal, which is reckoned from the real registration day. 0 stands
        // for a missing date, first at index 5.
        if (i % 53 == 5)
            reader.registeredDay = 0; // not recorded
        // The added 3 flattens the top: before the type's factor, rank 0 has about 0.52 and rank
        // 39 about 0.11, a ratio of five.
        reader.activity = typeActivity[t] / std::pow(ranks[i] + 3.0, 0.6);
        h.readers.push_back(reader);
    }
}

// Turns the index into a number counted from 1: 0 gives 0000000001. The fixed width makes text
// order equal numeric order.
QString recordNumber(int record)
{
    return u"%1"_s.arg(record + 1, 10, 10, QLatin1Char('0'));
}

// Built from the serial within the copy's series, not from its index, so the twelfth Western copy
// is W0000012 wherever it stands in the list.
QString propertyNumber(const DemoHoldings &holdings, int copy)
{
    const Copy &c = holdings.copies[size_t(copy)];
    const QChar prefix = western(holdings.records[size_t(c.record)].kind) ? u'W' : u'C';
    return prefix + u"%1"_s.arg(c.serial, 7, 10, QLatin1Char('0'));
}

// Counts through all copies regardless of series: index 0 gives T000000001.
QString barcode(int copy)
{
    return u"T%1"_s.arg(copy + 1, 9, 10, QLatin1Char('0'));
}

} // namespace db::demo
