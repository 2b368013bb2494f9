#pragma once

// The business log of the library family, written only through this procedure.

#include "platform/db/Procedures.h"

namespace db {

// Begin xt_log_detl('<code>','<worker>','<workstation>','<location name>','<v1>','<v2>',
// '<v3>','<key>','<text>','<flag>'); end; -- one log_detl row stamped with the server's date
// and time; the three values go to marc_rec_no, prop_no and cert_id, key, text and flag to
// data1 to data3. Empty values are stored as NULL.
bool xt_log_detl(platform::db::ProcedureCall &call);

} // namespace db
