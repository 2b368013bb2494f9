/*
 * Counts copies into cards, one for each class, document type and date, with the number of copies
 * and the sum of their prices. countAssetCards() runs two queries in one transaction: the first
 * classifies the copies by call number, the second gathers those without one. The cards are built
 * in a local list and handed over only after both queries have succeeded, so a failure leaves the
 * caller's list unchanged. Two small helpers read a typed row limit and work out the years since a
 * date.
 */
#include "reports/holdings/AssetCardCounting.h"

#include "core/LibError.h"
#include "core/LibQuery.h"
#include "platform/db/Database.h"
#include "platform/db/OraErrors.h"
#include "reports/common/ClassGrouping.h"
#include "reports/common/ClassTotals.h"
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
    // The sign is dropped and halves go to the even neighbour in the default rounding mode: "-2.5"
    // gives 2 and "3.5" gives 4.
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
    // Only the calendar years are compared: "2015-12-31" seen from "2024-01-10" gives 9, and a
    // later year gives a negative number.
    return QString::number(today.left(4).toInt() - year);
}

Outcome countAssetCards(const CardConditions &c, const TemplateSets &sets, QList<AssetCard> &cards)
{
    if (sets.classCount() == 0) {
        LIB_ShowError();
        return Outcome::Failed;
    }
    // New intake is dated by its acceptance batch, the retrospective copies by their intake.
    const QString date = c.newIntake ? u"check_acct.chk_batch_date"_s : u"indi_acct.in_date"_s;
    QString from = u" FROM indi_acct JOIN marc ON marc.marc_rec_no = indi_acct.marc_rec_no "_s;
    // Retrospective copies are those without a batch number. For new intake the inner join already
    // leaves these out, so the condition is replaced by a neutral one to which the AND parts below
    // can still be attached.
    QString where = u" WHERE indi_acct.chk_batch_no is null "_s;
    if (c.newIntake) {
        from += u" JOIN check_acct ON indi_acct.chk_batch_no = check_acct.chk_batch_no "_s;
        where = u" WHERE 1=1 "_s;
    }
    if (!c.anyLocation)
        where += u" AND indi_acct.DIS_LOCATION = "_s + LIB_Quote(c.locationCode);
    // No status chosen means no restriction; an empty IN list would not be valid SQL.
    if (!c.statusCodes.isEmpty()) {
        QStringList quoted;
        for (const QString &code : c.statusCodes)
            quoted << LIB_Quote(code);
        where += u" AND indi_acct.book_stat_code IN ("_s + quoted.join(u',') + u')';
    }
    const QString cardKey = u"marc.doc_type_code, "_s + date;

    sets.install();
    RunTransaction transaction;
    // The class cards of all classes in one pass over the copies, class by class in the
    // template's order; each copy joins the call-number row of its own record, so that a call
    // number shared by several records counts the copy once. The copies are counted per scheme,
    // leading characters of the call number, document type and date first, and those groups
    // classified. One line more than the limit tells that the cards do not fit.
    const QString prefix = classPrefix(u"call_no_lst"_s, sets);
    // The groups in c are matched to their class through m and added up again: two call-number
    // groups of 3 and 4 copies with the same class, type and date become one line of 7. The limit
    // is widened to qint64 before 1 is added, so the largest int does not overflow.
    g_strSQL = u"WITH c AS MATERIALIZED (SELECT call_no_lst.cls_id, "_s + prefix + u" AS call_no, marc.doc_type_code, "_s
        + date + u" AS dated, COUNT(indi_acct.prop_no) AS n, SUM(indi_acct.price) AS price"_s + from
        + u" JOIN call_no_lst ON indi_acct.call_no = call_no_lst.call_no"
          u" AND indi_acct.marc_rec_no = call_no_lst.marc_rec_no "_s
        + where + u" GROUP BY call_no_lst.cls_id, "_s + prefix + u", "_s + cardKey + u"),"_s + classifiedGroups(u"c"_s, sets)
        + u"SELECT m.class_code || ',' || c.doc_type_code || ',' || c.dated || ',' || SUM(c.n) || ',' || SUM(c.price)"
          u" FROM c JOIN m ON m.cls_id = c.cls_id AND m.call_no = "_s
        + classPrefix(u"c"_s, sets)
        + u" GROUP BY m.class_order, m.class_code, c.doc_type_code, c.dated ORDER BY m.class_order, c.doc_type_code, c.dated"
          u" LIMIT "_s
        + QString::number(qint64(c.maxRows) + 1);
    QueryResult lines;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, lines));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return Outcome::Failed;
    }
    // With a limit of 500 the query fetches up to 501 lines, and the 501st ends the run with an
    // error instead of a shortened list. Only classified lines are measured here.
    if (lines.recordCount() > c.maxRows) {
        LIB_SetError(ERR_CLASS_SELECT, platform::db::ora::IndexOutOfRange,
                     platform::db::oraErrorText(platform::db::ora::IndexOutOfRange,
                                                platform::db::ora::message(platform::db::ora::IndexOutOfRange)),
                     u"countAssetCards"_s);
        LIB_ShowError();
        return Outcome::Failed;
    }
    // Copies without a call number find no partner in call_no_lst, so the first query cannot
    // contain them. Both queries share the same FROM and WHERE text and therefore the same
    // conditions.
    g_strSQL = u"SELECT '999', marc.doc_type_code, "_s + date + u", COUNT(indi_acct.prop_no), SUM(indi_acct.price)"_s
        + from + where + u" AND indi_acct.call_no is null GROUP BY "_s + cardKey + u" ORDER BY "_s + cardKey;
    QueryResult rest;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, rest));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return Outcome::Failed;
    }
    transaction.commit();
    QList<AssetCard> result;
    // Data rows are numbered from 2 in a QueryResult. A line such as "A1,2,2020-01-05,3,75.5" is
    // cut at the commas into the five card fields, so neither class code nor document type may
    // contain one; value() yields an empty field where a part is absent.
    for (int r = 2; r < lines.recordCount() + 2; ++r) {
        const QStringList f = lines.text(0, r).isEmpty() ? QStringList() : lines.text(0, r).split(u',');
        result.append({f.value(0), f.value(1), f.value(2), f.value(3), f.value(4)});
    }
    for (int r = 2; r < rest.recordCount() + 2; ++r) {
        // The constant in column 0 is not read; these cards carry an empty class and follow after
        // all classified ones.
        result.append({QString(), rest.text(1, r), rest.text(2, r), QString::number(rest.number(3, r)),
                       QString::number(rest.number(4, r))});
    }
    cards = std::move(result);
    return cards.isEmpty() ? Outcome::Empty : Outcome::Counted;
}

} // namespace reports::holdings
