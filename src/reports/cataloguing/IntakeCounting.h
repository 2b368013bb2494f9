#pragma once

// The intake detail: the copies of indi_acct taken in within a period under the window's
// conditions, listed one row per copy or one row per title group, with the totals of titles,
// copies and price. Every statement of a run carries the same intake condition.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace reports::cataloguing {

enum class IntakeLayout { PerCopy, PerTitle };
enum class IntakeLocations { All, One, Picked };
enum class CataloguingWay { All, New, Retrospective };

struct IntakeConditions
{
    QString from;          // "yyyy-mm-dd", both days included
    QString to;
    QString docType;       // a document type code; empty: every type
    IntakeLocations locations = IntakeLocations::All;
    QString location;      // the code, for One
    QString pickedCodes;   // quoted codes joined by ",", as the location picker gives them
    QString worker;        // a worker number; empty: every worker
    QStringList batches;   // chosen hand-over batches; empty: no restriction
    QString callNo;        // classes as typed, trimmed and upper-cased
    CataloguingWay way = CataloguingWay::All;
};

// The grid headings of each layout; the per-title run adds the two range columns.
QStringList intakeHeadings(IntakeLayout layout, bool withRanges = true);
// The column of the MARC record number, the row key of the print hand-over.
int intakeKeyColumn(IntakeLayout layout, int columns);

// The intake condition of a run; nullopt when several locations are asked for but none is
// picked.
std::optional<QString> intakeCondition(const IntakeConditions &conditions, IntakeLayout layout);
// The hand-over batches of the period, location, worker and way of cataloguing, ordered;
// nullopt as above.
std::optional<QString> intakeBatchSql(const IntakeConditions &conditions);

struct IntakeTotals
{
    double titles = 0;
    double copies = 0;
    double price = 0;
};

// "合计： 3 种， 5 册， 总价 120.5元".
QString intakeTotalsLine(const IntakeTotals &totals);

// The 20 cells of every copy, ordered by intake date, and the totals of the rows (the titles
// counted once, the copies with a property number, the prices). 0, or -1 with the error state
// set.
int listIntakeCopies(const QString &condition, QList<QStringList> &rows, IntakeTotals &totals);

struct IntakeTitleList
{
    int groups = -1;           // the number of title groups; -1 when the list failed before
    QList<QStringList> rows;   // the 14 cells of each group
};

// The title groups in record number order, with their MARC texts and their property-number
// and bar-code ranges, and the totals of the groups. 0, or -1 with the error state set (the
// totals are counted when the groups were read).
int listIntakeTitles(const QString &condition, IntakeTitleList &list, IntakeTotals &totals);

// The range cell of a group whose lowest and highest numbers and copy count are known: "the
// lowest - the highest" when the numbers between them are all there, else nullopt (the
// group's numbers must be read and folded).
std::optional<QString> quickNumberRange(const QString &lowest, const QString &highest, int count);

} // namespace reports::cataloguing
