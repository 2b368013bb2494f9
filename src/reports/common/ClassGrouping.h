#pragma once

// Counting by class in one pass: the period's rows are grouped by their scheme and the leading
// characters of their call number that the class conditions test, and the few groups are then
// classified. A group meets a class condition exactly when each of its rows does, so a call
// number in two classes still counts in both and the case rules of the conditions hold.

#include "reports/common/ReportConditions.h"

namespace reports {

// "substr(alias.call_no,1,n)": the leading characters of the call number that decide its
// classes under the sets, or "alias.call_no" itself where a range item leaves that open.
QString classPrefix(const QString &alias, const TemplateSets &sets);

// " JOIN (SELECT 'c1' AS class_code, 1 AS class_order UNION ALL ...) k ON ((k.class_code = 'c1'
// AND condition) OR ...)": each row of alias joined to every class whose condition it meets.
// The sets must be installed.
QString classJoin(const TemplateSets &sets, const QString &alias);

// " WITH c AS (...) ": the classes (c.class_code) of the call numbers (c.call_no) of the copies
// that `copies` selects (" FROM ... WHERE ..." over indi_acct), or of every listed call number
// when it is empty (quicker where the copies are most of the library), each call number
// classified by every row of call_no_lst that lists it, whichever record that row is of.
// Joined to the copies on c.call_no, it counts a copy once in each class of its call number,
// however many rows list it. The sets must be installed.
QString callNumberClasses(const QString &copies, const TemplateSets &sets);

} // namespace reports
