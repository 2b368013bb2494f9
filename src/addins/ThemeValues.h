#pragma once

// The value types of a theme's property entries and the two colour notations of theme
// files.

#include <QString>

enum ThemeValueType : qint32 {
    ThemeValueNone = 0,
    ThemeValueBool = 1,
    ThemeValueInteger = 2,
    ThemeValueLong = 3,
    ThemeValueString = 4,
    ThemeValueDouble = 5,
    ThemeValuePicture = 6,
    ThemeValueRGBColor = 7,
    ThemeValueStrColor = 8,
    ThemeValueLongColor = 9,
};

// The code of a type text ("CBool" ... "LongColor", without regard to case); 0 for any other.
qint32 ParseParamType(const QString &typeText);

// "red,green,blue" as a colour number (red in the low byte); a part above 255 counts as 255.
// 0 when a part is missing, empty, no number, negative or beyond a 16-bit whole number.
qint32 ParseRGBColor(const QString &text);

// The text from its third character on ("&HFF8000") read as a hexadecimal colour number; 0
// when that is empty, not hexadecimal or wider than 32 bits.
qint32 ParseStrColor(const QString &text);
