#pragma once

// The purchase-suggestion rankings: the readers and the titles with the most reader
// suggestions (suggest) and catalogue recommendations (recm_doc) of a period, each row of
// either table counting once, and the rows behind one reader's or one title's figure. Ranks
// are shared by equal figures (1, 2, 2, 4). Every value is quoted or bound as the statement is
// built; a failed select is reported and gives false.

#include "core/QueryResult.h"
#include "reports/common/ReportConditions.h"
#include "reports/rankings/RankingCounting.h"

namespace reports::suggestions {

struct ReaderSuggestionConditions
{
    Period period;
    rankings::ReaderFilter readers; // the ranking only, not the detail
    qint32 topCount = 10;
};

// Every reader up to rank N, ties at the N-th place included, by rank and certificate id; a
// certificate id without a reader takes no rank, and the filters act before ranking.
// Fields: 0 name, 1 cert_id, 2 redr_type_code, 3 dept, 4 code01, 5 the count, 6 the rank,
// 7 code08.
bool rankSuggestingReaders(const ReaderSuggestionConditions &conditions, QueryResult &rows);

// The reader's suggestions and recommendations of the period, by date. The certificate id is
// bound, so that it never appears in a logged statement. Fields: 0 cert_id, 1 the date,
// 2 asord_no, 3 m_title, 4 m_author, 5 m_publisher, 6 m_pub_year, 7 m_isbn.
bool readerSuggestions(const Period &period, const QString &certId, QueryResult &rows);

// The first N titles, a title being its six values title, author, publisher, year, ISBN and
// order number (an empty value agreeing with a missing one). Titles tied at the cut are taken
// in the order of those six values. Fields: 0 m_title, 1 m_author, 2 m_publisher,
// 3 m_pub_year, 4 m_isbn, 5 the count, 6 the rank, 7 asord_no.
bool rankSuggestedTitles(const Period &period, qint32 topCount, QueryResult &rows);

// The readers who suggested or recommended a title of the order number in the period, by date
// and certificate id; rows of a certificate id without a reader are left out. Fields:
// 0 cert_id, 1 name, 2 redr_type_code, 3 dept, 4 r_dep_id, 5 code01, 6 the date.
bool titleSuggesters(const Period &period, const QString &asordNo, QueryResult &rows);

} // namespace reports::suggestions
