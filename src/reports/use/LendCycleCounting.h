#pragma once

// The lending periods of returned loans per reader type: the longest, shortest and average
// number of lending days, and the number of loans per interval of lending days. A loan's
// lending days are the date of its return less the date of its lending, plus 1.
//
// Reader types are matched by their code, in the order of the reader-type table; loans of a
// type the table does not hold are left out of the per-type figures.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QString>

namespace reports::use {

struct LendCycleConditions
{
    Period period;
    LocationChoice location;  // All or One
    QString docTypeCode;      // empty: every document type (the interval counting only)
};

struct CycleFigures
{
    int maxDays = 0;
    int minDays = 0;
    double averageDays = 0;
    bool hasLoans = false;
};

struct DocCycleResult
{
    QList<CycleFigures> types; // one per reader type of g_arrRedrTypeStat, in its order
    CycleFigures overall;      // max and min over the types, average over every returned loan
};

// -1 when a query failed (reported through LIB_ShowError), 0 otherwise.
int countDocCycle(const LendCycleConditions &conditions, DocCycleResult &result);

// The intervals of lending days: 0..b1, b(i-1)+1..bi, and above bk.
struct CycleIntervals : Intervals
{
    explicit CycleIntervals(QList<int> cuts = {}) : Intervals{std::move(cuts), 0, QStringLiteral("天")} {}
};

struct LendCycleResult
{
    // counts[interval][type], type as in g_arrRedrTypeStat
    QList<QList<int>> counts;
    int total(int interval) const;
};

// Counts the returned loans per interval and reader type, of the document type when given
// (loans whose copy or record is missing then never count). -1 when the query failed.
int countLendCycle(const LendCycleConditions &conditions, const Intervals &intervals, LendCycleResult &result);

} // namespace reports::use
