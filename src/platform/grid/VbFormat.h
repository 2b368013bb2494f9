#pragma once

// Numbers as the system's code shows them: its Format number patterns ("0.00", "##", "#.##",
// ".00", "0.00%", "00000"), the text of a double as CStr writes it, and the number tests
// of its grids. Rounding is half away from zero on the value's decimal form of 15
// significant digits, so 2.345 becomes "2.35" although its binary double lies just below.

#include <QString>

namespace platform {

// Format(value, pattern) for number patterns of '0' and '#' digit placeholders, one '.',
// an optional '%' (the value shown as a percentage) and literal text around them.
QString vbFormatNumber(double value, QStringView pattern);

// The value with exactly `decimals` places, "-" before negatives, no digit grouping.
QString formatFixed(double value, int decimals);

// CStr of a double: up to 15 significant digits, no trailing zeros, "." decimal point.
QString vbStr(double value);
// The same written into `text`, reusing its buffer where it can.
void setVbStr(QString &text, double value);
// The decimal digits of an integer written into `text`, reusing its buffer where it can.
void setDecimal(QString &text, qint64 value);

// A decimal number with optional sign and point and nothing else, blanks around allowed.
bool isNumericText(QStringView text, double *value = nullptr);

// Val: the number at the start of the text (blanks ignored), 0 when there is none.
double vbVal(QStringView text);

} // namespace platform
