/*
 * Binds a statement and its per-class conditions or values as parameters, has a TJ_SORT procedure
 * run them in one exchange, and copies output rows back where the procedure returns any. The work
 * of each call sits in a lambda that yields success or failure; PackageCall::finish then removes
 * the parameters and reports a failure. Result arguments are replaced after success, so a failed
 * call leaves the caller's data as it was. The shared g_oraParam pointers belong to one running
 * call at a time, because releasing any call sets them all to null.
 */
#include "codes/basStatSort.h"

#include "codes/basStat.h"
#include "core/LibError.h"
#include "core/LibOraParams.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"

using namespace Qt::StringLiterals;
using platform::db::Parameter;

namespace {

// Size given for each element of the bound arrays. In CallGetBelongData one element carries a
// whole SELECT and not just a condition, so long range lists reach this limit sooner there.
constexpr int ConditionSize = 1800;
constexpr int ResultSize = 1800;
constexpr int GroupIdSize = 500;
constexpr int BulkRows = 1000;
constexpr int BelongLineSize = 100;

// The parameters of one package call on the session's database, removed again (by name,
// whatever happened) before the call reports.
class PackageCall final
{
public:
    PackageCall() : m_db(g_oraDatabase.get()) {}
    // Covers a path that leaves before finish; after finish the name list is empty and this
    // removes nothing more.
    ~PackageCall() { release(); }
    // A copy would hold the same names and remove the parameters a second time.
    PackageCall(const PackageCall &) = delete;
    PackageCall &operator=(const PackageCall &) = delete;

    bool scalar(const QString &name, const QVariant &value, int ioType)
    {
        // The name is noted after the bind has succeeded, so release removes just what this call
        // really added.
        if (LIB_ORA_BindParam(name, value, ioType) < 0)
            return false;
        m_names << name;
        return true;
    }

    Parameter *array(const QString &name, int ioType, int elements, int elementSize)
    {
        Parameter *p = nullptr;
        if (LIB_ORA_BindParamArray(p, name, ioType, platform::db::ServerVarchar2, elements, elementSize) < 0)
            return nullptr;
        m_names << name;
        return p;
    }

    // 0, or -1 after reporting the failure of statement.
    int finish(bool ok, const QString &statement)
    {
        // The parameters go before the error is shown, because the reporter may offer a
        // reconnection and they belong to the present database.
        release();
        if (ok)
            return 0;
        g_strSQL = statement; // the reporter logs it with the failure
        LIB_ShowError();
        return -1;
    }

private:
    void release()
    {
        // Removed from the database the parameters were added to: a reconnection may have
        // replaced the session's database since.
        for (const QString &name : std::as_const(m_names))
            m_db->removeParameter(name);
        m_names.clear();
        // The parameters these pointers refer to are gone by now; null keeps later code from using
        // them.
        g_oraParamCondition = nullptr;
        g_oraParamResult = nullptr;
        g_oraParamGroupId = nullptr;
    }

    platform::db::Database *m_db;
    QStringList m_names;
};

QStringList splitRow(const QString &row)
{
    // Splitting an empty text would give a list with one empty value, so an empty row is turned
    // into an empty list here.
    return row.isEmpty() ? QStringList() : row.split(u',');
}

QString classCondition(const QString &alias, int index)
{
    // index counts from 0 like the array elements, while records start at row 2: index 0 reads row
    // 2.
    return u" AND "_s + strGetClsCond(alias, g_arrSubStatTbl.text(0, index + 2));
}

} // namespace

int CallGetCommonSortData(const QString &statement, const QString &alias, QList<QStringList> &result)
{
    const int n = g_arrSubStatTbl.recordCount();
    if (n <= 0)
        return -1;
    PackageCall call;
    QList<QStringList> rows;
    const bool ok = [&] {
        // The chain stops at the first bind that fails; the array pointers are set along the way
        // and are null on failure.
        if (!call.scalar(u"STRSQL"_s, statement, platform::db::ParamInput)
            || !call.scalar(u"ARRAYSIZE"_s, n, platform::db::ParamInput)
            || !(g_oraParamCondition = call.array(u"CONDITION"_s, platform::db::ParamInput, n, ConditionSize))
            || !(g_oraParamResult = call.array(u"RESULT"_s, platform::db::ParamOutput, n, ResultSize)))
            return false;
        for (int i = 0; i < n; ++i)
            g_oraParamCondition->setElement(i, classCondition(alias, i));
        if (LIB_DB_Execute(u"Begin TJ_SORT.GetCommonSortData( :STRSQL, :ARRAYSIZE, :CONDITION, :RESULT); End;"_s) < 0)
            return false;
        // The output has to be copied inside the lambda, since finish removes the RESULT
        // parameter.
        for (int i = 0; i < n; ++i)
            rows.append(splitRow(g_oraParamResult->element(i).toString()));
        // With three classes the list thus has four elements, the last one empty.
        rows.append(QStringList());
        return true;
    }();
    if (call.finish(ok, statement) < 0)
        return -1;
    result = std::move(rows);
    return 0;
}

int CallGetGroupData(const QString &statement, const QString &alias, const QString &tail)
{
    const int n = g_arrSubStatTbl.recordCount();
    if (n <= 0)
        return -1;
    PackageCall call;
    const bool ok = [&] {
        if (!call.scalar(u"STRSQL"_s, statement, platform::db::ParamInput)
            || !call.scalar(u"ARRAYSIZE"_s, n, platform::db::ParamInput)
            || !(g_oraParamCondition = call.array(u"CONDITION"_s, platform::db::ParamInput, n, ConditionSize))
            || !(g_oraParamGroupId = call.array(u"GROUPID"_s, platform::db::ParamInput, n, GroupIdSize)))
            return false;
        for (int i = 0; i < n; ++i) {
            // Code and condition share the index i, which ties the rows of a condition to their
            // class.
            g_oraParamGroupId->setElement(i, g_arrSubStatTbl.text(0, i + 2));
            // The tail comes last because GROUP BY and ORDER BY must follow the whole WHERE
            // clause.
            g_oraParamCondition->setElement(i, QString(classCondition(alias, i) + tail));
        }
        return LIB_DB_Execute(u"Begin TJ_SORT.GetGroupData( :STRSQL, :ARRAYSIZE, :CONDITION, :GROUPID); End;"_s) == 0;
    }();
    return call.finish(ok, statement);
}

int CallGetBulkData(const QString &statement, BulkData &result)
{
    PackageCall call;
    BulkData data;
    const bool ok = [&] {
        if (!call.scalar(u"STRSQL"_s, statement, platform::db::ParamInput)
            || !call.scalar(u"ARRAYSIZE"_s, 0, platform::db::ParamOutput)
            || !(g_oraParamResult = call.array(u"RESULT"_s, platform::db::ParamOutput, BulkRows, ResultSize)))
            return false;
        if (LIB_DB_Execute(u"Begin TJ_SORT.GetBulkData( :STRSQL,:ARRAYSIZE,:RESULT); End;"_s) < 0)
            return false;
        // ARRAYSIZE is an output here, bound with 0 and read back as the number of rows filled; it
        // has to be read before finish removes it.
        const int m = g_oraDatabase->parameter(u"ARRAYSIZE"_s)->value().toInt();
        for (int k = 0; k < m; ++k)
            data.records.append(splitRow(g_oraParamResult->element(k).toString()));
        data.counts[0] = m;
        // With no rows there is no first record to measure, so slot 1 keeps its empty value.
        if (m > 0)
            data.counts[1] = int(data.records.first().size());
        return true;
    }();
    if (call.finish(ok, statement) < 0)
        return -1;
    result = std::move(data);
    return 0;
}

int CallGetBelongData(const QString &sql, const QString &alias, int maxRows, const QString &tail,
                      QList<QStringList> &result)
{
    const int n = g_arrSubStatTbl.recordCount();
    if (n <= 0)
        return -1;
    PackageCall call;
    QList<QStringList> lines;
    const bool ok = [&] {
        // Here STRSQL is the array, one complete statement per class, although the shared pointer
        // is still the one for conditions.
        if (!(g_oraParamCondition = call.array(u"STRSQL"_s, platform::db::ParamInput, n, ConditionSize))
            || !call.scalar(u"ARRAYSIZE"_s, 0, platform::db::ParamOutput)
            || !(g_oraParamResult = call.array(u"RESULT"_s, platform::db::ParamOutput, maxRows, BelongLineSize)))
            return false;
        for (int i = 0; i < n; ++i) {
            const QString code = g_arrSubStatTbl.text(0, i + 2);
            // The fragment sql follows the quoted code directly, so it has to start with its own
            // comma and already contain a WHERE: ",a.x FROM t a WHERE a.y=1" is then extended by "
            // AND " and the class condition.
            const QString statement = u" SELECT "_s + LIB_Quote(code) + sql + u" AND "_s + strGetClsCond(alias, code) + tail;
            g_oraParamCondition->setElement(i, statement);
        }
        if (LIB_DB_Execute(u"Begin TJ_SORT.GetBelongData( :STRSQL,:ARRAYSIZE,:RESULT); End;"_s) < 0)
            return false;
        const int m = g_oraDatabase->parameter(u"ARRAYSIZE"_s)->value().toInt();
        for (int k = 0; k < m; ++k)
            lines.append(splitRow(g_oraParamResult->element(k).toString()));
        return true;
    }();
    // A failure is logged with the common fragment sql, not with the full statement of one class.
    if (call.finish(ok, sql) < 0)
        return -1;
    result = std::move(lines);
    return 0;
}

int CallGetChoseData(const QString &statement, const QVariantList &values, int count)
{
    if (count <= 0)
        return -1;
    PackageCall call;
    const bool ok = [&] {
        if (!call.scalar(u"STRSQL"_s, statement, platform::db::ParamInput)
            || !(g_oraParamCondition = call.array(u"CONDITION"_s, platform::db::ParamInput, count, ConditionSize)))
            return false;
        // value(i) gives an empty value past the end of the list, so a count larger than the list
        // does not read out of bounds.
        for (int i = 0; i < count; ++i)
            g_oraParamCondition->setElement(i, values.value(i));
        return LIB_DB_Execute(u"Begin TJ_SORT.GetChoseData( :STRSQL ,:CONDITION); End;"_s) == 0;
    }();
    return call.finish(ok, statement);
}
