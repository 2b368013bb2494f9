/*
 * Fills code tables by running their selects one after another through shared statement and result
 * globals, and finds records in a filled table by a linear scan.
 */
#include "codes/CodeTables.h"

#include "core/LibQuery.h"

int LoadCodeTables(const QList<CodeTableSelect> &selects)
{
    for (const CodeTableSelect &s : selects) {
        g_strSQL = s.sql;
        g_nRetCode = qint16(LIB_DB_Select(g_strSQL, *s.table));
        if (g_nRetCode < 0)
            return -1;
    }
    return 0;
}

int FindCodeRecord(const QueryResult &table, int keyField, const QString &key)
{
    const int records = table.recordCount();
    // Record r stands in row r + 1, so the first record is read from row 2.
    for (int r = 1; r <= records; ++r) {
        if (table.text(keyField, r + 1) == key)
            return r;
    }
    return -1;
}

QString LookUpCode(const QueryResult &table, int keyField, int resultField, const QString &key,
                   const QString &fallback)
{
    const int record = FindCodeRecord(table, keyField, key);
    return record < 0 ? fallback : table.text(resultField, record + 1);
}
