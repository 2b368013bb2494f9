#pragma once
// Search terms for the index table "marc_idx", and the SQL literals of search values.
#include <QString>

// Whether the CNMARC index group of the code cleans its terms with the stop-word lists;
// only the CNMARC rows decide, for searches over every MARC type.
bool BM_IdxGrpUsesStopword(const QString &groupCode);

// The term without the characters of stop-word lists 2 and 3, without the words of list 0
// (compared in upper case) and without the strings of list 1.
QString BM_NormalizeIdxTerm(const QString &term);

// A typed text as the search windows compare it with marc_idx_cont for the group: upper
// case, cleaned when the group uses the stop-word lists, blanks normalised for an index
// group (codes beginning with "9" are holdings keys) and cut to g_iIdxContMaxLen bytes.
// Empty means no condition for the term.
QString BM_PrepareSearchTerm(const QString &text, const QString &groupCode);

// Each UTF-16 unit as "\" and four upper-case hexadecimal digits, as UNISTR reads them.
QString BM_ToUnistrEscape(const QString &text);

// The SQL literal of a search value: "unistr('...')" in wide storage, else quoted.
QString BM_SqlLiteral(const QString &value);
