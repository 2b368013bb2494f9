#pragma once

// The server's clock: the current local date-time as 'yyyy-mm-ddhh:mm:ss', 18 characters,
// the date directly followed by the time.

#include "platform/db/Procedures.h"

namespace db {

// False when the server could not be asked; the database's last error tells why.
bool serverDateTime(platform::db::Database &db, QString *dateTime);

// Begin SYS_GetServerDate(:SVRDATE); end; -- sets the output parameter SVRDATE.
bool SYS_GetServerDate(platform::db::ProcedureCall &call);

} // namespace db
