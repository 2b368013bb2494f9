#pragma once

// Holdings and lending per publisher: for the copies that meet the conditions, per publisher
// text of their titles the titles, copies, list and net value, and over the whole lending
// history of those copies (of every copy of the titles when no copy condition is set) the
// titles lent and the loans, with the five ratios and the totals.

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace reports::suggestions {

struct DateRange
{
    QString from; // "yyyy-mm-dd", both days included
    QString to;
};

struct PublisherConditions
{
    QString yearFrom; // publication years, compared as text; empty: open
    QString yearTo;
    QString docType;  // a document type code; empty: every type
    std::optional<DateRange> inDate;
    std::optional<DateRange> checkDate; // the dates of the acceptance batches
    QString vendor; // a vendor code; empty: every vendor
    QString batch;  // one acceptance batch; the vendor and the batch dates then do not apply
};

// A range whose start lies after its end: the run does not start.
bool rangeReversed(const PublisherConditions &conditions);
// The range the run applies, for the headings; nullopt when none.
std::optional<DateRange> appliedRange(const PublisherConditions &conditions);

struct PublisherRow
{
    QString publisher; // empty for titles without a publisher
    qint64 titles = 0;
    qint64 copies = 0; // copies with a property number
    double listValue = 0;
    double netValue = 0;
    qint64 lentTitles = 0;
    qint64 loans = 0;
    // the ratios, unrounded; 0 where the divisor is 0
    double holdingShare = 0; // copies / all copies
    double copyRate = 0;     // copies / titles
    double lendRate = 0;     // lent titles / titles
    double loanShare = 0;    // loans / all loans
    double loansPerCopy = 0; // loans / copies
};

struct PublisherStat
{
    bool counted = false; // false when a query failed (reported)
    std::vector<PublisherRow> rows; // in publisher order
    PublisherRow total; // "合计": sums, copy rate and lend rate; the shares and loans per copy 0
};

// Counts under conditions that are not reversed.
PublisherStat countPublishers(const PublisherConditions &conditions);

// The ratio with a guarded divisor.
double ratio(double dividend, double divisor);

} // namespace reports::suggestions
