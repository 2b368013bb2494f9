#pragma once

// Queries into the shared result layout, statements, server procedure calls and quoting.
// Each running procedure returns 0, or beeps, sets the error state and returns -1.

#include "core/QueryResult.h"

#include <QString>
#include <QVariant>

namespace platform::db {
class Dynaset;
}

// The statement being built and run; the error reporter logs it with a failure.
inline QString g_strSQL;
// Shared results for short queries.
inline QueryResult g_arrResult;
inline QueryResult g_arrResult2;
// Where callers keep the result code of their last call.
inline qint16 g_nRetCode = 0;

// Runs a query and stores its whole result into result; on failure result keeps its value.
int LIB_DB_Select(const QString &sql, QueryResult &result);
// Runs one statement or anonymous block, trimmed of leading and trailing blanks.
int LIB_DB_Execute(const QString &sql);
// "NAME 'a','b'" runs the block "Begin NAME('a','b'); end;".
int LIB_DB_CallProc(const QString &text);
// The Oracle error number of the last failed call, -1 when it has none.
qint32 LIB_GetOraErrNo();
// The Oracle error number of an error text "... ORA-nnnnn: ...", -1 when it has none.
qint32 LIB_OraErrNoOf(const QString &text);
// The SQL text literal of a value: apostrophes doubled, wrapped in apostrophes, NULL as ''.
QString LIB_Quote(const QVariant &value);

// The copy rule of the result layout, from the current rows of an open dynaset.
QueryResult LIB_ResultFromDynaset(const platform::db::Dynaset &dynaset);
