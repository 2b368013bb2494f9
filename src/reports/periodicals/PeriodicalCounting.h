#pragma once

// The counting of the annual periodical order lists: conditions in, rows out, no widgets. A
// function that returns -1 has reported the failure through LIB_ShowError and left its
// result as it was.

#include "core/QueryResult.h"
#include "reports/periodicals/PeriodicalConditions.h"

#include <QList>
#include <optional>

namespace reports::periodicals {

// The subscribers (from the subscription funds) or the distribution places of the year and
// distributor, one code a record in field 0.
int loadLocaList(const QString &year, const QString &publCode, bool bySubscriber, QueryResult &codes);

// One line of the order list: an order line at one subscriber or distribution place.
struct OrderLine
{
    QString publCode, asordNo, title, issn, marcRecNo, location;
    double copies = 0;
    // From the first order line of the same key; unset when none was found.
    std::optional<double> annualPrice;
    std::optional<double> totalPrice; // subscriber: the amounts subscribed; place: price x copies
    QString fmtAsordNo;
    QString freqName;
};
struct OrderList
{
    QList<OrderLine> lines; // in the order the database returns them
    double copies = 0;      // the copies, a whole number
    double price = 0;       // the total prices
};
// location: the code of one subscriber or place, empty for all.
int countOrderList(const PanelChoice &choice, bool bySubscriber, const QString &location, OrderList &list);

// The name of a frequency code, the code itself when the table has none.
QString strGetPublFreqName(const QString &code);

// The distribution of the year per subscriber or per place: code, copies, money.
struct LocationTotal
{
    QString location;
    double copies = 0;
    double money = 0;
};
int countDistribution(const PanelChoice &choice, bool bySubscriber, QList<LocationTotal> &rows);

// The order lines of the year grouped by one attribute of the title or the line.
enum class OtherKind { Country, Language, Publisher, Frequency };
struct OtherGroup
{
    QString heading;        // the display name of the group value
    QueryResult lines;      // publ_code, peri_ord_year, asord_no, m_title, m_isbn,
                            // peri_ord_qty, peri_total_price, total, marc_rec_no
};
// The groups in the order of their first line as the database gives the lines, null and
// blank values as one; groups without lines do not occur.
int countOtherList(const PanelChoice &choice, OtherKind kind, QList<OtherGroup> &groups);

} // namespace reports::periodicals
