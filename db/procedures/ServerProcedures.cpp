/*
 * Hands the block dispatcher one name and function pair per server procedure, so that a block
 * naming the procedure reaches its C++ implementation.
 */
#include "db/procedures/ServerProcedures.h"

#include "db/procedures/BusinessLog.h"
#include "db/procedures/ReaderPackage.h"
#include "db/procedures/ServerDate.h"
#include "db/procedures/SortPackage.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace db {

void registerServerProcedures()
{
    platform::db::registerProcedure(u"SYS_GetServerDate"_s, SYS_GetServerDate);
    platform::db::registerProcedure(u"xt_log_detl"_s, xt_log_detl);
    // The registered name has a dot between package and procedure where the C++ function has an
    // underscore: TJ_SORT.GetCommonSortData runs TJ_SORT_GetCommonSortData.
    platform::db::registerProcedure(u"TJ_SORT.GetCommonSortData"_s, TJ_SORT_GetCommonSortData);
    platform::db::registerProcedure(u"TJ_SORT.GetGroupData"_s, TJ_SORT_GetGroupData);
    platform::db::registerProcedure(u"TJ_SORT.GetBulkData"_s, TJ_SORT_GetBulkData);
    platform::db::registerProcedure(u"TJ_SORT.GetChoseData"_s, TJ_SORT_GetChoseData);
    platform::db::registerProcedure(u"TJ_SORT.GetBelongData"_s, TJ_SORT_GetBelongData);
    platform::db::registerProcedure(u"LT_COMMON.GetReaderData"_s, LT_COMMON_GetReaderData);
}

} // namespace db
