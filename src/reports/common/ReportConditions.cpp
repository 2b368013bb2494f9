/*
 * Builds the SQL conditions of a report run from its period, locations, document type and
 * language, and holds the helpers for class templates and intervals. A period becomes either a
 * comparison of leading characters (periodCondition) or an index-friendly range (periodRange). The
 * pieces start with " AND ", so they are appended to an existing WHERE clause, and a choice of
 * everything yields an empty text.
 */
#include "reports/common/ReportConditions.h"

#include "codes/basStat.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"

using namespace Qt::StringLiterals;

namespace reports {

PeriodFragments PeriodFragments::forColumn(const QString &column)
{
    // The initialisers follow the member order of PeriodFragments: year, month, spanFrom, spanTo.
    return {u" AND substr("_s + column + u",1,4) = "_s, u" AND substr("_s + column + u",1,7) = "_s,
            u" AND substr("_s + column + u",1,10) >= "_s, u" AND substr("_s + column + u",1,10) <= "_s};
}

QString periodCondition(const PeriodFragments &fragments, const Period &period)
{
    switch (period.kind) {
    case PeriodKind::Year:
        return fragments.year + LIB_Quote(period.year);
    case PeriodKind::Month:
        return fragments.month + LIB_Quote(QString(period.year + u'-' + period.month));
    case PeriodKind::Span:
        break;
    }
    return fragments.spanFrom + LIB_Quote(period.from.toString(u"yyyy-MM-dd"_s)) + fragments.spanTo + LIB_Quote(period.to.toString(u"yyyy-MM-dd"_s));
}

// Raising the last character gives an upper bound that is itself excluded: "2024" becomes "2025",
// and "2024-03-31" becomes "2024-03-32", which need not be a real date. An empty `to` has no last
// character and stays as it is.
QString leadingRange(const QString &column, const QString &from, const QString &to)
{
    QString above = to;
    if (!above.isEmpty())
        above.back() = QChar(char16_t(above.back().unicode() + 1));
    return column + u" >= "_s + LIB_Quote(from) + u" AND "_s + column + u" < "_s + LIB_Quote(above);
}

bool coversMoreThanAQuarter(const QDate &from, const QDate &to)
{
    // July to September has 92 days, so 1 July to 1 October is not yet more than a quarter, but 1
    // July to 2 October is.
    return from.daysTo(to) > 92;
}

QString periodRange(const QString &column, const Period &period)
{
    switch (period.kind) {
    case PeriodKind::Year:
        return u" AND "_s + leadingRange(column, period.year, period.year);
    case PeriodKind::Month: {
        const QString month = period.year + u'-' + period.month;
        return u" AND "_s + leadingRange(column, month, month);
    }
    case PeriodKind::Span:
        break;
    }
    return u" AND "_s + leadingRange(column, period.from.toString(u"yyyy-MM-dd"_s), period.to.toString(u"yyyy-MM-dd"_s));
}

QString periodCondition(const QString &column, const Period &period)
{
    return periodCondition(PeriodFragments::forColumn(column), period);
}

QString locationCondition(const QString &column, const LocationChoice &location)
{
    // Several without codes adds no condition and so would count all locations;
    // checkLocationsPicked() is the test that tells this case from a real choice.
    if (location.kind == LocationChoice::All || location.codes.isEmpty())
        return {};
    if (location.kind == LocationChoice::One)
        return u" AND "_s + column + u" = "_s + LIB_Quote(location.codes.constFirst());
    QStringList quoted;
    for (const QString &code : location.codes)
        quoted << LIB_Quote(code);
    return u" AND "_s + column + u" in ("_s + quoted.join(u',') + u")"_s;
}

bool checkLocationsPicked(const LocationChoice &location)
{
    if (location.kind == LocationChoice::Several && location.codes.isEmpty()) {
        LIB_MsgBox(u"I请选择馆藏地"_s);
        return false;
    }
    return true;
}

QString TemplateSets::classRanges(const QString &code, QChar separator) const
{
    QStringList parts;
    for (int row = 2; row < ranges.recordCount() + 2; ++row) {
        // Column 0 holds the class code and column 2 the range text; rows with a blank range are
        // left out, so no empty parts reach the joined text.
        if (ranges.text(0, row) == code && !ranges.text(2, row).trimmed().isEmpty())
            parts << ranges.text(2, row).trimmed();
    }
    return parts.join(separator);
}

QString TemplateSets::nameOf(const QString &code) const
{
    for (int k = 1; k <= classCount(); ++k) {
        if (classCode(k) == code)
            return className(k);
    }
    return code;
}

TemplateSets TemplateSets::current(const QString &name, const QString &code)
{
    return {name, code, g_arrSubStatTbl, g_arrTplClsIds, g_arrTplClsComp};
}

// Overwrites the shared tables that current() copies from, so it has to run before the calls that
// read them. The name and code of the template are not part of those tables.
void TemplateSets::install() const
{
    g_arrSubStatTbl = classes;
    g_arrTplClsIds = schemes;
    g_arrTplClsComp = ranges;
}

QString marcConditions(const QString &alias, const CommonConditions &conditions)
{
    QString text;
    // The shown name decides whether a condition is added, not the code; an empty name is not
    // "[全部]" and still adds one.
    if (conditions.docTypeName.trimmed() != kAllText)
        text += u" AND "_s + alias + u".doc_type_code= "_s + LIB_Quote(conditions.docTypeCode);
    if (conditions.languageName.trimmed() != kAllText)
        text += u" AND upper("_s + alias + u".lang_code)= "_s + LIB_Quote(conditions.languageCode.toUpper());
    return text;
}

QString monthNumber(const QString &monthText)
{
    // "3月" gives "03" and "12月" gives "12". Without the 月 the whole text is read, and a text that
    // is no number gives "00".
    const int month = monthText.left(monthText.indexOf(u'月')).toInt();
    return month < 10 ? u"0"_s + QString::number(month) : QString::number(month);
}

int Intervals::intervalOf(int value) const
{
    // Relies on ascending bounds. With 5 and 10, the value 5 falls in interval 0, 6 in interval 1
    // and 11 in interval 2, the open one.
    for (int i = 0; i < bounds.size(); ++i) {
        if (value <= bounds.at(i))
            return i;
    }
    return int(bounds.size());
}

QString Intervals::label(int interval) const
{
    // Needs at least one bound, as constLast() has nothing to return from an empty list; count()
    // is 0 in that case.
    if (interval >= bounds.size())
        return u">"_s + QString::number(bounds.constLast()) + unit;
    const int lower = interval == 0 ? firstLower : bounds.at(interval - 1) + 1;
    return QString::number(lower) + u"—"_s + QString::number(bounds.at(interval)) + unit;
}

std::optional<Period> checkedPeriod(const Period &period, bool spanConfirmed, const QDate &today)
{
    if (period.kind == PeriodKind::Span) {
        if (!spanConfirmed || period.from > period.to)
            return std::nullopt;
        return period;
    }
    // Compared as text, which orders years correctly as long as both have four digits. Only the
    // year counts: a later month of the current year passes.
    if (period.year > QString::number(today.year()))
        return std::nullopt;
    return period;
}

} // namespace reports
