#pragma once

// The circulation package LT_COMMON of the library database.

#include "platform/db/Procedures.h"

namespace db {

// (:STRSQL, :ARRAYSIZE, :CONDITION) -- lt_tmp_table holds afterwards, and only, the certificate
// numbers of the readers that STRSQL || CONDITION(i) selects for i below ARRAYSIZE. STRSQL must
// be the reader-and-card join " SELECT READER.cert_id FROM READER, READER_CERT WHERE
// READER.cert_id = READER_CERT.cert_id " and each element one key condition
// " AND ( READER_CERT.redr_cert_id = 'key' ) " or " AND ( READER.cert_id = 'key' ) ", in any
// case and spacing; anything else fails with ORA-00900 and runs nothing. The keys are bound,
// never run as text.
bool LT_COMMON_GetReaderData(platform::db::ProcedureCall &call);

} // namespace db
