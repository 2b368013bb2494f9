/*
 * Builds the SQL fragments that sort call numbers into the classes of a template. prefixLength
 * finds how many leading characters matter, classPrefix turns that into a column expression, and
 * classJoin attaches the classes, which callNumberClasses wraps into a WITH table.
 */
#include "reports/common/ClassGrouping.h"

#include "codes/basStat.h"

#include <algorithm>
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// The longest range item of the sets, 0 where an item holds a wildcard that may look past it.
int prefixLength(const TemplateSets &sets)
{
    // Ranges "TP3,TP31" give 4, so classPrefix yields substr(g.call_no,1,4) for alias g. Starting
    // at 1 keeps the substring from being empty; records begin at row 2.
    int longest = 1;
    for (int r = 2; r < sets.ranges.recordCount() + 2; ++r) {
        for (const QString &item : sets.ranges.text(2, r).trimmed().split(u',')) {
            if (item.contains(u'%'))
                return 0;
            longest = std::max(longest, int(item.size()));
        }
    }
    return longest;
}

} // namespace

QString classPrefix(const QString &alias, const TemplateSets &sets)
{
    const QString column = alias + u".call_no"_s;
    const int length = sets.ranges.hasGrid() ? prefixLength(sets) : 1;
    return length == 0 ? column : u"substr("_s + column + u",1,"_s + QString::number(length) + u')';
}

// Needs at least one class, as an empty set would leave both brackets empty; sumByClass and
// keyedClassJoin test for that first. class_order counts from 1, which leaves 0 free for the total
// in sumByClass.
QString classJoin(const TemplateSets &sets, const QString &alias)
{
    QStringList codes, conditions;
    for (int k = 1; k <= sets.classCount(); ++k) {
        const QString code = LIB_Quote(sets.classCode(k));
        codes << u"SELECT "_s + code + u" AS class_code, "_s + QString::number(k) + u" AS class_order"_s;
        conditions << u"(k.class_code = "_s + code + u" AND "_s + strGetClsCond(alias, sets.classCode(k)) + u')';
    }
    return u" JOIN ("_s + codes.join(u" UNION ALL "_s) + u") k ON ("_s + conditions.join(u" OR "_s) + u')';
}

QString callNumberClasses(const QString &copies, const TemplateSets &sets)
{
    const QString listed = copies.isEmpty()
        ? u" WITH c AS (SELECT DISTINCT k.class_code, call_no_lst.call_no FROM call_no_lst "_s
        : u" WITH u AS (SELECT DISTINCT indi_acct.call_no "_s + copies
            + u" AND indi_acct.call_no IS NOT NULL), c AS (SELECT DISTINCT k.class_code, call_no_lst.call_no FROM u "
              u"JOIN call_no_lst ON call_no_lst.call_no = u.call_no "_s;
    return listed + classJoin(sets, u"call_no_lst"_s) + u") "_s;
}

} // namespace reports
