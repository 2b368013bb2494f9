/*
 * Gives blocks the current date and time: SYS_GetServerDate checks for its single argument,
 * serverDateTime picks the clock by engine, and the parameter is set only after the clock has been
 * read.
 */
#include "db/procedures/ServerDate.h"

#include "db/procedures/ProcedureSupport.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace db {

bool serverDateTime(platform::db::Database &db, QString *dateTime)
{
    // An embedded database has no server: its clock is the machine that holds the file.
    if (db.engine() == platform::db::Engine::Sqlite) {
        *dateTime = QDateTime::currentDateTime().toString(u"yyyy-MM-ddHH:mm:ss"_s);
        return true;
    }
    // PostgreSQL's localtimestamp stands still within a transaction, so repeated calls there
    // return the time at which the transaction started.
    const auto rows = db.createDynaset(u"select to_char(localtimestamp, 'YYYY-MM-DDHH24:MI:SS')"_s);
    if (!rows)
        return false;
    rows->moveFirst();
    *dateTime = rows->value(0).toString();
    return true;
}

bool SYS_GetServerDate(platform::db::ProcedureCall &call)
{
    platform::db::Parameter *output = call.argumentCount() == 1 ? call.parameter(0) : nullptr;
    if (!output)
        return failWrongArguments(call);
    QString now;
    if (!serverDateTime(call.database(), &now))
        return false;
    output->setValue(now);
    return true;
}

} // namespace db
