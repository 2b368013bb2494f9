#pragma once

// The counting of the reader analyses: the yearly reader-number trend, the monthly growth per
// reader type, the reader composition by one attribute and the loans per reader. Reader types are matched by their
// code to the rows of g_arrRedrTypeStat; a failed statement is reported through the error
// reporter and the function returns false.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace reports::readers {

// One year of the trend: the readers registered in it, and its base: the readers registered
// in an earlier year who had not been removed before it.
struct TrendYear
{
    int year = 0;
    double registered = 0;
    double base = 0;
};

// The years from startYear to endYear, in order.
bool countReaderTrend(int startYear, int endYear, std::vector<TrendYear> &years);

// The growth of one year per reader type, one entry per record of g_arrRedrTypeStat in its
// order: the base at the start of the year and the registrations of each month. Readers of a
// type the table does not hold count nowhere.
struct ReaderRise
{
    std::vector<double> base;
    std::vector<std::array<double, 12>> months;
};

bool countReaderRise(const QString &year, ReaderRise &rise);

// The seven attributes of the reader composition, in the order of the window's list.
enum class MemberMode { ReaderType, Education, Duty, Position, Unit, Grade, Department };

QStringList memberModeCaptions();

// The choice lists of the row labels, read once when the window opens.
struct MemberLists
{
    QStringList education, duty, position, unit, grade;
    QList<QPair<QString, QString>> departments; // dep_id, dep_name of the departments in use
};

bool loadMemberLists(MemberLists &lists);

// A row of the composition: its label, and the value of the attribute that counts into it.
struct MemberRow
{
    QString label;
    QString key;
    std::array<double, 3> counts{}; // valid, expired, invalid
};

struct Composition
{
    std::vector<MemberRow> rows;
    bool withUnset = false; // every mode but the reader types has the row "未制定"
    std::array<double, 3> unset{};
    std::array<double, 3> total{};
};

// The rows of the mode with zero counts.
Composition memberLayout(MemberMode mode, const MemberLists &lists);

struct MemberConditions
{
    QString today;          // yyyy-mm-dd: a card ending today is still valid
    bool limitRegistration = false;
    QString from, to;       // the registration days, both counted
};

enum class MemberOutcome { Failed, NoValidReader, Counted };

// Counts into the rows of the layout. NoValidReader: the statement of the valid readers found
// nothing; the other two are not read.
MemberOutcome countComposition(MemberMode mode, const MemberConditions &conditions, Composition &composition);

// The loan counts of the readers of one type who borrowed, largest first, and their statistics:
// the median is the count at position k div 2, the mode the count of the first longest run
// of equal counts (the larger count among equally frequent ones).
struct LoanStatistics
{
    double maximum = 0, minimum = 0, mean = 0, median = 0, mode = 0;
};

LoanStatistics loanStatistics(const std::vector<double> &countsDescending);

// Per record of g_arrRedrTypeStat, in its order, the loan statistics of its readers who
// borrowed under the loan condition (period and location openings, each starting " AND").
bool countLoansPerType(const QString &loanCondition, std::vector<LoanStatistics> &types);

// The readers who borrowed in the period, location and document type (empty: any), counted per
// interval of their number of loans and per record of g_arrRedrTypeStat: counts[interval][type].
// Readers of a type the table does not hold count in no column.
struct LoanGroupConditions
{
    Period period;
    LocationChoice location; // All or One
    QString docTypeCode;
};

bool countLoanGroups(const LoanGroupConditions &conditions, const Intervals &intervals, QList<QList<int>> &counts);

} // namespace reports::readers
