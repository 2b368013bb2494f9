#pragma once

// What every code table shares: how it is loaded and how it is looked up.
//
// A table is loaded by one select through LIB_DB_Select, whose text stands in g_strSQL and
// whose result code in g_nRetCode while it runs.
//
// The look-up rule: records are scanned in table order, the key column is compared as text,
// exactly and case-sensitively, and the first equal record wins. A table that is empty or not
// loaded finds nothing.

#include "core/QueryResult.h"

#include <QList>
#include <QString>

struct CodeTableSelect
{
    QueryResult *table;
    QString sql;
};

// Runs the selects in order; -1 at the first that fails (the later ones are not run and the
// error state is left set), 0 when all succeeded.
int LoadCodeTables(const QList<CodeTableSelect> &selects);

// The 1-based position of the first record whose keyField equals key; -1 when none does.
int FindCodeRecord(const QueryResult &table, int keyField, const QString &key);

// resultField of the first record whose keyField equals key; fallback when none does.
QString LookUpCode(const QueryResult &table, int keyField, int resultField, const QString &key,
                   const QString &fallback);
