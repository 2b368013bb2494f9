#include "reports/use/UseRateCounting.h"

#include "codes/basStatSort.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

namespace reports::use {

namespace {

QString day(const QDate &date)
{
    return LIB_Quote(date.toString(u"yyyy-MM-dd"_s));
}

// The years of the loan period besides its days: each class then reaches the loans of the
// period through the index of class and year, not through every loan of its call numbers.
QString loanYears(const QDate &from, const QDate &to)
{
    QStringList years;
    for (int year = from.year(); year <= to.year(); ++year)
        years << LIB_Quote(u"%1"_s.arg(year, 4, 10, QChar(u'0')));
    if (years.isEmpty())
        return {};
    return u" AND substr(lend_hist.lend_date,1,4) in ("_s + years.join(u',') + u")"_s;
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
    const QString lent = u" AND substr(lend_hist.lend_date,1,10) >= "_s + day(c.lendFrom)
        + u" AND substr(lend_hist.lend_date,1,10) <= "_s + day(c.lendTo) + loanYears(c.lendFrom, c.lendTo);
    const QString holdings = (c.byTitle ? u" SELECT  count(distinct item.marc_rec_no) "_s
                                        : u" SELECT  count(distinct item.prop_no) "_s)
        + u" FROM    item,call_no_lst,marc  WHERE   item.call_no = call_no_lst.call_no "
          u" AND     item.marc_rec_no = marc.marc_rec_no  AND     item.book_stat_code='41' "_s
        + items;
    // The loans lead the join: SQLite would otherwise walk every copy of the accession range
    // and look up all its loans, once per class.
    const QString loans = (c.byTitle ? u" SELECT count(distinct lend_hist.marc_rec_no_f) "_s
                                     : u" SELECT count(distinct lend_hist.prop_no_f) "_s)
        + u" FROM   lend_hist CROSS JOIN item CROSS JOIN marc  WHERE  item.marc_rec_no = marc.marc_rec_no "
          u" AND    item.prop_no = lend_hist.prop_no_f"_s
        + items + lent;
    c.templateSets.install();
    QList<qint64> classHoldings, classLoans;
    UseRateResult counted;
    if (countBoth(holdings, u"call_no_lst"_s, c.templateSets, classHoldings, counted.total.holdings) < 0
        || countBoth(loans, u"lend_hist"_s, c.templateSets, classLoans, counted.total.loans) < 0)
        return -1;
    for (int k = 0; k < classHoldings.size(); ++k)
        counted.classes.append({classHoldings.at(k), classLoans.value(k)});
    result = counted;
    return 0;
}

} // namespace reports::use
