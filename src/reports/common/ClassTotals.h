#pragma once

// Counting by class in one statement: the grouped rows of a run (a scheme cls_id and a
// call_no, or the leading characters of it that the classes test) are joined to the classes
// and summed per class, and the same statement sums every group for the total, so that a run
// costs one plan and one round trip whatever the number of classes. A group meets a class
// when its call_no does, so a group in two classes counts in both.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QStringList>

namespace reports {

struct ClassSums
{
    QList<QList<double>> classes; // per class of the sets, in their order; 0 where no group
    QList<double> total;          // over every group, in a class or not
};

// `groups` selects the grouped rows (with cls_id and call_no); each of `sums` is an aggregate
// over them under the alias g ("SUM(g.n)"). The sets must be installed. False after a failed
// select, which has been reported.
bool sumByClass(const QString &groups, const QStringList &sums, const TemplateSets &sets, ClassSums &result);

// " g AS MATERIALIZED (...), m AS (...) ", the last tables of a WITH: the distinct schemes and
// call-number prefixes (classPrefix) of a table's rows, g, and each of them with every class it
// meets, m (cls_id, call_no, class_code, class_order). A row of the table belongs to the classes of
// its group: join m on cls_id and call_no = classPrefix(row). The sets must be installed.
QString classifiedGroups(const QString &table, const TemplateSets &sets);

} // namespace reports
