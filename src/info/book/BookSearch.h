#pragma once

// The statements that find bibliographic records for the book information window: the
// quick search of one search route and the search of up to five condition rows. Both select
// the distinct record numbers (marc_rec_no) of the hits; an empty statement means that no
// typed term is left to search for.

#include "core/QueryResult.h"

#include <QList>
#include <QString>

#include <array>

// The record numbers the book window lists next (column 0).
inline QueryResult g_arrBookList;

struct MatchOp
{
    QString caption;
    QString sqlOp;
};
// 0 "前方匹配" (prefix), 1 "任意匹配" (anywhere), 2 "完全匹配" (exact).
inline std::array<MatchOp, 3> g_arrMatchOps;
void fillMatchOps();

namespace info::book {

// The quick search on the route code for the typed text: "91" call numbers, "92" property
// numbers, "93" barcodes, any other code an index group of marc_idx, all by prefix.
QString quickSearchStatement(const QString &routeCode, const QString &text);

struct BookSeekRow
{
    QString routeCode; // empty: the row takes no part
    int op = 0;        // index into g_arrMatchOps
    QString value;     // as typed
};

// The search of the rows joined by AND: index rows each through their own marc_idx alias,
// call-number rows through call_no_lst, property-number and barcode rows through indi_acct.
QString bookSeekStatement(const QList<BookSeekRow> &rows);

} // namespace info::book
