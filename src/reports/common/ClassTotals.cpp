#include "reports/common/ClassTotals.h"

#include "core/QueryResult.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports {

bool sumByClass(const QString &groups, const QStringList &sums, const TemplateSets &sets, ClassSums &result)
{
    const QString figures = sums.join(u", "_s);
    // Class order 0 is the total; the classes count from 1.
    QString sql = u" WITH g AS ("_s + groups + u") SELECT 0, "_s + figures + u" FROM g"_s;
    if (sets.classCount() > 0)
        sql += u" UNION ALL SELECT k.class_order, "_s + figures + u" FROM g"_s + classJoin(sets, u"g"_s)
            + u" GROUP BY k.class_order"_s;
    QueryResult rows;
    if (!selectReported(sql, rows))
        return false;
    const qsizetype width = sums.size();
    ClassSums counted{QList<QList<double>>(sets.classCount(), QList<double>(width)), QList<double>(width)};
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        const int order = int(rows.number(0, r));
        QList<double> &row = order == 0 ? counted.total : counted.classes[order - 1];
        for (int f = 0; f < width; ++f)
            row[f] = rows.number(f + 1, r);
    }
    result = std::move(counted);
    return true;
}

QString classifiedGroups(const QString &table, const TemplateSets &sets)
{
    // The groups are a table of their own, so that the class conditions are tested once per
    // group: PostgreSQL would otherwise push them down to every row of the table before the
    // groups are formed, and SQLite would join the classes again for every row that joins m.
    return u" g AS MATERIALIZED (SELECT DISTINCT cls_id, "_s + classPrefix(table, sets) + u" AS call_no FROM "_s
        + table + u"), m AS (SELECT DISTINCT g.cls_id, g.call_no, k.class_code, k.class_order FROM g"_s
        + classJoin(sets, u"g"_s) + u") "_s;
}

} // namespace reports
