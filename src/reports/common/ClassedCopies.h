#pragma once

// Copies counted by class in one statement. The copies are grouped once per call number and
// title; the call numbers of those groups meet their classes through the distinct schemes and
// leading characters of their rows in call_no_lst, each such key classified once by the class
// conditions and then joined by equality; the figures of the classes, of the copies without a
// call number and of all the copies come from the same groups.

#include "reports/common/ReportConditions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// " JOIN (...) k ON k.cls_id = scheme AND k.call_no = prefix": each distinct key (cls_id,
// call_no) of the rows of `keys` (a table, or a derived table with its alias) classified once,
// by every class whose condition it meets, as k.class_code and k.class_order; the rows joined
// to it meet their classes by equality. The keys hold the classPrefix of their call numbers.
// Without classes no row is joined. The sets must be installed.
QString keyedClassJoin(const TemplateSets &sets, const QString &keys, const QString &scheme, const QString &prefix);

// The row kinds of copiesByClass, in its field 0.
enum class ClassedRow { Class = 0, NoCallNo = 1, Total = 2, Listed = 3 };

// What copiesByClass counts: the copies of `table` (indi_acct or item) that `from` selects
// (" FROM ... WHERE ..."), the columns of table whose sums it gives besides the titles and the
// copies, and the rows it gives besides those of the classes: the copies without a call
// number, all the copies, those whose call number call_no_lst lists.
struct ClassedCopies
{
    QString table;
    QString from;
    QStringList sums;
    QList<ClassedRow> totals;
};

// One statement of rows (kind, class code, titles, copies, the sums): a row per class that holds
// copies, with a copy counted once in each class of its call number, however many rows of
// call_no_lst list it, and one row of each kind of the totals (its class code null). The sets
// must be installed.
QString copiesByClass(const ClassedCopies &copies, const TemplateSets &sets);

} // namespace reports
