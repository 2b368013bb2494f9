#include "reports/use/UseRateCounting.h"

#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ClassedCopies.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

QString day(const QDate &date)
{
    return LIB_Quote(date.toString(u"yyyy-MM-dd"_s));
}

} // namespace

int countUseRate(const UseRateConditions &c, UseRateResult &result)
{
    QString items = locationCondition(u"item.location"_s, c.location);
    if (!c.docTypeCode.isEmpty())
        items += u" AND marc.doc_type_code = "_s + LIB_Quote(c.docTypeCode);
    items += u" AND item.in_date >= "_s + day(c.inFrom) + u" AND item.in_date <= "_s + day(c.inTo);
    const QString lent = u" AND "_s
        + leadingRange(u"lend_hist.lend_date"_s, c.lendFrom.toString(u"yyyy-MM-dd"_s), c.lendTo.toString(u"yyyy-MM-dd"_s));
    c.templateSets.install();
    const int figure = c.byTitle ? 2 : 3; // the titles or the copies of copiesByClass
    const QString holdings = copiesByClass({u"item"_s,
                                            u" FROM item JOIN marc ON item.marc_rec_no = marc.marc_rec_no "
                                            u" WHERE item.book_stat_code='41'"_s + items,
                                            {},
                                            {ClassedRow::Listed}},
                                           c.templateSets);
    // The copies (or titles) lent in the period, once per scheme and the leading characters of
    // the call number that the classes test, each key classified once. The loans lead the join:
    // SQLite would otherwise walk every copy of the accession range and look up all its loans.
    const QString lentRows = u" WITH g AS (SELECT DISTINCT lend_hist.cls_id, "_s
        + classPrefix(u"lend_hist"_s, c.templateSets) + u" AS call_no, "_s
        + (c.byTitle ? u"lend_hist.marc_rec_no_f"_s : u"lend_hist.prop_no_f"_s)
        + u" AS value FROM   lend_hist CROSS JOIN item CROSS JOIN marc  WHERE  item.marc_rec_no = marc.marc_rec_no "
          u" AND    item.prop_no = lend_hist.prop_no_f"_s
        + items + lent + u") SELECT k.class_code, COUNT(DISTINCT g.value) FROM g"_s
        + keyedClassJoin(c.templateSets, u"g"_s, u"g.cls_id"_s, u"g.call_no"_s)
        + u" GROUP BY k.class_code UNION ALL SELECT NULL, COUNT(DISTINCT g.value) FROM g"_s;
    QueryResult held, loans;
    if (!selectReported(holdings, held) || !selectReported(lentRows, loans))
        return -1;
    const auto placed = placeClassedRows<qint64>(
        held, c.templateSets, [figure](const QueryResult &q, int r) { return qint64(q.number(figure, r)); });
    UseRateResult counted;
    counted.total.holdings = placed.listed;
    counted.classes = QList<UseRateFigures>(c.templateSets.classCount());
    for (int k = 0; k < counted.classes.size(); ++k)
        counted.classes[k].holdings = placed.classes.at(k);
    for (int r = 2; r < loans.recordCount() + 2; ++r) {
        const auto n = qint64(loans.number(1, r));
        if (loans.text(0, r).isEmpty())
            counted.total.loans = n;
        else if (const int k = classPlace(c.templateSets, loans.text(0, r)); k >= 0)
            counted.classes[k].loans = n;
    }
    result = counted;
    return 0;
}

} // namespace reports::use
