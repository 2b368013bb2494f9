#include "db/procedures/SortPackage.h"

#include "db/procedures/ProcedureSupport.h"
#include "platform/db/OraErrors.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using platform::db::Dynaset;
using platform::db::Parameter;
using platform::db::ProcedureCall;
namespace ora = platform::db::ora;

namespace db {

namespace {

// Stores text as element index of an output array, within its limits.
bool writeElement(ProcedureCall &call, Parameter &array, int index, const QString &text)
{
    if (index >= array.arraySize())
        return failWith(call, ora::IndexOutOfRange);
    if (text.size() > array.elementSize())
        return failWith(call, ora::BufferTooSmall);
    array.setElement(index, text);
    return true;
}

// The rows of a query the client sent; nullptr when it is not a query or fails.
std::unique_ptr<Dynaset> runQuery(ProcedureCall &call, const QString &sql)
{
    if (!isQueryText(sql)) {
        failWith(call, ora::InvalidSql);
        return nullptr;
    }
    return call.database().createDynaset(sql);
}

// The first column of every row of the query, appended to the output array from *filled on.
bool appendFirstColumn(ProcedureCall &call, const QString &sql, Parameter &result, int *filled)
{
    const std::unique_ptr<Dynaset> rows = runQuery(call, sql);
    if (!rows)
        return false;
    for (int r = 0; r < rows->recordCount(); ++r) {
        if (!writeElement(call, result, (*filled)++, outputText(rows->at(0, r))))
            return false;
    }
    return true;
}

// A value for a numeric column of the work table: NULL when it does not read as a number.
QVariant numberOrNull(const QVariant &value)
{
    if (value.isNull() || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
        return value;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(number) : QVariant();
}

QVariant textOrNullOf(const QVariant &value)
{
    return value.isNull() ? QVariant() : QVariant(outputText(value));
}

// Inserts the rows of one class into tj_tmp_rate with one statement bound to arrays.
bool storeGroupRows(platform::db::Database &db, const Dynaset &rows, const QString &groupId)
{
    const int count = rows.recordCount();
    if (count == 0)
        return true;
    const auto column = [&rows, count](int field, QVariant (*convert)(const QVariant &)) {
        QList<QVariant> values;
        values.reserve(count);
        for (int r = 0; r < count; ++r)
            values << (field < rows.fieldCount() ? convert(rows.at(field, r)) : QVariant());
        return values;
    };
    QList<QVariant> groupIds(count, textOrNull(groupId));
    QList<QVariant> positions;
    positions.reserve(count);
    for (int r = 1; r <= count; ++r)
        positions << r;

    ScopedParameters p(db, u"tj_sort_"_s);
    const QString sql = u"insert into tj_tmp_rate (marc_rec_no, call_no, itemcount, lendcount, lendrate, "
                        "sub_stat_code, row_num) values (%1, %2, %3, %4, %5, %6, %7)"_s
                            .arg(p.bindArray(u"marc_rec_no"_s, column(0, textOrNullOf)),
                                 p.bindArray(u"call_no"_s, column(1, textOrNullOf)),
                                 p.bindArray(u"itemcount"_s, column(2, numberOrNull)),
                                 p.bindArray(u"lendcount"_s, column(3, numberOrNull)),
                                 p.bindArray(u"lendrate"_s, column(4, numberOrNull)),
                                 p.bindArray(u"sub_stat_code"_s, groupIds),
                                 p.bindArray(u"row_num"_s, positions));
    return p.ok() && db.executeSql(sql);
}

// A number column of the work table from a text column of a class statement: the number the
// text reads as, NULL for any other text (as numberOrNull).
QString numberFrom(const QString &column)
{
    const QString text = u"TRIM(CAST("_s + column + u" AS TEXT))"_s;
    return u"CASE WHEN "_s + text + u" ~ '^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$' THEN CAST("_s + text
        + u" AS NUMERIC) END"_s;
}

// The statement that copies the rows of a class's statement into the work table on the
// server: head + the class's statement + tail, the group id bound as :tj_sort_group.
struct ServerInsert
{
    QString head;
    QString tail;
};

// On PostgreSQL the rows of a class go from its statement into the work table on the server,
// numbered in the order the statement gives them, instead of travelling to the client and
// back. The sample (the first class's statement) tells the columns: the first two must be
// texts and the others texts or numbers, which the server then stores as the client's copy
// would (an empty text as NULL); nullopt (the rows are copied through the client) on SQLite
// or for other columns.
std::optional<ServerInsert> serverInsertOf(platform::db::Database &db, const QString &sample, bool *failed)
{
    *failed = false;
    if (db.engine() != platform::db::Engine::Postgres)
        return std::nullopt;
    const std::unique_ptr<Dynaset> probe = db.createDynaset(u"SELECT * FROM ("_s + sample + u") q WHERE 1=0"_s);
    if (!probe) {
        *failed = true;
        return std::nullopt;
    }
    QStringList names, values;
    for (int f = 0; f < std::min(probe->fieldCount(), 5); ++f) {
        const QString column = u"q.c%1"_s.arg(f);
        const int type = probe->field(f).type;
        const bool number =
            type == platform::db::TypeInteger || type == platform::db::TypeLong || type == platform::db::TypeDouble;
        names << column.sliced(2);
        if (type == platform::db::TypeText && f < 2)
            values << u"CASE WHEN LENGTH("_s + column + u") > 0 THEN "_s + column + u" END"_s;
        else if (type == platform::db::TypeText)
            values << numberFrom(column);
        else if (number && f >= 2)
            values << column;
        else
            return std::nullopt;
    }
    while (values.size() < 5)
        values << u"NULL"_s;
    return ServerInsert{u"INSERT INTO tj_tmp_rate (marc_rec_no, call_no, itemcount, lendcount, lendrate, "
                        u"sub_stat_code, row_num) SELECT "_s
                            + values.join(u", "_s) + u", :tj_sort_group, ROW_NUMBER() OVER () FROM ("_s,
                        u") q("_s + names.join(u", "_s) + u')'};
}

bool insertGroupRows(platform::db::Database &db, const ServerInsert &insert, const QString &sql, const QString &groupId)
{
    ScopedParameters p(db, u"tj_sort_"_s);
    p.bind(u"group"_s, textOrNull(groupId));
    return p.ok() && db.executeSql(insert.head + sql + insert.tail);
}

// n, the ARRAYSIZE of the call, within the arrays that it indexes.
bool classCount(ProcedureCall &call, const Parameter &arraySize, const QList<const Parameter *> &arrays, int *n)
{
    *n = arraySize.value().toInt();
    for (const Parameter *array : arrays) {
        if (*n > array->arraySize())
            return failWith(call, ora::IndexOutOfRange);
    }
    return true;
}

// The class statements of one call each read a class's part of a table. On PostgreSQL,
// starting parallel workers for every one of them costs more than the workers save, so they
// run without; the call's transaction gets its own setting back after the last one (a failure
// undoes the change with the rest of the call).
template <typename Body> bool withoutParallelWorkers(ProcedureCall &call, Body body)
{
    platform::db::Database &db = call.database();
    if (db.engine() != platform::db::Engine::Postgres)
        return body();
    const std::unique_ptr<Dynaset> setting =
        db.createDynaset(u"select current_setting('max_parallel_workers_per_gather')"_s);
    if (!setting || setting->recordCount() != 1)
        return false;
    const QString previous = setting->at(0, 0).toString();
    return db.executeSql(u"set local max_parallel_workers_per_gather = 0"_s) && body()
        && db.executeSql(u"select set_config('max_parallel_workers_per_gather', '%1', true)"_s.arg(previous.toInt()));
}

} // namespace

bool TJ_SORT_GetCommonSortData(ProcedureCall &call)
{
    const auto args = boundArguments(call, {false, false, true, true});
    if (!args)
        return failWrongArguments(call);
    Parameter &condition = *args->at(2);
    Parameter &result = *args->at(3);
    int n = 0;
    if (!classCount(call, *args->at(1), {&condition, &result}, &n))
        return false;
    const QString statement = args->at(0)->value().toString();
    return withoutParallelWorkers(call, [&] {
        for (int i = 0; i < n; ++i) {
            QString text;
            if (!readElement(call, condition, i, &text))
                return false;
            const std::unique_ptr<Dynaset> rows = runQuery(call, statement + text);
            if (!rows)
                return false;
            if (rows->recordCount() > 1)
                return failWith(call, ora::ExactFetchTooMany);
            if (!writeElement(call, result, i, rows->recordCount() == 0 ? QString() : outputText(rows->at(0, 0))))
                return false;
        }
        return true;
    });
}

bool TJ_SORT_GetGroupData(ProcedureCall &call)
{
    const auto args = boundArguments(call, {false, false, true, true});
    if (!args)
        return failWrongArguments(call);
    Parameter &condition = *args->at(2);
    Parameter &groupId = *args->at(3);
    int n = 0;
    if (!classCount(call, *args->at(1), {&condition, &groupId}, &n))
        return false;
    platform::db::Database &db = call.database();
    // The work table holds the rows of this call only.
    if (!db.executeSql(u"delete from tj_tmp_rate"_s))
        return false;
    const QString statement = args->at(0)->value().toString();
    std::optional<ServerInsert> serverInsert;
    for (int i = 0; i < n; ++i) {
        QString text;
        QString group;
        if (!readElement(call, condition, i, &text) || !readElement(call, groupId, i, &group))
            return false;
        const QString sql = statement + text;
        if (!isQueryText(sql))
            return failWith(call, ora::InvalidSql);
        if (i == 0) {
            bool failed = false;
            serverInsert = serverInsertOf(db, sql, &failed);
            if (failed)
                return false;
        }
        if (serverInsert) {
            if (!insertGroupRows(db, *serverInsert, sql, group))
                return false;
            continue;
        }
        const std::unique_ptr<Dynaset> rows = runQuery(call, sql);
        if (!rows || !storeGroupRows(db, *rows, group))
            return false;
    }
    return true;
}

bool TJ_SORT_GetBulkData(ProcedureCall &call)
{
    const auto args = boundArguments(call, {false, false, true});
    if (!args)
        return failWrongArguments(call);
    int filled = 0;
    if (!appendFirstColumn(call, args->at(0)->value().toString(), *args->at(2), &filled))
        return false;
    args->at(1)->setValue(filled);
    return true;
}

bool TJ_SORT_GetChoseData(ProcedureCall &call)
{
    const auto args = boundArguments(call, {false, true});
    if (!args)
        return failWrongArguments(call);
    const Parameter &condition = *args->at(1);
    QList<QVariant> values;
    for (int i = 0; i < condition.arraySize(); ++i) {
        QString text;
        if (!readElement(call, condition, i, &text))
            return false;
        values << textOrNull(text);
    }
    if (values.isEmpty())
        return true;
    ScopedParameters p(call.database(), QString());
    p.bindArray(u"arg1"_s, values);
    return p.ok() && call.database().executeSql(args->at(0)->value().toString());
}

bool TJ_SORT_GetBelongData(ProcedureCall &call)
{
    const auto args = boundArguments(call, {true, false, true});
    if (!args)
        return failWrongArguments(call);
    const Parameter &statements = *args->at(0);
    int filled = 0;
    for (int i = 0; i < statements.arraySize(); ++i) {
        QString sql;
        if (!readElement(call, statements, i, &sql) || !appendFirstColumn(call, sql, *args->at(2), &filled))
            return false;
    }
    args->at(1)->setValue(filled);
    return true;
}

} // namespace db
