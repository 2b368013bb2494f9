#include "reports/common/ClassedCopies.h"

#include "reports/common/ClassGrouping.h"

using namespace Qt::StringLiterals;

namespace reports {

QString keyedClassJoin(const TemplateSets &sets, const QString &keys, const QString &scheme, const QString &prefix)
{
    if (sets.classCount() == 0) // no class: no row meets one
        return u" JOIN (SELECT NULL AS class_code, NULL AS class_order, NULL AS cls_id, NULL AS call_no FROM dual WHERE 1=0) k"
               u" ON 1=0"_s;
    return u" JOIN (SELECT DISTINCT k.class_code, k.class_order, p.cls_id, p.call_no FROM (SELECT DISTINCT cls_id, "
           u"call_no FROM "_s
        + keys + u") p"_s + classJoin(sets, u"p"_s) + u") k ON k.cls_id = "_s + scheme + u" AND k.call_no = "_s + prefix;
}

int classPlace(const TemplateSets &sets, const QString &code)
{
    for (int k = 1; k <= sets.classCount(); ++k) {
        if (sets.classCode(k) == code)
            return k - 1;
    }
    return -1;
}

QString copiesByClass(const ClassedCopies &copies, const TemplateSets &sets)
{
    const QString t = copies.table;
    QString grouped = u" WITH g AS (SELECT "_s + t + u".call_no, "_s + t + u".marc_rec_no, COUNT(*) AS n"_s;
    QString figures = u", COUNT(DISTINCT g.marc_rec_no), SUM(g.n)"_s;
    for (qsizetype i = 0; i < copies.sums.size(); ++i) {
        const QString name = u"s"_s + QString::number(i);
        grouped += u", SUM("_s + t + u'.' + copies.sums.at(i) + u") AS "_s + name;
        figures += u", SUM(g."_s + name + u')';
    }
    grouped += copies.from + u" GROUP BY "_s + t + u".call_no, "_s + t + u".marc_rec_no)"_s;
    // The listed rows of the groups' call numbers, with the leading characters the classes test.
    // A join, which PostgreSQL plans from the groups' estimate (it takes a distinct list of them for
    // a few hundred rows and looks each one up).
    const QString listed = u", l AS (SELECT DISTINCT call_no_lst.cls_id, "_s + classPrefix(u"call_no_lst"_s, sets)
        + u" AS call_no, call_no_lst.call_no AS full_no FROM call_no_lst JOIN g ON g.call_no = call_no_lst.call_no)"_s;
    const QString classed = u", c AS (SELECT DISTINCT k.class_code, l.full_no FROM l"_s
        + keyedClassJoin(sets, u"l"_s, u"l.cls_id"_s, u"l.call_no"_s) + u')';
    QString sql = grouped + listed + classed + u" SELECT "_s + QString::number(int(ClassedRow::Class))
        + u", c.class_code"_s + figures + u" FROM g JOIN c ON c.full_no = g.call_no GROUP BY c.class_code"_s;
    for (const ClassedRow row : copies.totals) {
        sql += u" UNION ALL SELECT "_s + QString::number(int(row)) + u", NULL"_s + figures + u" FROM g"_s;
        if (row == ClassedRow::NoCallNo)
            sql += u" WHERE g.call_no IS NULL"_s;
        else if (row == ClassedRow::Listed)
            sql += u" WHERE g.call_no IN (SELECT full_no FROM l)"_s;
    }
    return sql;
}

} // namespace reports
