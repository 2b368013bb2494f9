#include "reports/holdings/AssetCardCounting.h"

#include "codes/basStatSort.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "reports/common/ReportRun.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace reports::holdings {

std::optional<int> maxRowsAnswer(const QString &answer)
{
    bool ok = false;
    const double value = answer.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double rounded = std::nearbyint(std::fabs(value));
    if (rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return int(rounded);
}

QString yearsInUse(const QString &date, const QString &today)
{
    bool ok = false;
    const int year = date.trimmed().left(4).toInt(&ok);
    if (date.trimmed().isEmpty() || !ok)
        return u"未知"_s;
    return QString::number(today.left(4).toInt() - year);
}

Outcome countAssetCards(const CardConditions &c, const TemplateSets &sets, QList<AssetCard> &cards)
{
    // Each copy joins the call-number row of its own record, so that a call number shared
    // by several records counts the copy once.
    QString body;
    QString tail;
    QString noCallNo;
    if (c.newIntake) {
        body = u" || ',' || marc.doc_type_code || ',' || check_acct.chk_batch_date || ',' ||  COUNT(indi_acct.prop_no) "
               u"|| ',' || SUM(indi_acct.price)  FROM indi_acct, marc, check_acct,call_no_lst "
               u" WHERE marc.marc_rec_no = indi_acct.marc_rec_no "
               u" AND indi_acct.chk_batch_no = check_acct.chk_batch_no "
               u" AND indi_acct.call_no = call_no_lst.call_no "
               u" AND indi_acct.marc_rec_no = call_no_lst.marc_rec_no "_s;
        tail = u" GROUP BY marc.doc_type_code,check_acct.chk_batch_date "
               u" ORDER BY marc.doc_type_code,check_acct.chk_batch_date "_s;
        noCallNo = u"SELECT '999' , marc.doc_type_code , check_acct.chk_batch_date ,  COUNT(indi_acct.prop_no) , "
                   u"SUM(indi_acct.price)  FROM indi_acct, marc, check_acct "
                   u" WHERE marc.marc_rec_no = indi_acct.marc_rec_no "
                   u" AND indi_acct.chk_batch_no = check_acct.chk_batch_no  AND indi_acct.call_no is null "_s;
    } else {
        body = u" || ',' || marc.doc_type_code || ',' || indi_acct.in_date || ',' ||  COUNT(indi_acct.prop_no) "
               u"|| ',' || SUM(indi_acct.price)   FROM indi_acct,marc,call_no_lst "
               u" WHERE marc.marc_rec_no = indi_acct.marc_rec_no "
               u" AND indi_acct.call_no = call_no_lst.call_no "
               u" AND indi_acct.marc_rec_no = call_no_lst.marc_rec_no "
               u" AND indi_acct.chk_batch_no is null "_s;
        tail = u" GROUP BY marc.doc_type_code,indi_acct.in_date  ORDER BY marc.doc_type_code,indi_acct.in_date "_s;
        noCallNo = u" SELECT '999' , marc.doc_type_code , indi_acct.in_date , COUNT(indi_acct.prop_no) , "
                   u"SUM(indi_acct.price)   FROM indi_acct,marc  WHERE marc.marc_rec_no = indi_acct.marc_rec_no "
                   u" AND indi_acct.chk_batch_no is null  AND indi_acct.call_no is null "_s;
    }
    QString terms;
    if (!c.anyLocation)
        terms += u" AND indi_acct.DIS_LOCATION = "_s + LIB_Quote(c.locationCode);
    if (!c.statusCodes.isEmpty()) {
        QStringList quoted;
        for (const QString &code : c.statusCodes)
            quoted << LIB_Quote(code);
        terms += u" AND indi_acct.book_stat_code IN ("_s + quoted.join(u',') + u')';
    }
    body += terms;
    noCallNo += terms + tail;

    sets.install();
    RunTransaction transaction;
    g_strSQL = body;
    QList<QStringList> lines;
    g_nRetCode = qint16(CallGetBelongData(body, u"call_no_lst"_s, c.maxRows, tail, lines));
    if (g_nRetCode < 0) {
        if (sets.classCount() == 0)
            LIB_ShowError();
        return Outcome::Failed;
    }
    g_strSQL = noCallNo;
    QueryResult rest;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, rest));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return Outcome::Failed;
    }
    transaction.commit();
    QList<AssetCard> result;
    for (const QStringList &f : std::as_const(lines))
        result.append({f.value(0), f.value(1), f.value(2), f.value(3), f.value(4)});
    for (int r = 2; r < rest.recordCount() + 2; ++r) {
        result.append({QString(), rest.text(1, r), rest.text(2, r), QString::number(rest.number(3, r)),
                       QString::number(rest.number(4, r))});
    }
    cards = std::move(result);
    return cards.isEmpty() ? Outcome::Empty : Outcome::Counted;
}

} // namespace reports::holdings
