#include "addins/ThemeValues.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr std::array<std::pair<QStringView, ThemeValueType>, 9> TypeTexts{{
    {u"CBool", ThemeValueBool},
    {u"Integer", ThemeValueInteger},
    {u"Long", ThemeValueLong},
    {u"String", ThemeValueString},
    {u"Double", ThemeValueDouble},
    {u"Picture", ThemeValuePicture},
    {u"RGBColor", ThemeValueRGBColor},
    {u"StrColor", ThemeValueStrColor},
    {u"LongColor", ThemeValueLongColor},
}};

// A colour component: the part rounded half to even, held to 0..255; nullopt when the part
// is no number or beyond a 16-bit whole number, or negative.
std::optional<int> colourPart(const QString &part)
{
    bool ok = false;
    const double value = part.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    if (rounded < 0 || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return std::min(int(rounded), 255);
}

} // namespace

qint32 ParseParamType(const QString &typeText)
{
    for (const auto &[text, code] : TypeTexts) {
        if (typeText.compare(text, Qt::CaseInsensitive) == 0)
            return code;
    }
    return ThemeValueNone;
}

qint32 ParseRGBColor(const QString &text)
{
    const QStringList parts = text.split(u',');
    qint32 colour = 0;
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> part = colourPart(i < parts.size() ? parts.at(i) : QString());
        if (!part)
            return 0;
        colour |= *part << (8 * i);
    }
    return colour;
}

qint32 ParseStrColor(const QString &text)
{
    bool ok = false;
    const quint64 value = text.mid(2).toULongLong(&ok, 16);
    if (!ok || value > std::numeric_limits<quint32>::max())
        return 0;
    return qint32(quint32(value));
}
