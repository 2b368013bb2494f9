#pragma once

// The calls of the server counting package TJ_SORT: one exchange with the server runs a
// statement once per class of the loaded template (or once per given value) and hands back
// one result row per class, or leaves the rows in a work table.
//
// Each call returns 0, or -1 after the failure has been reported through LIB_ShowError with
// the error class and the Oracle number of the failing call, so that a lost connection is
// offered a reconnection and the statement is logged. The parameters a call binds are
// removed again on every path.

#include <QList>
#include <QStringList>
#include <QVariant>

namespace platform::db {
class Parameter;
}

// The array parameters of the call that is running: CONDITION, RESULT and GROUPID. The
// asset-card report binds CONDITION and RESULT through them for TJ_SORT.GetBelongData.
inline platform::db::Parameter *g_oraParamCondition = nullptr;
inline platform::db::Parameter *g_oraParamResult = nullptr;
inline platform::db::Parameter *g_oraParamGroupId = nullptr;

// Runs statement + " AND " + the condition of each class of g_arrSubStatTbl over the table
// alias. result gets one element per class, its row split at ",", and an empty last element.
// -1 without any call or report when the template has no class.
int CallGetCommonSortData(const QString &statement, const QString &alias, QList<QStringList> &result);

// Runs statement + " AND " + the condition of each class + tail (its GROUP BY and ORDER BY)
// and leaves the ranked rows of every class in tj_tmp_rate. -1 without any call or report
// when the template has no class.
int CallGetGroupData(const QString &statement, const QString &alias, const QString &tail);

// What CallGetBulkData hands back: the counts (slot 0 the number of rows, slot 1 the number
// of values of the first row when there is a row, slot 2 empty) and row k (from 1) split at ",".
struct BulkData
{
    QVariantList counts{QVariant(), QVariant(), QVariant()};
    QList<QStringList> records;

    int rowCount() const { return int(records.size()); }
    QStringList row(int k) const { return records.value(k - 1); }
};

// The rows of a statement of one value per row, at most 1000.
int CallGetBulkData(const QString &statement, BulkData &result);

// Runs " SELECT " + the quoted class code + sql + " AND " + the condition of the class over
// alias + tail for every class of g_arrSubStatTbl in one exchange (TJ_SORT.GetBelongData),
// RESULT holding maxRows lines; result gets every line, query by query, split at ",". -1
// without any call or report when the template has no class.
int CallGetBelongData(const QString &sql, const QString &alias, int maxRows, const QString &tail,
                      QList<QStringList> &result);

// Executes statement once per value of values[0] to values[count - 1], the value bound to
// :arg1. -1 without any call or report when count is not positive.
int CallGetChoseData(const QString &statement, const QVariantList &values, int count);
