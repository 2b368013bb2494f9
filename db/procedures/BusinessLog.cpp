/*
 * Turns a ten-argument call into one log_detl row. The argument count is checked first, then the
 * server time is read, and the values are bound and inserted. Columns and markers are built from
 * the same list, so they stay paired.
 */
#include "db/procedures/BusinessLog.h"

#include "db/procedures/ProcedureSupport.h"
#include "db/procedures/ServerDate.h"

using namespace Qt::StringLiterals;

namespace db {

namespace {

// The columns of the ten arguments, in the order of the call.
const QStringList &argumentColumns()
{
    static const QStringList columns = {
        u"log_type"_s, u"wkr_no"_s, u"computer"_s, u"location_name"_s, u"marc_rec_no"_s,
        u"prop_no"_s, u"cert_id"_s, u"data1"_s, u"data2"_s, u"data3"_s,
    };
    return columns;
}

} // namespace

bool xt_log_detl(platform::db::ProcedureCall &call)
{
    const QStringList &columns = argumentColumns();
    if (call.argumentCount() != columns.size())
        return failWrongArguments(call);

    platform::db::Database &db = call.database();
    QString now;
    if (!serverDateTime(db, &now))
        return false;

    ScopedParameters parameters(db, u"xt_log_detl_"_s);
    // The first ten characters are the date; the rest goes to log_time untrimmed. These two
    // markers come first because the statement names their columns first.
    QStringList markers = {
        parameters.bind(u"log_date"_s, now.left(10)),
        parameters.bind(u"log_time"_s, now.mid(10)),
    };
    for (int i = 0; i < columns.size(); ++i)
        markers << parameters.bind(columns.at(i), textOrNull(call.value(i)));
    // A failed bind still leaves a marker in the list, so the insert must not run.
    if (!parameters.ok())
        return false;

    const QString sql = u"insert into log_detl (log_date, log_time, %1) values (%2)"_s
                            .arg(columns.join(u", "_s), markers.join(u", "_s));
    return db.executeSql(sql);
}

} // namespace db
