#include "reports/use/UseRateCounting.h"

#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ClassedCopies.h"
#include "reports/common/ReportRun.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

QString day(const QDate &date)
{
    return LIB_Quote(date.toString(u"yyyy-MM-dd"_s));
}

// Whether a class of the sets holds ranges of two schemes, so that one call number may meet it
// under each of them.
bool classOverSchemes(const TemplateSets &sets)
{
    QHash<QString, QString> schemeOf;
    for (int r = 2; r < sets.ranges.recordCount() + 2; ++r) {
        const QString code = sets.ranges.text(0, r), scheme = sets.ranges.text(1, r);
        if (schemeOf.contains(code) && schemeOf.value(code) != scheme)
            return true;
        schemeOf.insert(code, scheme);
    }
    return false;
}

// Rows (class code, count), the class code null for the total: the distinct values of g (cls_id,
// call_no, value) per class, each key of g classified once; the total counts those of `whole`
// (" FROM ...", its values in a column `value`).
QString distinctByClass(const QString &with, const TemplateSets &sets, const QString &whole)
{
    return with + u" SELECT k.class_code, COUNT(DISTINCT g.value) FROM g"_s
        + keyedClassJoin(sets, u"g"_s, u"g.cls_id"_s, u"g.call_no"_s)
        + u" GROUP BY k.class_code UNION ALL SELECT NULL, COUNT(DISTINCT value)"_s + whole;
}

} // namespace

int countUseRate(const UseRateConditions &c, UseRateResult &result)
{
    QString items = locationCondition(u"item.location"_s, c.location);
    items += u" AND item.in_date >= "_s + day(c.inFrom) + u" AND item.in_date <= "_s + day(c.inTo);
    const QString records = c.docTypeCode.isEmpty() ? QString() : u" AND marc.doc_type_code = "_s + LIB_Quote(c.docTypeCode);
    const QString lent =
        leadingRange(u"lend_hist.lend_date"_s, c.lendFrom.toString(u"yyyy-MM-dd"_s), c.lendTo.toString(u"yyyy-MM-dd"_s));
    c.templateSets.install();
    const QString listedPrefix = classPrefix(u"l"_s, c.templateSets);
    // The lendable copies grouped by call number and record. SQLite reads them in that order from
    // an index and looks up each group's record; PostgreSQL meets the records first, in one
    // hashed pass over the copies, where it would look the groups' records up one by one.
    const bool perCopy = !c.byTitle && classOverSchemes(c.templateSets);
    const QString copy = perCopy ? u", item.prop_no"_s : QString();
    const bool recordsFirst = onPostgres();
    const QString recordsOf = u" JOIN marc ON marc.marc_rec_no = "_s;
    const QString held = u" WITH h AS (SELECT item.call_no, item.marc_rec_no"_s + copy + u", COUNT(*) AS n FROM item"_s
        + (recordsFirst ? recordsOf + u"item.marc_rec_no"_s + records : QString()) + u" WHERE item.book_stat_code='41'"_s
        + items + u" GROUP BY item.call_no, item.marc_rec_no"_s + copy + u')';
    const QString recordsMet = recordsFirst ? QString() : recordsOf + u"h.marc_rec_no"_s + records;
    QString holdings;
    if (c.byTitle || perCopy) {
        const QString value = c.byTitle ? u"marc_rec_no"_s : u"prop_no"_s;
        holdings = distinctByClass(held + u", m AS (SELECT h.* FROM h"_s + recordsMet + u"), g AS (SELECT DISTINCT l.cls_id, "_s
                                       + listedPrefix + u" AS call_no, m."_s + value
                                       + u" AS value FROM call_no_lst l JOIN m ON m.call_no = l.call_no)"_s,
                                   c.templateSets,
                                   u" FROM (SELECT m."_s + value
                                       + u" AS value FROM m WHERE m.call_no IN (SELECT call_no FROM call_no_lst)) v"_s);
    } else {
        // A call number meets each class under one scheme only: the copies are summed per scheme
        // and leading characters of the call numbers listed under each scheme, and those few
        // groups summed into the classes; the first scheme of each call number sums the total
        // in the same pass.
        holdings = held
            + u", l AS (SELECT call_no, cls_id, ROW_NUMBER() OVER (PARTITION BY call_no ORDER BY cls_id) AS r"
              u" FROM (SELECT DISTINCT call_no, cls_id FROM call_no_lst) d), g AS (SELECT l.cls_id, "_s
            + listedPrefix + u" AS call_no, SUM(h.n) AS n, SUM(CASE WHEN l.r = 1 THEN h.n ELSE 0 END) AS listed FROM h"_s
            + recordsMet + u" JOIN l ON l.call_no = h.call_no GROUP BY l.cls_id, "_s + listedPrefix
            + u") SELECT k.class_code, SUM(g.n) FROM g"_s + keyedClassJoin(c.templateSets, u"g"_s, u"g.cls_id"_s, u"g.call_no"_s)
            + u" GROUP BY k.class_code UNION ALL SELECT NULL, SUM(g.listed) FROM g"_s;
    }
    // The copies (or titles) lent in the period, once per scheme and the leading characters of
    // the call number that the classes test. Over a short period the loans lead the join, each
    // meeting its copy (SQLite would otherwise walk every copy of the accession range and look up
    // all its loans); over a long one most copies are lent, several times each, and the loans
    // are first made distinct per scheme, leading characters and copy, each copy met once.
    const QString value = c.byTitle ? u"lend_hist.marc_rec_no_f"_s : u"lend_hist.prop_no_f"_s;
    const QString lentKeys = u"lend_hist.cls_id, "_s + classPrefix(u"lend_hist"_s, c.templateSets) + u" AS call_no, "_s
        + value + u" AS value"_s;
    const QString metCopies = items + records + u')';
    QString lentGroups;
    if (coversMoreThanAQuarter(c.lendFrom, c.lendTo)) {
        lentGroups = u" WITH g AS (SELECT "_s + (c.byTitle ? u"DISTINCT "_s : QString())
            + u"d.cls_id, d.call_no, d.value FROM (SELECT DISTINCT "_s + lentKeys
            + (c.byTitle ? u", lend_hist.prop_no_f AS prop_no"_s : QString()) + u" FROM lend_hist WHERE "_s + lent
            + u") d CROSS JOIN item CROSS JOIN marc WHERE item.marc_rec_no = marc.marc_rec_no AND item.prop_no = d."_s
            + (c.byTitle ? u"prop_no"_s : u"value"_s) + metCopies;
    } else {
        lentGroups = u" WITH g AS (SELECT DISTINCT "_s + lentKeys
            + u" FROM   lend_hist CROSS JOIN item CROSS JOIN marc  WHERE  item.marc_rec_no = marc.marc_rec_no "
              u" AND    item.prop_no = lend_hist.prop_no_f AND "_s
            + lent + metCopies;
    }
    const QString loans = distinctByClass(lentGroups, c.templateSets, u" FROM g"_s);
    QueryResult heldRows, lentRows;
    if (!selectReported(holdings, heldRows) || !selectReported(loans, lentRows))
        return -1;
    UseRateResult counted;
    counted.classes = QList<UseRateFigures>(c.templateSets.classCount());
    const auto place = [&](const QueryResult &rows, qint64 UseRateFigures::*figure) {
        for (int r = 2; r < rows.recordCount() + 2; ++r) {
            const auto n = qint64(rows.number(1, r));
            if (rows.text(0, r).isEmpty())
                counted.total.*figure = n;
            else if (const int k = classPlace(c.templateSets, rows.text(0, r)); k >= 0)
                counted.classes[k].*figure = n;
        }
    };
    place(heldRows, &UseRateFigures::holdings);
    place(lentRows, &UseRateFigures::loans);
    result = counted;
    return 0;
}

} // namespace reports::use
