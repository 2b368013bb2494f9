#pragma once

// The steps of the rewrite pass (Rewrite.h), each on the token list of one statement. A step
// changes only the construct it names and leaves every other token as it was written.

#include "platform/db/Database.h"
#include "platform/db/Lexer.h"

namespace platform::db::rewrite {

using Tokens = QList<sql::Token>;

// The empty literal '' becomes NULL: on the original server the empty text is NULL.
Tokens emptyLiteralsToNull(Tokens tokens);

// A chain a || b || ... becomes one call that skips NULL operands and gives NULL for an
// empty result: SQLite ora_concat(a, b, ...), PostgreSQL nullif(concat(a, b, ...), '').
Tokens concatenationChains(const Tokens &tokens, Engine engine);

// trim(, ltrim(, rtrim( become ora_trim(, ora_ltrim(, ora_rtrim(, which give NULL for an
// empty result.
Tokens trimFunctions(Tokens tokens);

// The bare word sysdate becomes ora_sysdate().
Tokens sysdateCalls(Tokens tokens);

// The conjunct rownum = 1 of a WHERE clause is removed and LIMIT 1 ends its query level.
// Any other use of rownum cannot be rewritten: false with ORA-00900 in *error.
bool rownumToLimit(Tokens *tokens, QString *error);

// SQLite: wmsys.wm_concat( becomes wm_concat(.
Tokens unqualifiedWmConcat(Tokens tokens);

// SQLite: every ORDER BY item without a NULLS clause gets NULLS LAST (ascending) or NULLS
// FIRST (descending), the order of the original server and of PostgreSQL.
Tokens nullsOrdering(const Tokens &tokens);

// SQLite: UPDATE name alias SET becomes UPDATE name AS alias SET.
Tokens updateAlias(Tokens tokens);

} // namespace platform::db::rewrite
