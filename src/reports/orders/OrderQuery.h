#pragma once

// The small pieces every order counting uses to read its statements and write its cells.

#include "core/QueryResult.h"

#include <QStringList>

#include <optional>

namespace reports::orders {

// QueryResult rows 0 and 1 are the names and the types; the records follow.
constexpr int kFirstRecord = 2;

// Runs the statement through g_strSQL into `result`; a failure is reported and gives false.
bool selectRows(const QString &sql, QueryResult &result);

// The texts of the first field of every record; nullopt after a failure (reported).
std::optional<QStringList> selectColumn(const QString &sql);

qint64 wholeNumber(const QueryResult &result, int field, int row);

// A value at two decimals, "0.00".
QString money(double value);

QStringList emptyRow(int cells);

} // namespace reports::orders
