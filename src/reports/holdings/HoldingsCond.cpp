/*
 * Turns the panel's settings into SQL text. BuildHoldingsCond first normalises and checks the
 * settings, then writes one term per active limit and leaves the others empty, and at last joins
 * them in the order of the asking window. Each term brings its own leading AND, so the result can
 * follow an existing WHERE condition and may be empty as a whole.
 */
#include "reports/holdings/HoldingsCond.h"

#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "reports/common/ReportConditions.h"

using namespace Qt::StringLiterals;

namespace reports::holdings {

namespace {

QString quotedList(const QStringList &codes)
{
    QStringList quoted;
    for (const QString &code : codes)
        quoted << LIB_Quote(code);
    return quoted.join(u',');
}

std::optional<HoldingsCond> refuse(Refusal why, Refusal *refusal)
{
    if (refusal)
        *refusal = why;
    return std::nullopt;
}

} // namespace

std::optional<HoldingsCond> BuildHoldingsCond(HoldingsSettings &s, CondForm form, Grouping grouping, Refusal *refusal)
{
    if (refusal)
        *refusal = Refusal::None;
    // The caller's settings are changed here, before any check, so they hold the normalised
    // numbers even when the run is refused.
    s.propFrom = s.propFrom.trimmed().toUpper();
    s.propTo = s.propTo.trimmed().toUpper();
    if (s.limitProp) {
        if (s.propFrom.isEmpty() || s.propTo.isEmpty())
            return refuse(Refusal::EmptyProperty, refusal);
        if (s.propFrom.size() != s.propTo.size()) {
            LIB_MsgBox(u"E财产号的起、止长度需要保持一致！"_s);
            return refuse(Refusal::PropertyLength, refusal);
        }
    }
    // A ticked limit without a selection would otherwise write IN () with nothing between the
    // brackets.
    if ((s.limitDocTypes && s.docTypeCodes.isEmpty()) || (s.limitLocations && s.locationCodes.isEmpty()))
        return refuse(Refusal::EmptyList, refusal);

    const bool byClass = form == CondForm::ByClass;
    QString date;
    if (s.limitDates) {
        date = u" And "_s + LIB_Quote(s.dateFrom)
            + (byClass ? u" <= indi_acct.in_date And "_s : u" <= indi_acct.in_date and "_s) + LIB_Quote(s.dateTo)
            + u" >= indi_acct.in_date "_s;
    }
    QString inLibrary;
    // Codes from '33' up to but not including '3C' are left out: '35' fails both comparisons, '3C'
    // passes the second. A null status passes neither. The brackets keep the OR from cutting the
    // condition in two.
    if (s.inLibraryOnly) {
        inLibrary = byClass ? u" AND (indi_acct.book_stat_code < '33' or indi_acct.book_stat_code >='3C') "_s
                            : u" AND ( indi_acct.book_stat_code<'33'  or  indi_acct.book_stat_code>='3C') "_s;
    }
    QString property;
    // Property numbers compare as text, so the length has to match too: between '0100' and '0200'
    // the text '01500' would also fit, but its length is 5 and not 4. This is why both ends must
    // have one length.
    if (s.limitProp) {
        const QString n = QString::number(s.propFrom.size());
        property = byClass ? QString(u" AND indi_acct.prop_no >= "_s + LIB_Quote(s.propFrom) + u" AND indi_acct.prop_no <= "_s
                                 + LIB_Quote(s.propTo) + u" AND length(indi_acct.prop_no)="_s + n)
                           : QString(u" AND prop_no >= "_s + LIB_Quote(s.propFrom) + u" AND substr(prop_no,1,"_s + n + u") <="_s
                                 + LIB_Quote(s.propTo) + u" AND length(indi_acct.prop_no)="_s + n);
    }
    QString language;
    if (s.languageName.trimmed() != kAllText)
        language = u" AND    upper(marc.lang_code)= "_s + LIB_Quote(s.languageCode);
    QString intake;
    if (!s.anyIntake)
        intake = s.newIntake ? u" AND indi_acct.chk_batch_no is not null"_s : u" AND indi_acct.chk_batch_no is null"_s;
    const QString docCodes = quotedList(s.docTypeCodes);
    const QString locCodes = quotedList(s.locationCodes);
    QString docTypes;
    if (s.limitDocTypes)
        docTypes = (byClass ? u" AND marc.doc_type_code IN ("_s : u" And marc.doc_type_code IN ("_s) + docCodes + u')';
    QString locations;
    if (s.limitLocations)
        locations = u" And indi_acct.dis_location IN ("_s + locCodes + u')';

    HoldingsCond c;
    if (byClass) {
        c.full = intake + date + inLibrary + language + property + locations + docTypes;
        c.sqlCond = c.full;
        c.docType = s.limitDocTypes ? s.docTypeNames.join(u',') : u"全部"_s;
    } else {
        const QString common = date + inLibrary + property + language + intake;
        c.full = common + docTypes + locations;
        // Grouped by location, sqlCond leaves out the location term, while full, which the
        // counting uses, keeps it; the chosen codes still travel in locType.
        if (grouping == Grouping::Location)
            c.sqlCond = common + docTypes;
        else
            c.sqlCond = s.limitLocations ? c.full : common;
        c.docType = s.limitDocTypes ? docCodes : u"全部"_s;
    }
    c.locType = s.limitLocations ? locCodes : u"全部"_s;
    c.locName = s.limitLocations ? s.locationNames.join(u',') : u"所有馆藏地"_s;
    return c;
}

} // namespace reports::holdings
