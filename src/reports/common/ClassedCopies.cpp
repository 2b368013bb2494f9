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

// The schemes the template's range rows name, the only ones its class conditions meet, each as
// a quoted literal.
QStringList templateSchemes(const TemplateSets &sets)
{
    QStringList schemes;
    for (int r = 2; r < sets.ranges.recordCount() + 2; ++r) {
        const QString scheme = LIB_Quote(sets.ranges.text(1, r));
        if (!schemes.contains(scheme))
            schemes << scheme;
    }
    return schemes;
}

} // namespace

QString copiesByClass(const ClassedCopies &copies, const TemplateSets &sets)
{
    const QString t = copies.table;
    QString grouped = u" WITH g AS (SELECT "_s + t + u".call_no, "_s + t + u".marc_rec_no, COUNT(*) AS n"_s;
    QString columns = u"g.call_no, g.marc_rec_no, g.n"_s;
    QStringList sums;
    for (qsizetype i = 0; i < copies.sums.size(); ++i) {
        const QString name = u"s"_s + QString::number(i);
        grouped += u", SUM("_s + t + u'.' + copies.sums.at(i) + u") AS "_s + name;
        columns += u", g."_s + name;
        sums << name;
    }
    grouped += copies.from + u" GROUP BY "_s + t + u".call_no, "_s + t + u".marc_rec_no)"_s;
    const auto figuresOf = [&sums](const QString &alias) {
        QString figures = u", COUNT(DISTINCT "_s + alias + u".marc_rec_no), SUM("_s + alias + u".n)"_s;
        for (const QString &name : sums)
            figures += u", SUM("_s + alias + u'.' + name + u')';
        return figures;
    };
    // The leading characters of the groups' call numbers that the classes test, each with every
    // scheme of the template, classified once (m). A group then counts in a class where a listed
    // row of its call number has a scheme that puts those characters in the class: each class
    // and scheme of its characters, looked up in call_no_lst by call number and scheme, the
    // index's own key. Where the template has several schemes, a group that two of them put in
    // one class is taken once.
    const QString prefix = classPrefix(u"g"_s, sets);
    const QStringList schemes = templateSchemes(sets);
    QString classified;
    if (sets.classCount() == 0 || schemes.isEmpty()) {
        classified = u", m AS (SELECT NULL AS class_code, NULL AS cls_id, NULL AS call_no FROM dual WHERE 1=0)"_s;
    } else {
        QStringList schemeRows;
        for (const QString &scheme : schemes)
            schemeRows << u"SELECT "_s + scheme + u" AS cls_id"_s;
        classified = u", p AS MATERIALIZED (SELECT DISTINCT "_s + prefix
            + u" AS call_no FROM g WHERE g.call_no IS NOT NULL), m AS MATERIALIZED (SELECT DISTINCT k.class_code, "
              u"x.cls_id, x.call_no FROM (SELECT s.cls_id, p.call_no FROM p, ("_s
            + schemeRows.join(u" UNION ALL "_s) + u") s) x"_s + classJoin(sets, u"x"_s) + u')';
    }
    QString sql = grouped + classified + u" SELECT "_s + QString::number(int(ClassedRow::Class)) + u", j.class_code"_s
        + figuresOf(u"j"_s) + u" FROM (SELECT "_s + (schemes.size() > 1 ? u"DISTINCT "_s : QString())
        + u"m.class_code, "_s + columns + u" FROM g JOIN m ON m.call_no = "_s + prefix
        + u" WHERE EXISTS (SELECT 1 FROM call_no_lst WHERE call_no_lst.cls_id = m.cls_id AND call_no_lst.call_no = "
          u"g.call_no)) j GROUP BY j.class_code"_s;
    for (const ClassedRow row : copies.totals) {
        sql += u" UNION ALL SELECT "_s + QString::number(int(row)) + u", NULL"_s + figuresOf(u"g"_s) + u" FROM g"_s;
        if (row == ClassedRow::NoCallNo)
            sql += u" WHERE g.call_no IS NULL"_s;
        else if (row == ClassedRow::Listed)
            sql += u" WHERE EXISTS (SELECT 1 FROM call_no_lst WHERE call_no_lst.call_no = g.call_no)"_s;
    }
    return sql;
}

} // namespace reports
