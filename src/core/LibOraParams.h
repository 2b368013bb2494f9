#pragma once

// Bound parameters, re-runnable queries (dynasets) and re-executable statements over the
// session's database. Each routine returns 0, or beeps, sets the error state and returns -1.

#include "core/QueryResult.h"
#include "platform/db/Database.h"

#include <memory>

using OraDynaset = std::unique_ptr<platform::db::Dynaset>;
using OraSqlStmt = std::unique_ptr<platform::db::SqlStmt>;

int LIB_ORA_BeginSelect(const QString &sql, OraDynaset &dynaset);
// Reads every row of the open dynaset, from its first record, into result.
int LIB_ORA_StepSelect(platform::db::Dynaset *dynaset, QueryResult &result);
int LIB_ORA_EndSelect(OraDynaset &dynaset);
int LIB_ORA_DynasetRefresh(platform::db::Dynaset *dynaset);

int LIB_ORA_BindParam(const QString &name, const QVariant &value, int ioType);
int LIB_ORA_AlterParamValue(const QString &name, const QVariant &value);
int LIB_ORA_BindParamArray(platform::db::Parameter *&parameter, const QString &name, int ioType,
                           int serverType, int arraySize, int elementSize);
// Removes the parameter and clears the caller's reference.
int LIB_ORA_ParamRemove(const QString &name, platform::db::Parameter *&parameter);
int LIB_ORA_ParamRemove(const QString &name);

// Executes the statement once; with keep = 1 the statement is handed out (closed, but still
// re-executable with LIB_ORA_SqlStmtRefresh).
int LIB_ORA_CreateSql(const QString &sql, int &options, int keep, OraSqlStmt &statement);
int LIB_ORA_SqlStmtRefresh(platform::db::SqlStmt *statement);
