#pragma once

// The conditions of a report run, taken once when the run starts (the run's snapshot), and
// the SQL pieces every statistic builds from them. The grid, the print headings and a chart
// title all read the snapshot of the run that filled them, never the panel as it is later.

#include "core/QueryResult.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace reports {

enum class PeriodKind { Year, Month, Span };

struct Period
{
    PeriodKind kind = PeriodKind::Year;
    QString year;  // four digits
    QString month; // two digits, kind Month only
    QDate from;    // kind Span only
    QDate to;
    QString text;  // as the panel shows it: 2024年, 2024年3月, 2024-01-01 到 2024-03-31
};

// The condition " AND substr(column,1,k) = ..." (or the two bounds of a span), each value
// quoted.
QString periodCondition(const QString &column, const Period &period);

// The texts of column whose leading characters (as many as from and to have) lie from from to
// to, both included, as a range that an index on the column serves: a text begins with a
// value up to to exactly when it sorts before to with its last character raised by one.
QString leadingRange(const QString &column, const QString &from, const QString &to);

// The texts of periodCondition as " AND " and a leadingRange, which an index on the date
// column serves where the column has no index of its leading characters.
QString periodRange(const QString &column, const Period &period);

// Whether rows dated from from to to cover more than a quarter of a year: over such a period
// most of the collection takes part, and one pass over it counts sooner than a look-up per row.
bool coversMoreThanAQuarter(const QDate &from, const QDate &to);

// The openings of the date condition, each followed directly by the quoted value.
struct PeriodFragments
{
    QString year;     // " AND substr(C,1,4) = "
    QString month;    // " AND substr(C,1,7) = "
    QString spanFrom; // " AND substr(C,1,10) >= "
    QString spanTo;   // " AND substr(C,1,10) <= "

    // The openings above for the date column C.
    static PeriodFragments forColumn(const QString &column);
};

// The condition on the date column for the period, every value quoted.
QString periodCondition(const PeriodFragments &fragments, const Period &period);

// Where the counting is limited: all locations, one, or the several picked in the dialog.
struct LocationChoice
{
    enum Kind { All, One, Several } kind = All;
    QStringList codes; // the code of One, the picked codes of Several (plain, unquoted)
    QString text;      // "所有馆藏地", the location's name, or the picked names joined by ","
};

// " AND column = 'code'" or " AND column in ('a','b')", every code quoted here; empty for All.
QString locationCondition(const QString &column, const LocationChoice &location);

// Several locations chosen but none picked: shows "I请选择馆藏地" and gives false.
bool checkLocationsPicked(const LocationChoice &location);

// A classification template as a run counts with it: the three template sets of the code
// tables, copied into the window when its template was chosen, so that a choice in another
// window never changes what this window counts.
struct TemplateSets
{
    QString name; // as listed, "[自定义]" for the ad-hoc template
    QString code; // empty for the ad-hoc template
    QueryResult classes; // g_arrSubStatTbl
    QueryResult schemes; // g_arrTplClsIds
    QueryResult ranges;  // g_arrTplClsComp

    int classCount() const { return classes.hasGrid() ? classes.recordCount() : 0; }
    QString classCode(int k) const { return classes.text(0, k + 1); }  // k from 1
    QString className(int k) const { return classes.text(1, k + 1); }
    // The name of the class of that code, the code itself when the template has none.
    QString nameOf(const QString &code) const;
    // The ranges of the class, "A1~A9,TP3" joined by the separator over its rows.
    QString classRanges(const QString &code, QChar separator = u',') const;

    // The sets as the code tables hold them now.
    static TemplateSets current(const QString &name, const QString &code);
    // Puts the sets into the code tables, where the counting package calls read them.
    void install() const;
};

// What every per-class statistic of the circulation filters by, besides its own options.
struct CommonConditions
{
    Period period;
    LocationChoice location;
    QString docTypeName;   // "[全部]": no condition
    QString docTypeCode;
    QString languageName;  // "[全部]": no condition
    QString languageCode;
    TemplateSets templateSets;
};

inline constexpr char16_t kAllText[] = u"[全部]";

// " AND alias.doc_type_code= 'x'" and " AND upper(alias.lang_code)= 'X'" as chosen. The
// language code is compared in upper case on both sides, so that a code table holding lower
// case still matches.
QString marcConditions(const QString &alias, const CommonConditions &conditions);

// The two-digit month of a month text such as "3月".
QString monthNumber(const QString &monthText);

// The intervals given by their upper bounds b1 < b2 < ... < bk: firstLower..b1,
// b(i-1)+1..bi, and above bk; none before the first bound.
// Bounds are whole numbers from kLowestBound to kHighestBound.
struct Intervals
{
    QList<int> bounds;
    int firstLower = 0;
    QString unit; // "天", "册"

    int count() const { return bounds.isEmpty() ? 0 : int(bounds.size()) + 1; }
    // The interval of a value, 0-based: the first whose bound it does not exceed, else the last.
    int intervalOf(int value) const;
    // "1—5册", "6—10册", ">10册"
    QString label(int interval) const;
};

inline constexpr int kLowestBound = 1;
inline constexpr int kHighestBound = 32767;

// The period checks that open a run: nullopt (the run does nothing) when a span was not
// confirmed or starts after its end, or the year lies after today's.
std::optional<Period> checkedPeriod(const Period &period, bool spanConfirmed, const QDate &today);

} // namespace reports
