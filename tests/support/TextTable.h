#pragma once

// A QueryResult of text columns built in memory, as a select of those rows would give it.

#include "core/QueryResult.h"

#include <QStringList>

namespace ravstat::test {

// names: the field names; rows: one list of cells per record.
inline QueryResult textTable(const QStringList &names, const QList<QStringList> &rows)
{
    QueryResult result(int(rows.size()), int(names.size()));
    for (int f = 0; f < names.size(); ++f) {
        result.setField(f, names.at(f), 10);
        QList<QString> column;
        for (const QStringList &row : rows)
            column.append(row.at(f));
        result.setTextColumn(f, std::move(column));
    }
    return result;
}

} // namespace ravstat::test
