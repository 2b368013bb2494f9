#pragma once

// The statements of the operation-log windows over LOG_DETL a joined with LOG_TYPE b: the
// entries of a search, in date and time order, and the number of entries per log type and
// worker.

#include "core/QueryResult.h"

#include <QString>

#include <array>

namespace reports::workload {

struct LogSearchConditions
{
    QString from; // yyyy-mm-dd, both days included
    QString to;
    QString panel; // " AND ..." of the condition panel
    QString marcNo; // used only when it has ten characters
    QString propNo;
    QString certId;
    std::array<QString, 3> data;
};

// The twelve fields of the log grid per entry (the log type where the grid shows the
// business), at most limit entries when limit is positive. -1 after reporting the failure.
int searchLog(const LogSearchConditions &conditions, int limit, QueryResult &entries);

// Log type, log name, worker and the number of entries, by log type.
int countLogEntries(const QString &from, const QString &to, const QString &panel, QueryResult &counts);

} // namespace reports::workload
