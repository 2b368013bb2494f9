#pragma once

// The attribute and style values that the HTML subset keeps, each read strictly and written
// back in one plain form: lengths in whole pixels within bounds, colours, keywords, font names
// and addresses of a file or a web page. Anything else is not a value of the subset.

#include <QSet>
#include <QString>

#include <initializer_list>
#include <optional>

namespace platform::text::htmlvalues {

// What the values of a page may add up to: the lengths, each clamped to a bound before it is
// counted (a length that would take the sum past its bound is not kept), and the fonts named
// (the view looks each one up among the system's fonts, a long while for one it does not find).
class ValueBudget final
{
public:
    ValueBudget(qint64 lengths, int fontFamilies)
        : m_lengthsLeft(lengths)
        , m_maxFamilies(fontFamilies)
    {
    }
    // the length, counted times times, when it fits
    std::optional<int> take(int pixels, qint64 times = 1);
    // whether the fonts may be named: they are already, or there is room for them
    bool takeFamily(const QString &families);

private:
    qint64 m_lengthsLeft;
    int m_maxFamilies;
    QSet<QString> m_families;
};

// "12", "12px", "9pt" or "1.5em" in whole pixels clamped to 0..max; nullopt for anything else.
std::optional<int> pixels(QStringView value, int max);
// "50%" as its number clamped to 0..max; nullopt for anything else.
std::optional<int> percent(QStringView value, int max);
// A width: pixels as pixels(), or a percentage up to 100.
std::optional<QString> width(QStringView value, int maxPixels, ValueBudget &budget);
// "#rgb", "#rrggbb" or a colour's name.
std::optional<QString> colour(QStringView value);
// One of the words, without regard to case, written in lower case.
std::optional<QString> keyword(QStringView value, std::initializer_list<QStringView> words);
// Font names separated by commas: letters, digits, spaces, hyphens and quotes only.
std::optional<QString> fontFamily(QStringView value, ValueBudget &budget);
// A name of a file (relative or file:) or a web address (http:, https:), or a place on the page
// ("#name"); any other address, and one with control characters, is not kept.
std::optional<QString> address(QStringView value);
// The declarations of a style attribute that the subset keeps, their lengths clamped.
QString style(QStringView value, ValueBudget &budget);

// Text escaped for an element's content or a double-quoted attribute value.
QString escaped(QStringView text);

} // namespace platform::text::htmlvalues
