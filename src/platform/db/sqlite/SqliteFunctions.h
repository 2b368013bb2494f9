#pragma once

// The functions of the original server that the system's SQL calls, registered on every
// SQLite connection: nvl, decode, to_number, to_char and to_date (date-time formats only),
// the targets of the rewrite pass ora_trim, ora_ltrim, ora_rtrim, ora_sysdate, ora_concat,
// and the aggregate wm_concat. A failure reads as the original server's ("ORA-01722: ...").

struct sqlite3;

namespace platform::db {

// False when SQLite refused a registration.
bool registerOracleFunctions(sqlite3 *db);

} // namespace platform::db
