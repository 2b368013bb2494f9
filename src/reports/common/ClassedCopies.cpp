#include "reports/common/ClassedCopies.h"

#include "core/LibQuery.h"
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

namespace {

// " (SELECT 's1' AS cls_id UNION SELECT 's2' ...) s": the schemes the template's range rows
// name, the only ones its class conditions meet.
QString templateSchemes(const TemplateSets &sets)
{
    QStringList schemes;
    for (int r = 2; r < sets.ranges.recordCount() + 2; ++r) {
        const QString scheme = u"SELECT "_s + LIB_Quote(sets.ranges.text(1, r)) + u" AS cls_id"_s;
        if (!schemes.contains(scheme))
            schemes << scheme;
    }
    return u" ("_s + schemes.join(u" UNION "_s) + u") s"_s;
}

} // namespace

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
    // The leading characters of the groups' call numbers that the classes test, each with every
    // scheme of the template, classified once (m). A group then counts in a class where a listed
    // row of its call number has a scheme that puts those characters in the class: a look-up of
    // the call number, with no list of the listed rows built first.
    const QString prefix = classPrefix(u"g"_s, sets);
    const QString classified = sets.classCount() == 0 || sets.ranges.recordCount() == 0
        ? u", m AS (SELECT NULL AS class_code, NULL AS cls_id, NULL AS call_no FROM dual WHERE 1=0)"_s
        : u", p AS MATERIALIZED (SELECT DISTINCT "_s + prefix
            + u" AS call_no FROM g WHERE g.call_no IS NOT NULL), m AS MATERIALIZED (SELECT DISTINCT k.class_code, "
              u"x.cls_id, x.call_no FROM (SELECT s.cls_id, p.call_no FROM p,"_s
            + templateSchemes(sets) + u") x"_s + classJoin(sets, u"x"_s) + u')';
    QString sql = grouped + classified + u" SELECT "_s + QString::number(int(ClassedRow::Class)) + u", c.class_code"_s
        + figures + u" FROM g JOIN (SELECT DISTINCT class_code, call_no FROM m) c ON c.call_no = "_s + prefix
        + u" WHERE EXISTS (SELECT 1 FROM call_no_lst WHERE call_no_lst.call_no = g.call_no AND call_no_lst.cls_id IN "
          u"(SELECT m.cls_id FROM m WHERE m.class_code = c.class_code AND m.call_no = c.call_no)) GROUP BY c.class_code"_s;
    for (const ClassedRow row : copies.totals) {
        sql += u" UNION ALL SELECT "_s + QString::number(int(row)) + u", NULL"_s + figures + u" FROM g"_s;
        if (row == ClassedRow::NoCallNo)
            sql += u" WHERE g.call_no IS NULL"_s;
        else if (row == ClassedRow::Listed)
            sql += u" WHERE EXISTS (SELECT 1 FROM call_no_lst WHERE call_no_lst.call_no = g.call_no)"_s;
    }
    return sql;
}

} // namespace reports
