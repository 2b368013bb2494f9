#include "reports/use/UseRateCounting.h"

#include "codes/basStatSort.h"
#include "core/LibQuery.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

QString day(const QDate &date)
{
    return LIB_Quote(date.toString(u"yyyy-MM-dd"_s));
}

qint64 firstNumber(const QStringList &values)
{
    return values.value(0).trimmed().toLongLong();
}

// The first figure of the collection and of every class.
int countBoth(const QString &statement, const QString &alias, const TemplateSets &sets, QList<qint64> &classes,
              qint64 &total)
{
    g_strSQL = statement;
    if (sets.classCount() > 0) {
        QList<QStringList> perClass;
        if (CallGetCommonSortData(g_strSQL, alias, perClass) < 0)
            return -1;
        for (int k = 0; k < sets.classCount(); ++k)
            classes << firstNumber(perClass.value(k));
    }
    g_strSQL = statement;
    BulkData bulk;
    if (CallGetBulkData(g_strSQL, bulk) < 0)
        return -1;
    total = firstNumber(bulk.row(1));
    return 0;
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
    const QString holdings = (c.byTitle ? u" SELECT  count(distinct item.marc_rec_no) "_s
                                        : u" SELECT  count(distinct item.prop_no) "_s)
        + u" FROM    item,call_no_lst,marc  WHERE   item.call_no = call_no_lst.call_no "
          u" AND     item.marc_rec_no = marc.marc_rec_no  AND     item.book_stat_code='41' "_s
        + items;
    // The copies (or titles) lent in the period, once per scheme and the leading characters of
    // the call number that the classes test, read by the class statements in place of the
    // loans. The loans lead the join: SQLite would otherwise walk every copy of the accession
    // range and look up all its loans.
    const QString prefix = classPrefix(u"lend_hist"_s, c.templateSets);
    const QString lentRows = u"INSERT INTO tj_tmp_group (cls_id, call_no, value) SELECT DISTINCT lend_hist.cls_id, "_s
        + prefix + (c.byTitle ? u", lend_hist.marc_rec_no_f"_s : u", lend_hist.prop_no_f"_s)
        + u" FROM   lend_hist CROSS JOIN item CROSS JOIN marc  WHERE  item.marc_rec_no = marc.marc_rec_no "
          u" AND    item.prop_no = lend_hist.prop_no_f"_s
        + items + lent;
    const QString loans = u" SELECT count(distinct lend_hist.value) FROM tj_tmp_group lend_hist WHERE 1=1 "_s;
    c.templateSets.install();
    QList<qint64> classHoldings, classLoans;
    UseRateResult counted;
    RunTransaction transaction;
    if (countBoth(holdings, u"call_no_lst"_s, c.templateSets, classHoldings, counted.total.holdings) < 0
        || !executeReported(lentRows)
        || countBoth(loans, u"lend_hist"_s, c.templateSets, classLoans, counted.total.loans) < 0)
        return -1;
    transaction.commit();
    for (int k = 0; k < classHoldings.size(); ++k)
        counted.classes.append({classHoldings.at(k), classLoans.value(k)});
    result = counted;
    return 0;
}

} // namespace reports::use
