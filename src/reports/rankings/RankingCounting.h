#pragma once

// The reader rankings: the readers with the most loans, reservations or entrustments of a
// period, with the most credit points, or with the most visits to the reading rooms, and the
// records behind one reader's figure. Each ranking is one statement: the rows of the period are
// counted per certificate number first, then joined with the readers and ranked, so that a
// certificate without a reader takes no rank. Ranks are shared by equal figures (1, 2, 2, 4),
// and every reader up to rank N is returned, ties at the N-th place included, ordered by rank
// and certificate number. Every value is quoted as the statement is built; a failed select is
// reported and gives false.

#include "core/QueryResult.h"
#include "reports/common/ReportConditions.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace reports::rankings {

// The reader conditions of a ranking; an empty code sets none. The grade group and the unit
// are compared as typed, and set none while blank or "[全部]".
struct ReaderFilter
{
    QString typeCode;   // reader.redr_type_code
    QString depId;      // reader.r_dep_id
    QString gradeGroup; // reader.code01
    QString unit;       // reader.dept
};

// " AND reader.redr_type_code = '01'" and so on, in that order.
QString readerConditions(const ReaderFilter &filter);

enum class Activity { Loans, Reservations, Entrustments };
enum class LendMode { All, Ordinary, Copy };

struct ActivityConditions
{
    Period period;
    LocationChoice location;
    LendMode lendMode = LendMode::All; // loans only
    ReaderFilter readers;              // the ranking only, not the detail
    QString callNos;                   // the classes typed, trimmed and in upper case; empty: all
    qint32 topCount = 10;
};

// Fields: 0 name, 1 cert_id, 2 redr_type_code, 3 dept, 4 code01, 5 the count, 6 the rank,
// 7 code08, 8 r_dep_id.
bool rankActivity(Activity activity, const ActivityConditions &conditions, QueryResult &rows);

// The records of one reader under the period, location, call-number and lending-mode
// conditions, in date order. Loans: 0 cert_id_f, 1 lend_date, 2 ret_date, 3 prop_no_f,
// 4 m_call_no, 5 m_title, 6 m_author, 7 m_publisher, 8 location_f, 9 marc_rec_no (a loan
// without its record is left out). Reservations and entrustments: 0 cert_id, 1 the date,
// 2 call_no, 3 m_title, 4 m_author, 5 m_publisher, 6 location, 7 marc_rec_no, one row per
// request with the first title of its call number (a call number without a title is left out).
bool activityDetail(Activity activity, const ActivityConditions &conditions, const QString &certId, QueryResult &rows);

enum class CreditFigure { Total, Remaining, Used, Item };

struct CreditConditions
{
    CreditFigure figure = CreditFigure::Total;
    QString creditCode; // Item only
    QDate from;         // Item only: the entries of the days from to to, both whole days
    QDate to;
    ReaderFilter readers; // the ranking only
    qint32 topCount = 10;
};

// Fields: 0 name, 1 cert_id, 2 redr_type_code, 3 dept, 4 code01, 5 the points, 6 the rank,
// 7 code08. Total and remaining points rank the readers with more than 0, used points those
// whose total exceeds the remaining; an item ranks the sums of the entries that are not 0, a
// sum of 0 or less after all others.
bool rankCredits(const CreditConditions &conditions, QueryResult &rows);

// The entries behind one reader's figure, in date order: 0 credit_code, 1 credit_num,
// 2 credit_cont, 3 credit_date. Total points: the positive entries; remaining: all but 0;
// used: the negative ones; an item: its entries of the days, 0 included.
bool creditDetail(const CreditConditions &conditions, const QString &certId, QueryResult &rows);

struct VisitConditions
{
    Period period;
    QString locationCode; // empty: every location
    qint32 topCount = 10;
};

// The first N visitors by their number of visits, equal numbers by certificate number.
// Fields: 0 the visits, 1 cert_id, 2 name, 3 dept, 4 redr_type_code, 5 lend_grd (2 to 5 empty
// for a certificate without a reader).
bool rankVisits(const VisitConditions &conditions, QueryResult &rows);

// The server-filled list of an item type ("11" grade groups, "15" units), empty texts left out.
bool readItemList(const QString &itemType, QStringList &items);

} // namespace reports::rankings
