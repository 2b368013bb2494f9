/*
 * Wraps dynasets, statements and bound parameters of the session's database in routines that
 * return 0 or -1. Each checks its handle or the connection first, makes the database call, and
 * sends a failure through fail(), which fills the error state. A dynaset goes through begin, step
 * or refresh, and end; a statement kept by LIB_ORA_CreateSql can be run again with
 * LIB_ORA_SqlStmtRefresh. Dynasets and statements belong to the caller through unique_ptr, while
 * parameters are handed out as plain pointers and removed by name.
 */
#include "core/LibOraParams.h"

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"

namespace {

// Written as an Oracle error text, because fail() takes the error number back out of the text.
QString notConnected()
{
    return platform::db::oraErrorText(3114, QStringLiteral("not connected to ORACLE"));
}

// A failure of the interface call: the server's text when the call reached it, otherwise
// what the routine found wrong.
int fail(qint32 errClass, const char *proc, const QString &description = QString())
{
    QString text = description;
    // An empty description means that the database call itself failed or that there is no
    // connection.
    if (text.isEmpty()) {
        text = g_oraDatabase ? g_oraDatabase->lastServerErrText() : notConnected();
    }
    // A text without an Oracle number, such as "No statement", gives -1.
    const qint32 number = LIB_OraErrNoOf(text);
    LIB_SetError(errClass, number, text, QString::fromLatin1(proc));
    return -1;
}

} // namespace

int LIB_ORA_BeginSelect(const QString &sql, OraDynaset &dynaset)
{
    if (!g_oraDatabase)
        return fail(ERR_CLASS_SELECT, "LIB_ORA_BeginSelect");
    OraDynaset opened = g_oraDatabase->createDynaset(sql, 0);
    if (!opened)
        return fail(ERR_CLASS_SELECT, "LIB_ORA_BeginSelect");
    // Assigned after success, so a failed begin leaves the caller's dynaset alone; a dynaset it
    // held before is destroyed here.
    dynaset = std::move(opened);
    return 0;
}

int LIB_ORA_StepSelect(platform::db::Dynaset *dynaset, QueryResult &result)
{
    if (!dynaset || !dynaset->isOpen())
        return fail(ERR_CLASS_SELECT, "LIB_ORA_StepSelect", QStringLiteral("The dynaset is not open"));
    result = LIB_ResultFromDynaset(*dynaset);
    return 0;
}

int LIB_ORA_EndSelect(OraDynaset &dynaset)
{
    // Unlike the step, this does not ask for isOpen(), so a dynaset that is already closed can
    // still be released.
    if (!dynaset)
        return fail(ERR_CLASS_SELECT, "LIB_ORA_EndSelect", QStringLiteral("The dynaset is not open"));
    dynaset->close();
    // The emptied pointer makes a second LIB_ORA_EndSelect fail instead of touching a destroyed
    // dynaset.
    dynaset.reset();
    return 0;
}

int LIB_ORA_DynasetRefresh(platform::db::Dynaset *dynaset)
{
    if (!dynaset || !dynaset->isOpen())
        return fail(ERR_CLASS_SELECT, "LIB_ORA_DynasetRefresh", QStringLiteral("The dynaset is not open"));
    // Checked apart from isOpen(), since a dynaset without a database has nothing to run its query
    // on.
    if (!dynaset->database())
        return fail(ERR_CLASS_SELECT, "LIB_ORA_DynasetRefresh", notConnected());
    if (!dynaset->refresh())
        return fail(ERR_CLASS_SELECT, "LIB_ORA_DynasetRefresh");
    return 0;
}

int LIB_ORA_BindParam(const QString &name, const QVariant &value, int ioType)
{
    // A missing connection and a refused parameter share this branch; fail() tells them apart by
    // g_oraDatabase.
    if (!g_oraDatabase || !g_oraDatabase->addParameter(name, value, ioType))
        return fail(ERR_CLASS_EXECUTE, "LIB_ORA_BindParam");
    return 0;
}

int LIB_ORA_AlterParamValue(const QString &name, const QVariant &value)
{
    // The parameter must have been added before; this routine changes a value and does not create
    // one.
    platform::db::Parameter *parameter = g_oraDatabase ? g_oraDatabase->parameter(name) : nullptr;
    if (!parameter)
        return fail(ERR_CLASS_EXECUTE, "LIB_ORA_AlterParamValue",
                    QStringLiteral("Parameter %1 does not exist").arg(name));
    parameter->setValue(value);
    return 0;
}

int LIB_ORA_BindParamArray(platform::db::Parameter *&parameter, const QString &name, int ioType,
                           int serverType, int arraySize, int elementSize)
{
    platform::db::Parameter *added = g_oraDatabase
        ? g_oraDatabase->addTable(name, ioType, serverType, arraySize, elementSize)
        : nullptr;
    if (!added)
        return fail(ERR_CLASS_EXECUTE, "LIB_ORA_BindParamArray");
    // On failure the caller's pointer keeps its old value.
    parameter = added;
    return 0;
}

int LIB_ORA_ParamRemove(const QString &name, platform::db::Parameter *&parameter)
{
    if (!g_oraDatabase || !g_oraDatabase->removeParameter(name))
        return fail(ERR_CLASS_EXECUTE, "LIB_ORA_ParamRemove",
                    QStringLiteral("Parameter %1 does not exist").arg(name));
    // Clears this one reference, so other copies of the pointer must not be used after the
    // removal. When the removal fails, the reference stays.
    parameter = nullptr;
    return 0;
}

int LIB_ORA_ParamRemove(const QString &name)
{
    // For callers that hold no pointer to the parameter; the local one just satisfies the other
    // overload.
    platform::db::Parameter *none = nullptr;
    return LIB_ORA_ParamRemove(name, none);
}

int LIB_ORA_CreateSql(const QString &sql, int &options, int keep, OraSqlStmt &statement)
{
    if (!g_oraDatabase)
        return fail(ERR_CLASS_EXECUTE, "LIB_ORA_CreateSql");
    OraSqlStmt created = g_oraDatabase->createSql(sql.trimmed(), options);
    if (!created)
        return fail(ERR_CLASS_EXECUTE, "LIB_ORA_CreateSql");
    created->close();
    // With any other keep the statement is destroyed on return, and the caller's statement is left
    // as it was.
    if (keep == 1)
        statement = std::move(created);
    return 0;
}

int LIB_ORA_SqlStmtRefresh(platform::db::SqlStmt *statement)
{
    if (!statement)
        return fail(ERR_CLASS_EXECUTE, "LIB_ORA_SqlStmtRefresh", QStringLiteral("No statement"));
    if (!statement->database())
        return fail(ERR_CLASS_EXECUTE, "LIB_ORA_SqlStmtRefresh", notConnected());
    if (!statement->refresh())
        return fail(ERR_CLASS_EXECUTE, "LIB_ORA_SqlStmtRefresh");
    return 0;
}
