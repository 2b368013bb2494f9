/*
 * Replaces UTF-16 units that cannot stand in a text by U+FFFD, one for one, so lengths and
 * positions stay as they were. pairedSurrogates and xmlCharacters share one scan and differ only
 * in the predicate they hand to it. leftWhole cuts instead of replacing, and drawnText looks for
 * C1 controls alone and leaves surrogates as they are.
 */
#include "platform/text/WholeCharacters.h"

#include <algorithm>

namespace platform::text {

namespace {

constexpr char16_t Replacement = u'\uFFFD';

bool xmlControl(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// Replaces the lone surrogate halves and, when given, the other units it names; a text
// without any is returned as it is, without a copy.
template<typename Refused>
QString replaced(QString text, Refused refused)
{
    const qsizetype n = text.size();
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c) || refused(c)) {
            text[i] = QChar(Replacement);
            // Writing through text[i] may detach a shared string into a new buffer, so the raw
            // pointer has to be fetched again.
            units = reinterpret_cast<const char16_t *>(text.constData());
        }
    }
    return text;
}

} // namespace

QString pairedSurrogates(QString text)
{
    return replaced(std::move(text), [](char16_t) { return false; });
}

QString leftWhole(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // With limit 2 and a pair at units 1 and 2 the cut would split the pair, so only unit 0 is
    // kept.
    if (limit > 0 && QChar::isHighSurrogate(text.at(limit - 1).unicode())
        && QChar::isLowSurrogate(text.at(limit).unicode()))
        --limit;
    return text.left(limit);
}

QString xmlCharacters(QString text)
{
    return replaced(std::move(text), xmlControl);
}

QString drawnText(QString text)
{
    const auto c1 = [](QChar c) { return c.unicode() >= 0x80 && c.unicode() <= 0x9F; };
    const qsizetype first = std::find_if(text.cbegin(), text.cend(), c1) - text.cbegin();
    if (first == text.size())
        return text;
    std::replace_if(text.begin() + first, text.end(), c1, QChar::ReplacementCharacter);
    return text;
}

} // namespace platform::text
