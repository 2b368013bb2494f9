#include "db/procedures/ServerProcedures.h"

#include "db/procedures/BusinessLog.h"
#include "db/procedures/ServerDate.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace db {

void registerServerProcedures()
{
    platform::db::registerProcedure(u"SYS_GetServerDate"_s, SYS_GetServerDate);
    platform::db::registerProcedure(u"xt_log_detl"_s, xt_log_detl);
}

} // namespace db
