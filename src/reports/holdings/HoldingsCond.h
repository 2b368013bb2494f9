#pragma once

// The condition of the holdings statistics by location and by class: the panel's settings as
// a run takes them, turned into the text that every statement of the run appends to a WHERE
// clause joining indi_acct and marc, and into the texts the print and the detail lists show.

#include <QString>
#include <QStringList>

#include <optional>

namespace reports::holdings {

struct HoldingsSettings
{
    bool anyIntake = false;  // "不限入藏方式"
    bool newIntake = true;   // "新入藏图书", else "回溯建库"
    bool limitDates = false; // "限定入藏日期"
    QString dateFrom;        // yyyy-mm-dd, both included
    QString dateTo;
    bool limitProp = false;  // "财产号区间"
    QString propFrom;        // as typed; upper-cased and trimmed by the condition step
    QString propTo;
    QString languageName;    // "[全部]": no language term
    QString languageCode;
    bool inLibraryOnly = false;
    bool limitDocTypes = false;
    QStringList docTypeCodes; // the selected entries, in list order
    QStringList docTypeNames;
    bool limitLocations = false;
    QStringList locationCodes;
    QStringList locationNames;
};

// The two windows write the terms in their own words and order.
enum class CondForm { ByLocation, ByClass };
// The grouping of a run of the window by location: 0 by location, 1 by document type.
enum class Grouping { Location, DocType };

struct HoldingsCond
{
    QString full;    // the whole condition, appended to the run's statements
    QString sqlCond; // m_strSQLCond, handed to the detail lists
    QString docType; // m_strDocType
    QString locType; // m_strLocType: the quoted location codes or "全部"
    QString locName; // m_strLocName: the location names or "所有馆藏地"
};

enum class Refusal { None, EmptyProperty, PropertyLength, EmptyList };

// Upper-cases and trims the property numbers in settings first (also when the range is off).
// nullopt when the run must not start: an empty property box or a ticked list without a
// selection says nothing; property numbers of unequal length show "E财产号的起、止长度需要保持一致！".
std::optional<HoldingsCond> BuildHoldingsCond(HoldingsSettings &settings, CondForm form, Grouping grouping,
                                              Refusal *refusal = nullptr);

} // namespace reports::holdings
