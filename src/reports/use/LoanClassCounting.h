#pragma once

// The loan classification statistics: the loans (or returns) of the loan history per class of
// a template, split by month, by day, over a date range, by reader type or by the value of a
// reader column, and the same figures for the whole collection.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace reports::use {

// The statistic kinds, in the order of the kind list.
enum class LoanClassKind { Loans = 1, Returns, ReaderType, Department, Unit, Grade, Occupation };

// The loan modes, in the order of their list; All adds no condition.
enum class LoanMode { All, Ordinary, Copy, Entrusted, Reservation };

// The period as the condition dialog hands it over: a year, a month ("05") or two texts that
// bound the date column ("yyyy-mm-dd", the end taking in the whole day).
struct LoanPeriod
{
    PeriodKind kind = PeriodKind::Month;
    QString year;
    QString month;
    QString from;
    QString to;
};

struct LoanClassConditions
{
    LoanClassKind kind = LoanClassKind::Loans;
    LoanPeriod period;
    LocationChoice location;
    QString docTypeName = QString::fromUtf16(kAllText); // "[全部]": no condition
    QString docTypeCode;
    LoanMode mode = LoanMode::All;
    // the copies' accession dates as typed (kinds 1 and 2 only)
    std::optional<std::pair<QString, QString>> accession;
    TemplateSets templateSets;
};

// The reader column of the attribute kinds: r_dep_id, dept, code01, occupation; empty for the
// other kinds.
QString readerColumn(LoanClassKind kind);

// The number of day columns of a month period: the days of that month.
int monthDays(const LoanPeriod &period);

// The period check of a layout and of a run: false for a year or month that gives no date.
bool periodIsValid(const LoanPeriod &period);

// Sets the column of every reader whose value is only blanks to null (committed at once),
// then reads the distinct values of the column in ascending order, the null value last as
// "". -1 after a failure (reported).
int readReaderValues(const QString &column, QStringList &values);

// Each row holds the value columns (months, days, or one per key), then the count of every
// matching loan, which for a date range is the only figure.
struct LoanClassCounts
{
    QList<QList<qint64>> classes; // in the template's order
    QList<qint64> total;          // the collection, in a class or not
};

// keys are the values of the value columns
// of kinds 3 to 7 (reader type codes, department ids, column values with "" for null); they
// are counted 100 at a time. A template without classes gives only the total. -1 after a
// failure (reported).
int countLoanClasses(const LoanClassConditions &conditions, const QStringList &keys, LoanClassCounts &counts);

} // namespace reports::use
