#pragma once

// The one pass every statement text takes on its way to an engine. It works on the token
// stream of Lexer.h and keeps the meaning the statement had on the original server: the
// empty text is NULL, || skips NULL, trim of blanks is NULL, sysdate, rownum = 1, and on
// SQLite wmsys.wm_concat, NULLs ordered last and UPDATE aliases (RewriteSteps.h). The last
// step turns the ":name" markers into the engine's positional markers (SQLite "?1",
// PostgreSQL "$1"), one number per distinct name. Nothing else is rewritten.

#include "platform/db/Database.h"

#include <QStringList>

namespace platform::db {

struct EngineSql
{
    QString text;
    // bindNames[i] is the parameter name (as first written, without the colon) that the
    // positional marker i + 1 stands for; names that differ only in case share a number.
    QStringList bindNames;
    // "ORA-nnnnn: ..." when the statement cannot be rewritten; text is then empty.
    QString error;
};

EngineSql rewriteForEngine(QStringView sql, Engine engine);

} // namespace platform::db
