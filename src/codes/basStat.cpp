/*
 * Turns lists of call-number ranges and prefixes into SQL conditions, and tests a single call
 * number against the template's lists in memory. LoadStatTemplate fills the shared tables that
 * strGetClsCond, GetSubStatIndex and strGetSubStatName read, so the template has to be in place
 * before they are called. rangeOf tells a range from a prefix on both paths; on the SQL path a
 * function argument chooses how the upper bound of a range is written for lists the user typed.
 */
#include "codes/basStat.h"

#include "codes/CodeTables.h"
#include "codes/basCodeFunc.h"
#include "core/LibError.h"
#include "core/LibQuery.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// "alias.call_no " with its trailing blank, as every condition writes it.
QString callNoColumn(const QString &alias)
{
    return alias + u".call_no "_s;
}

struct Range
{
    QString lower;
    QString upper;
};

// A range item split at its first "~"; nothing for a prefix item.
std::optional<Range> rangeOf(const QString &item)
{
    const qsizetype tilde = item.indexOf(u'~');
    if (tilde < 0)
        return std::nullopt;
    return Range{item.left(tilde), item.mid(tilde + 1)};
}

// Cuts the column to the length of the upper bound before comparing, so longer numbers under that
// bound stay inside: with "A1~B2" the call number "B29" is compared as "B2" and passes.
QString boundedByUpperLength(const QString &column, const Range &r)
{
    return column + u" >= "_s + LIB_Quote(r.lower) + u" AND substr("_s + column + u",1,"_s
        + QString::number(r.upper.size()) + u")<= "_s + LIB_Quote(r.upper);
}

// Appends "~" to the upper bound, which sorts after letters and digits in a binary comparison:
// "B2" becomes "B2~", and "B29" still lies below it.
QString boundedWithUpperPrefix(const QString &column, const Range &r)
{
    return column + u" >= "_s + LIB_Quote(r.lower) + u" AND "_s + column + u"<= "_s
        + LIB_Quote(QString(r.upper + u'~'));
}

QString prefixLike(const QString &column, const QString &prefix)
{
    return column + u" like "_s + LIB_Quote(QString(prefix + u'%'));
}

// text with the first occurrence of what, found in any case, replaced by replacement.
QString replaceFirst(const QString &text, const QString &what, const QString &replacement)
{
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    return text.left(at) + replacement + text.mid(at + what.size());
}

using RangeCondition = QString (*)(const QString &column, const Range &r);

// The items of a comma list, each " OR " and its condition, the first " OR " then replaced by
// a blank.
QString itemConditions(const QString &column, const QString &list, RangeCondition range)
{
    // Each item brings its own leading " OR ", so the text starts with one and replaceFirst hits
    // that one, not a later separator: "A,B" gives the condition for A, " OR ", then the condition
    // for B.
    QString text;
    for (const QString &item : list.split(u',')) {
        const std::optional<Range> r = rangeOf(item);
        text += r ? QString(u" OR ("_s + range(column, *r) + u") "_s) : QString(u" OR "_s + prefixLike(column, item));
    }
    return replaceFirst(text, u" OR "_s, u" "_s);
}

QString userListCondition(const QString &alias, const QString &userList, RangeCondition range)
{
    const QString list = userList.trimmed();
    const QString column = callNoColumn(alias);
    QString text;
    if (list.contains(u',')) {
        text = itemConditions(column, list, range);
    } else {
        const std::optional<Range> r = rangeOf(list);
        text = r ? range(column, *r) : prefixLike(column, list);
    }
    // The " OR " is put in front just to be the first match for replaceFirst. Without it, the "OR"
    // between two items, or one inside a typed value, would be cut out instead.
    return u" ("_s + replaceFirst(u" OR "_s + text, u"OR"_s, QString()) + u") "_s;
}

// Whether one item of a range list covers the call number, by the client's own rules.
bool itemCovers(const QString &item, const QString &callNo)
{
    if (const std::optional<Range> r = rangeOf(item)) {
        // An item that ends in its "~" covers just the numbers that contain that "~" literally:
        // "X~" takes "X~1" but not "X1".
        if (r->upper.isEmpty())
            return callNo.left(r->lower.size() + 1) == r->lower + u'~';
        // Each bound is compared with a head of the call number of the bound's own length. For
        // "A1~B2", "B29" is cut to "B2" and covered, while "B3" is not. These comparisons respect
        // case, unlike the prefix test below.
        return callNo.left(r->lower.size()) >= r->lower && callNo.left(r->upper.size()) <= r->upper;
    }
    // "T_" stands for T1 to T9 here, judged by two characters: "T53" is covered, "TB5" is not. It
    // has to come before the prefix test, which would look for a literal underscore.
    if (item == u"T_") {
        const QString head = callNo.left(2);
        return head >= u"T1" && head <= u"T9";
    }
    // An empty item is a prefix of any text, so the check keeps an empty call number from being
    // covered by it.
    return !callNo.isEmpty() && callNo.startsWith(item, Qt::CaseInsensitive);
}

} // namespace

int LoadStatTemplate(const QString &templateCode)
{
    const QString code = LIB_Quote(templateCode);
    // Sorting by trimmed length first puts a class "2" before a class "10". The same order in the
    // range rows decides which class GetSubStatIndex meets first.
    const int result = LoadCodeTables({
        {&g_arrSubStatTbl,
         u"SELECT sub_stat_code,sub_stat_name "_s + u"     FROM stat_type_detl "_s
             + u"     WHERE  stat_type_code="_s + code + u"     AND    code_use_flag='1'"_s
             + u"     ORDER BY length(trim(sub_stat_code)),sub_stat_code"_s},
        {&g_arrTplClsIds,
         u"SELECT distinct cls_id  "_s + u"     FROM stat_cls_comp "_s
             + u"     WHERE  stat_type_code ="_s + code},
        {&g_arrTplClsComp,
         u"SELECT sub_stat_code,cls_id,comp_cls"_s + u"     FROM   stat_cls_comp "_s
             + u"     WHERE  stat_type_code="_s + code
             + u"     ORDER BY length(trim(sub_stat_code)),sub_stat_code"_s},
    });
    if (result < 0) {
        LIB_ShowError();
        return -1;
    }
    return 0;
}

QString strGetClsCond(const QString &alias, const QString &subStatCode)
{
    const QString column = callNoColumn(alias);
    QString text;
    // Records start at row 2, so three records occupy rows 2, 3 and 4.
    for (int row = 2; row < g_arrTplClsComp.recordCount() + 2; ++row) {
        if (g_arrTplClsComp.text(0, row) != subStatCode)
            continue;
        // Opens a parenthesis that both branches below close at the end of their piece.
        const QString scheme = u" ("_s + alias + u".cls_id = "_s + LIB_Quote(g_arrTplClsComp.text(1, row))
            + u" AND "_s;
        const QString list = g_arrTplClsComp.text(2, row).trimmed();
        QString piece;
        if (list.contains(u',')) {
            piece = scheme + u" ("_s + itemConditions(column, list, boundedByUpperLength) + u") "_s + u") "_s;
        } else {
            const std::optional<Range> r = rangeOf(list);
            piece = scheme + (r ? boundedByUpperLength(column, *r) : prefixLike(column, list)) + u") "_s;
        }
        text += u" OR "_s + piece;
    }
    // Without range rows the class holds no call number; " () " would not even parse.
    if (text.isEmpty())
        return u" (1=0) "_s;
    return u" ("_s + replaceFirst(text, u"OR"_s, QString()) + u") "_s;
}

int GetSubStatIndex(const QString &clsId, const QString &callNo)
{
    // The first covering row settles the answer. When its class is missing from g_arrSubStatTbl,
    // later rows are not tried, although one of them might also cover the number.
    for (int row = 2; row < g_arrTplClsComp.recordCount() + 2; ++row) {
        if (g_arrTplClsComp.text(1, row) != clsId)
            continue;
        const QStringList items = g_arrTplClsComp.text(2, row).split(u',');
        const bool covered = std::any_of(items.cbegin(), items.cend(),
                                         [&callNo](const QString &item) { return itemCovers(item, callNo); });
        if (covered)
            return FindCodeRecord(g_arrSubStatTbl, 0, g_arrTplClsComp.text(0, row));
    }
    return -1;
}

QString strGetCallNoCond(const QString &alias, const QString &list)
{
    return userListCondition(alias, list, boundedByUpperLength);
}

QString strGetCallNoCond2(const QString &alias, const QString &list)
{
    return userListCondition(alias, list, boundedWithUpperPrefix);
}

QString GetTemplateCode(const QString &templateName)
{
    return strGetStatTypeCode(templateName);
}

QString strGetTemplateName(const QString &templateCode)
{
    return LookUpCode(g_arrStatTypeTbl, 1, 0, templateCode, templateCode);
}

QString strGetSubStatName(const QString &subStatCode)
{
    return LookUpCode(g_arrSubStatTbl, 0, 1, subStatCode, subStatCode);
}
