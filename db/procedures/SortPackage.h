#pragma once

// The server counting package TJ_SORT: it runs the client's statement once per class
// condition (or per value) inside the caller's transaction and hands the rows back in output
// arrays or leaves them in the work table tj_tmp_rate.
//
// Limits are kept, never truncated: an element longer than its array's element size fails
// with ORA-06502, more rows than the output array holds with ORA-06513, several rows where one
// is expected with ORA-01422; a statement that ought to be a query and is not, ORA-00900.

#include "platform/db/Procedures.h"

namespace db {

// (:STRSQL, :ARRAYSIZE, :CONDITION, :RESULT) -- RESULT(i) = the value of the one row of
// STRSQL || CONDITION(i), "" when it has no row.
bool TJ_SORT_GetCommonSortData(platform::db::ProcedureCall &call);

// (:STRSQL, :ARRAYSIZE, :CONDITION, :GROUPID) -- tj_tmp_rate holds afterwards the rows of
// STRSQL || CONDITION(i) for every i: marc_rec_no, call_no, itemcount, lendcount, lendrate
// from the columns in order, GROUPID(i) as sub_stat_code and the row's position in its class
// as row_num.
bool TJ_SORT_GetGroupData(platform::db::ProcedureCall &call);

// (:STRSQL, :ARRAYSIZE, :RESULT) -- the first column of every row of STRSQL in RESULT, their
// number in ARRAYSIZE.
bool TJ_SORT_GetBulkData(platform::db::ProcedureCall &call);

// (:STRSQL, :CONDITION) -- executes STRSQL once per element, the element bound to :arg1.
bool TJ_SORT_GetChoseData(platform::db::ProcedureCall &call);

// (:STRSQL, :ARRAYSIZE, :RESULT) with STRSQL an array of queries -- the first column of every
// row of every query, query by query, in RESULT; their number in ARRAYSIZE.
bool TJ_SORT_GetBelongData(platform::db::ProcedureCall &call);

} // namespace db
