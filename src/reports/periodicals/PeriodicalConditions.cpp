/*
 * Turns the choices of a PanelChoice into SQL fragments that a caller appends to a statement
 * already holding a WHERE clause. Document type and language share one mapping from list position
 * to comparison, and a choice that sets no limit yields an empty string.
 */
#include "reports/periodicals/PeriodicalConditions.h"

#include "core/LibConfig.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

namespace reports::periodicals {

namespace {

QString groupCondition(int position, const QString &equal, const QString &unequal, const QString &fixed,
                       const QString &code)
{
    switch (position) {
    case 0:
        return {};
    case 1:
        return equal + LIB_Quote(fixed);
    case 2:
        return unequal + LIB_Quote(fixed);
    default:
        return equal + LIB_Quote(code);
    }
}

} // namespace

QString docTypeCondition(const PanelChoice &choice, const QString &column)
{
    return groupCondition(choice.docType, u" AND "_s + column + u'=', u" AND "_s + column + u"<>"_s, u"11"_s,
                          choice.docTypeCode);
}

QString languageCondition(const PanelChoice &choice, const QString &column)
{
    // The column is wrapped in upper() and the code upper-cased to match. Position 2 on
    // m.lang_code gives AND upper(m.lang_code)<>'CHI'.
    const QString upper = u" AND upper("_s + column + u')';
    return groupCondition(choice.language, upper + u'=', upper + u"<>"_s, u"CHI"_s, choice.languageCode.toUpper());
}

QString distributorCondition(const PanelChoice &choice, const QString &column)
{
    return choice.publCode.isEmpty() ? QString() : u" AND "_s + column + u'=' + LIB_Quote(choice.publCode);
}

QString yearPattern(const QString &prefix, const QString &year)
{
    // An empty year leaves the pattern '%', which matches any non-null value; 2024 gives '2024%'.
    return prefix + LIB_Quote(QString(year + u'%'));
}

QString tableLine()
{
    return u"制表日期："_s + LIB_GetSysVar(1).toString() + u"   制表人员："_s + LIB_GetSysVar(4).toString();
}

} // namespace reports::periodicals
