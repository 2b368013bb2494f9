#pragma once

// The rows a run hands to an outlined report window: cell texts as the grid shows them,
// column 0 first, and the total lines below the grid.

#include <QString>
#include <QStringList>

#include <vector>

namespace reports {

// One run's rows and its total line; `counted` is false when a query failed (reported through
// the error reporter) or the run was cancelled.
struct OrderRows
{
    std::vector<QStringList> rows;
    QString totalLine;
    QString secondLine;
    bool counted = false;
};

} // namespace reports
