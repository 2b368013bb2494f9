#pragma once

// The classes of a template as one statement's baselines use them: every row joined to each
// class whose ranges cover its call number, the class conditions being those of the counting
// package.

#include "codes/basStat.h"
#include "core/LibQuery.h"
#include "reports/common/ReportConditions.h"

#include <QStringList>

// "(select 'c1' as code union all ...)": one row per class code.
inline QString classList(const reports::TemplateSets &sets)
{
    using namespace Qt::StringLiterals;
    QStringList codes;
    for (int k = 1; k <= sets.classCount(); ++k)
        codes << u"select "_s + LIB_Quote(sets.classCode(k)) + u" as code"_s;
    return u"("_s + codes.join(u" union all "_s) + u')';
}

// " join (classes) k on ((k.code = 'c1' and cond) or ...)" over the alias's cls_id and call_no.
inline QString classJoin(const reports::TemplateSets &sets, const QString &alias)
{
    using namespace Qt::StringLiterals;
    QStringList conditions;
    for (int k = 1; k <= sets.classCount(); ++k)
        conditions << u"(k.code = "_s + LIB_Quote(sets.classCode(k)) + u" and "_s + strGetClsCond(alias, sets.classCode(k))
                + u')';
    return u" join "_s + classList(sets) + u" k on ("_s + conditions.join(u" or "_s) + u')';
}
