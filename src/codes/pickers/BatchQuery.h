#pragma once

// The six batch kinds of the batch picker and their statements: the workers of a date range
// and the batches found by date range, number prefix and worker or vendor. Dates are
// "yyyy-mm-dd"; the end day counts whole, so a batch stamped later on that day is found.

#include <QString>

namespace pickers {

enum class BatchCondition { None, Worker, Vendor };

struct BatchKind
{
    QString table;       // the value of m_strTable
    QString caption;     // the dialog's caption
    QString label;       // the batch number's label and the first column's heading
    BatchCondition third;
};

// The kind of the table name, or nullptr for a name that is none of the six.
const BatchKind *batchKind(const QString &table);

// The distinct workers of the kind's batches in the date range; only for worker kinds.
QString batchWorkerSql(const BatchKind &kind, const QString &from, const QString &to);

// The batches of the kind in the date range; prefix (already trimmed) and code (a worker or
// vendor) restrict them when not empty.
QString batchSearchSql(const BatchKind &kind, const QString &from, const QString &to,
                       const QString &prefix, const QString &code);

} // namespace pickers
