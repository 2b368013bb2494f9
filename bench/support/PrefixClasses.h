#pragma once

// The classes of a template met by equality, as the baselines' fastest statements meet them:
// where every range row of the template is one plain prefix of the same length (the main
// classes: "A", "B", ...), a call number lies in a class exactly when its scheme and its
// leading characters equal those of one of the class's rows.

#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"

#include <QStringList>

#include <optional>

namespace bench {

// The length of the template's prefixes, nothing where a row is a range, a list, a wildcard or
// a prefix of another length.
inline std::optional<int> plainPrefixLength(const reports::TemplateSets &sets)
{
    std::optional<int> length;
    for (int r = 2; r < sets.ranges.recordCount() + 2; ++r) {
        const QString item = sets.ranges.text(2, r).trimmed();
        if (item.isEmpty() || item.contains(u',') || item.contains(u'~') || item.contains(u'%') || item.contains(u'_')
            || (length && *length != item.size()))
            return std::nullopt;
        length = int(item.size());
    }
    return length;
}

// "(select 'c1' as class_code, 's' as cls_id, 'A' as pre union all ...)": the range rows of the
// classes in use of a template of plain prefixes, each class with its scheme and prefix.
inline QString plainPrefixRows(const reports::TemplateSets &sets)
{
    using namespace Qt::StringLiterals;
    QStringList codes, rows;
    for (int k = 1; k <= sets.classCount(); ++k)
        codes << sets.classCode(k);
    for (int r = 2; r < sets.ranges.recordCount() + 2; ++r) {
        if (!codes.contains(sets.ranges.text(0, r)))
            continue; // a class out of use
        rows << u"select "_s + LIB_Quote(sets.ranges.text(0, r)) + u" as class_code, "_s + LIB_Quote(sets.ranges.text(1, r))
                + u" as cls_id, "_s + LIB_Quote(sets.ranges.text(2, r).trimmed()) + u" as pre"_s;
    }
    return u"("_s + rows.join(u" union all "_s) + u')';
}

// " join (plainPrefixRows) k on k.cls_id = alias.cls_id and k.pre = substr(alias.call_no,1,n)" for
// a template of plain prefixes, else the class conditions' join (reports::classJoin), k.class_code
// the class either way. Where alias.call_no holds those leading characters already (leading), it
// is met as it stands: SQLite then looks each row's class up by both columns instead of scanning
// the rows of the scheme once per class.
inline QString equalityClassJoin(const reports::TemplateSets &sets, const QString &alias, bool leading = false)
{
    using namespace Qt::StringLiterals;
    const std::optional<int> length = plainPrefixLength(sets);
    if (!length)
        return reports::classJoin(sets, alias);
    const QString callNo = alias + u".call_no"_s;
    return u" join "_s + plainPrefixRows(sets) + u" k on k.cls_id = "_s + alias + u".cls_id and k.pre = "_s
        + (leading ? callNo : u"substr("_s + callNo + u",1,"_s + QString::number(*length) + u')');
}

// The rows of the classes (class_code and the figures, aggregates over g) of the groups g of a
// WITH, each a call number (g.call_no) and whatever the figures read, to follow "with g as
// (...)". For a template of plain prefixes each group meets the classes of its leading
// characters by equality, and counts in one where a listed row of its call number has the
// class's scheme, looked up with no list of call numbers built (a class with two schemes of one
// prefix would count such a group twice); for other templates the listed rows of the groups'
// call numbers meet their classes.
inline QString classRowsOfGroups(const reports::TemplateSets &sets, const QString &figures)
{
    using namespace Qt::StringLiterals;
    const std::optional<int> length = plainPrefixLength(sets);
    if (!length)
        return u", c as (select distinct k.class_code, l.call_no from call_no_lst l"_s + equalityClassJoin(sets, u"l"_s)
            + u" where l.call_no in (select call_no from g)) select c.class_code, "_s + figures
            + u" from g join c on c.call_no = g.call_no group by c.class_code"_s;
    return u" select k.class_code, "_s + figures + u" from g join "_s + plainPrefixRows(sets)
        + u" k on k.pre = substr(g.call_no,1,"_s + QString::number(*length)
        + u") where exists (select 1 from call_no_lst l where l.call_no = g.call_no and l.cls_id = k.cls_id)"
          u" group by k.class_code"_s;
}

} // namespace bench
