/*
 * Turns raw attribute and style text into a normalised value, or into nullopt when the text does
 * not fit the reader's grammar or bounds. style() cuts an attribute into declarations,
 * declaration() picks a reader by property name, and the numeric readers come down to number() and
 * clamped(). Lengths and font lists also draw on a ValueBudget passed by reference; nothing is
 * paid back to it, so values read earlier have the first claim. The results are not HTML-escaped:
 * escaped() is a separate step for text that goes into markup.
 */
#include "platform/text/HtmlValues.h"

#include "platform/text/HtmlSubset.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace platform::text::htmlvalues {

namespace {

using namespace htmlsubset;

// The number before the unit, or nullopt when it is not a finite number.
std::optional<double> number(QStringView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Clamps before rounding, so a huge value cannot overflow the int: 12.6 gives 13, -3 gives 0 and
// 1e300 gives max.
int clamped(double value, int max)
{
    return int(std::lround(std::clamp(value, 0.0, double(max))));
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// The budget is charged with the clamped length, not the one asked for: "5000px" is written as
// "2000px" and takes 2000.
std::optional<QString> length(QStringView value, ValueBudget &budget)
{
    const std::optional<int> kept = pixels(value, MaxLength);
    if (!kept || !budget.take(*kept))
        return std::nullopt;
    return QString::number(*kept) + u"px"_qs;
}

// The lengths of a shorthand ("4px 8px"), one to four of them.
std::optional<QString> lengths(QStringView value, ValueBudget &budget)
{
    const QList<QStringView> parts = value.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 4)
        return std::nullopt;
    QStringList written;
    for (QStringView part : parts) {
        const std::optional<QString> kept = length(part, budget);
        // One part that is no length drops the whole shorthand, so "0 auto" gives nothing rather
        // than "0px".
        if (!kept)
            return std::nullopt;
        written.append(*kept);
    }
    return written.join(u' ');
}

std::optional<QString> lineHeight(QStringView value, ValueBudget &budget)
{
    // The order of the three readings matters: pixels() also takes a bare number, so "1.5" has to
    // be tried as a multiple first. It gives 150%, where pixels() would make it 2px. "4" gives
    // 400, clamped to 300%, and "20px" fails both earlier readings and stays 20px. Only the pixel
    // form draws on the budget.
    if (const std::optional<int> share = percent(value, MaxLineHeightPercent))
        return QString::number(*share) + u'%';
    // a plain number is a multiple of the font's height
    if (const std::optional<double> times = number(value))
        return QString::number(clamped(*times * 100, MaxLineHeightPercent)) + u'%';
    const std::optional<int> length = pixels(value, MaxLineHeightPixels);
    if (!length || !budget.take(*length))
        return std::nullopt;
    return QString::number(*length) + u"px"_qs;
}

std::optional<QString> fontSize(QStringView value)
{
    if (std::optional<QString> word = keyword(value, {u"xx-small", u"x-small", u"small", u"medium", u"large",
                                                      u"x-large", u"xx-large", u"smaller", u"larger"}))
        return word;
    const std::optional<int> size = pixels(value, MaxFontPixels);
    if (!size)
        return std::nullopt;
    // A size of zero, or a negative one clamped to zero, is raised to 1px.
    return QString::number(std::max(*size, 1)) + u"px"_qs;
}

std::optional<QString> decorations(QStringView value)
{
    const QList<QStringView> words = value.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 3)
        return std::nullopt;
    QStringList written;
    for (QStringView word : words) {
        std::optional<QString> decoration = keyword(word, {u"none", u"underline", u"overline", u"line-through"});
        if (!decoration)
            return std::nullopt;
        written.append(*decoration);
    }
    return written.join(u' ');
}

// Expects the property trimmed and in lower case, as style() passes it, since the names are
// compared exactly. A property that matches no branch gives nullopt and is left out.
std::optional<QString> declaration(QStringView property, QStringView value, ValueBudget &budget)
{
    if (property == u"margin" || property == u"padding")
        return lengths(value, budget);
    for (QStringView side : {u"margin-", u"padding-"})
        if (property.startsWith(side)
            && keyword(property.sliced(side.size()), {u"top", u"bottom", u"left", u"right"}))
            return length(value, budget);
    if (property == u"text-indent")
        return length(value, budget);
    if (property == u"line-height")
        return lineHeight(value, budget);
    if (property == u"font-size")
        return fontSize(value);
    if (property == u"color" || property == u"background-color")
        return colour(value);
    if (property == u"font-weight")
        return keyword(value, {u"normal", u"bold", u"bolder", u"lighter", u"100", u"200", u"300", u"400", u"500",
                               u"600", u"700", u"800", u"900"});
    if (property == u"font-style")
        return keyword(value, {u"normal", u"italic", u"oblique"});
    if (property == u"text-decoration")
        return decorations(value);
    if (property == u"text-align")
        return keyword(value, {u"left", u"right", u"center", u"justify"});
    if (property == u"vertical-align")
        return keyword(value, {u"baseline", u"sub", u"super", u"top", u"middle", u"bottom"});
    if (property == u"font-family")
        return fontFamily(value, budget);
    return std::nullopt;
}

} // namespace

std::optional<int> ValueBudget::take(int pixels, qint64 times)
{
    // Widened to 64 bits before the multiplication, and times below 1 counts as 1. With 300 left,
    // 100 px taken 4 times costs 400 and is refused with the budget untouched; taken 3 times it
    // fits and leaves 0. A length of 0 costs nothing and still fits then, so callers must test the
    // optional, not the number in it.
    const qint64 cost = qint64(pixels) * std::max<qint64>(times, 1);
    if (cost > m_lengthsLeft)
        return std::nullopt;
    m_lengthsLeft -= cost;
    return pixels;
}

bool ValueBudget::takeFamily(const QString &families)
{
    // The whole list is one key, without regard to case: "Arial" and "arial" share a place,
    // "Arial, Helvetica" takes another. Lists already known still pass when the set is full.
    const QString key = families.toLower();
    if (!m_families.contains(key)) {
        if (m_families.size() >= m_maxFamilies)
            return false;
        m_families.insert(key);
    }
    return true;
}

std::optional<int> pixels(QStringView value, int max)
{
    // The unit sets the scale to pixels: "9pt" is 9 * 4/3 = 12, and "1.5em" is 24 because an em is
    // a fixed 16 px here, whatever the font around it. A bare unit leaves no number and gives
    // nullopt.
    value = value.trimmed();
    double scale = 1;
    if (value.endsWith(u"px", Qt::CaseInsensitive)) {
        value.chop(2);
    } else if (value.endsWith(u"pt", Qt::CaseInsensitive)) {
        value.chop(2);
        scale = 4.0 / 3;
    } else if (value.endsWith(u"em", Qt::CaseInsensitive)) {
        value.chop(2);
        scale = 16;
    }
    const std::optional<double> length = number(value);
    if (!length)
        return std::nullopt;
    return clamped(*length * scale, max);
}

std::optional<int> percent(QStringView value, int max)
{
    value = value.trimmed();
    if (!value.endsWith(u'%'))
        return std::nullopt;
    const std::optional<double> share = number(value.chopped(1));
    if (!share)
        return std::nullopt;
    return clamped(*share, max);
}

std::optional<QString> width(QStringView value, int maxPixels, ValueBudget &budget)
{
    // A percentage takes nothing from the budget. A pixel width is written as a bare number,
    // without the "px" that length() adds.
    if (const std::optional<int> share = percent(value, 100))
        return QString::number(*share) + u'%';
    const std::optional<int> length = pixels(value, maxPixels);
    if (!length || !budget.take(*length))
        return std::nullopt;
    return QString::number(*length);
}

std::optional<QString> colour(QStringView value)
{
    value = value.trimmed();
    if (value.startsWith(u'#')) {
        const QStringView digits = value.sliced(1);
        const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
        });
        // The digit test is also true of no digits at all, so the size check is what refuses a
        // lone "#".
        if (hex && (digits.size() == 3 || digits.size() == 6))
            return value.toString().toLower();
        return std::nullopt;
    }
    // The name is checked for its form alone, ASCII letters up to 30, not against a list of
    // colours; "rgb(1,2,3)" fails on its brackets and digits.
    const bool name = !value.isEmpty() && value.size() <= 30
        && std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
    if (!name)
        return std::nullopt;
    return value.toString().toLower();
}

std::optional<QString> keyword(QStringView value, std::initializer_list<QStringView> words)
{
    // What is returned is the word from the list, not the page's own spelling, so callers give
    // their lists in lower case.
    value = value.trimmed();
    for (QStringView word : words)
        if (value.compare(word, Qt::CaseInsensitive) == 0)
            return word.toString();
    return std::nullopt;
}

std::optional<QString> fontFamily(QStringView value, ValueBudget &budget)
{
    value = value.trimmed();
    // Without ';' or ':' a name cannot begin another declaration in the style text. Double quotes
    // do pass, so the result needs escaped() before it stands in a double-quoted attribute.
    const bool plain = !value.isEmpty() && value.size() <= 200 && std::all_of(value.begin(), value.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u',' || c == u'"' || c == u'\'';
    });
    // The form is tested first, so a malformed list takes no place among the fonts.
    if (!plain || !budget.takeFamily(value.toString()))
        return std::nullopt;
    return value.toString();
}

std::optional<QString> address(QStringView value)
{
    value = value.trimmed();
    if (value.isEmpty() || value.size() > MaxUrlLength || std::any_of(value.begin(), value.end(), isControl))
        return std::nullopt;
    const QString text = value.toString();
    const QUrl url(text);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // An empty scheme covers relative names and "#name". The trimmed text is returned as the page
    // wrote it, not as QUrl would rewrite it.
    if (scheme.isEmpty() || scheme == u"file" || scheme == u"http" || scheme == u"https")
        return text;
    return std::nullopt;
}

QString style(QStringView value, ValueBudget &budget)
{
    QString written;
    // "Margin: 4px 8px; float: left" becomes "margin:4px 8px;": a declaration that is not kept, or
    // has no colon, is skipped and the rest go on.
    for (QStringView part : value.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(u':');
        if (colon < 0)
            continue;
        const QString property = part.first(colon).trimmed().toString().toLower();
        if (const std::optional<QString> kept = declaration(property, part.sliced(colon + 1).trimmed(), budget))
            written += property + u':' + *kept + u';';
    }
    return written;
}

QString escaped(QStringView text)
{
    QString written;
    written.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': written += u"&amp;"_qs; break;
        case u'<': written += u"&lt;"_qs; break;
        case u'>': written += u"&gt;"_qs; break;
        case u'"': written += u"&quot;"_qs; break;
        // the view's own separators and the mark of an embedded object are not text of a page
        case 0x2028:
        case 0x2029:
        case 0xfffc: written += u' '; break;
        // Named before the default branch, which would drop them as control characters.
        case u'\t':
        case u'\n':
        case u'\r': written += c; break;
        default:
            if (!isControl(c))
                written += c;
        }
    }
    return written;
}

} // namespace platform::text::htmlvalues
