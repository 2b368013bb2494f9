#pragma once

// Selects over wide MARC storage. When g_bWideMarc is false both behave exactly like
// LIB_DB_Select. When it is true, the columns that the statement reads through
// dump(...,16) are turned back into text with BM_DumpToBytes; LIB_DB_SelectMarc first
// wraps the heading columns of the select list in dump(...,16) itself and leaves the
// statement it ran in sql. A failure is reported as one of LIB_DB_Select.

#include "core/QueryResult.h"

#include <QString>

int LIB_DB_SelectDump(const QString &sql, QueryResult &result);
int LIB_DB_SelectMarc(QString &sql, QueryResult &result);

// The statement with the items of its select list that name a MARC heading column
// (M_TITLE, M_AUTHOR, ..., or one of the aliases 题名, 责任者, 出版社, 出版年, 标准号)
// wrapped as " dump(" + item + ",16) ". Only the first top-level select list is rewritten:
// literals, quoted names and everything after FROM stay as written. A statement without a
// top-level SELECT ... FROM is returned unchanged.
QString LIB_WrapMarcColumns(const QString &sql);
// Replaces the cells of the text columns that the statement selects through dump(...) by
// the values they encode. Nothing is decoded when the select list does not match the
// result's fields one for one.
void LIB_DecodeDumpColumns(const QString &sql, QueryResult &result);
