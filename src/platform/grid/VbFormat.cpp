#include "platform/grid/VbFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace platform {

namespace {

// The sign survives rounding to zero, so callers test isZero() before writing "-"; otherwise
// -0.004 at two decimals would read "-0.00".
struct Rounded
{
    bool negative = false;
    std::string intDigits = "0"; // no leading zeros, "0" for none
    std::string fracDigits;      // exactly the number of decimals asked for
    bool isZero() const
    {
        return intDigits == "0" && fracDigits.find_first_not_of('0') == std::string::npos;
    }
};

// Rounds |value| × 10^decimals half away from zero on its 15-digit decimal form.
Rounded roundHalfAway(double value, int decimals)
{
    Rounded r;
    // Zero, infinities and NaN leave with these zeros as their fraction. decimals must not be
    // negative, as the cast would make it huge.
    r.fracDigits.assign(std::size_t(decimals), '0');
    if (!std::isfinite(value) || value == 0.0)
        return r;
    r.negative = value < 0;

    // d.dddddddddddddde±xx, as printf's "%.14e" writes it
    char buf[40];
    // Precision 14 gives one digit before the point and 14 after it. to_chars writes no
    // terminator, so one byte is held back for the one atoi needs.
    const std::to_chars_result written =
        std::to_chars(std::begin(buf), std::end(buf) - 1, std::fabs(value), std::chars_format::scientific, 14);
    *written.ptr = '\0';
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);

    // digits × 10^shift is the scaled value
    const int shift = exponent - 14 + decimals;
    std::string n;
    if (shift >= 0) {
        n = digits + std::string(std::size_t(shift), '0');
    } else {
        // The last cut digits fall away and the first of them decides the rounding. For 2.345 at
        // two decimals shift is -12, so "234" stays, the next digit 5 raises it to "235", and the
        // result splits into "2" and "35".
        const int cut = -shift;
        // With cut at 15 no digit stays but the first one can still round up: 0.005 at two
        // decimals becomes 0.01. Beyond that the value is below a tenth of the last place and
        // gives zero.
        if (cut > 15)
            return r;
        n = digits.substr(0, std::size_t(15 - cut));
        if (digits[std::size_t(15 - cut)] >= '5') {
            int i = int(n.size()) - 1;
            for (; i >= 0 && n[std::size_t(i)] == '9'; --i)
                n[std::size_t(i)] = '0';
            // The carry ran through nothing but nines, or n was empty: 9.99 at one decimal goes
            // from "99" to "00" to "100", which is 10.0.
            if (i < 0)
                n.insert(n.begin(), '1');
            else
                ++n[std::size_t(i)];
        }
    }
    const auto firstNonZero = n.find_first_not_of('0');
    n = firstNonZero == std::string::npos ? std::string("0") : n.substr(firstNonZero);
    // Zeros in front leave at least one integer digit for the split below: "5" at two decimals
    // becomes "005", then "0" and "05".
    if (int(n.size()) <= decimals)
        n.insert(0, std::size_t(decimals + 1 - int(n.size())), '0');
    r.intDigits = n.substr(0, n.size() - std::size_t(decimals));
    r.fracDigits = n.substr(n.size() - std::size_t(decimals));
    return r;
}

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

} // namespace

QString vbFormatNumber(double value, QStringView pattern)
{
    // The number part runs from the first placeholder or point to the last. Other characters
    // inside it are skipped and not written, so "#,##0" shows 1234 as "1234".
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (isPlaceholder(pattern[i]) || pattern[i] == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return pattern.toString();

    const QStringView prefix = pattern.left(first);
    const QStringView suffix = pattern.mid(last + 1);
    const QStringView number = pattern.mid(first, last - first + 1);
    // Scaled before rounding, so the decimals of the pattern apply to the percentage: 0.125 with
    // "0.0%" gives "12.5%".
    if (prefix.contains(u'%') || suffix.contains(u'%'))
        value *= 100.0;

    const qsizetype point = number.indexOf(u'.');
    const QStringView intSpec = point < 0 ? number : number.left(point);
    const QStringView fracSpec = point < 0 ? QStringView() : number.mid(point + 1);

    int intPlaces = 0;
    int minInt = 0;
    for (const QChar c : intSpec) {
        if (!isPlaceholder(c))
            continue;
        ++intPlaces;
        // A '#' after a '0' also counts: "#0##" has a minimum of three places and shows 7 as
        // "007".
        if (c == u'0' && minInt == 0)
            minInt = 1; // from the first '0' on every place is shown
        else if (minInt > 0)
            ++minInt;
    }
    int decimals = 0;
    int minDecimals = 0;
    for (const QChar c : fracSpec) {
        if (!isPlaceholder(c))
            continue;
        ++decimals;
        if (c == u'0')
            minDecimals = decimals;
    }

    const Rounded r = roundHalfAway(value, decimals);
    // A zero integer part is dropped and comes back only through the padding: 0.5 is ".5" with
    // "#.##" but "0.50" with "0.00".
    std::string intPart = r.intDigits == "0" ? std::string() : r.intDigits;
    if (int(intPart.size()) < minInt)
        intPart.insert(0, std::size_t(minInt - int(intPart.size())), '0');
    std::string frac = r.fracDigits;
    // Zeros are trimmed back only to the last '0' of the pattern: with "0.0#", 1.50 shows as "1.5"
    // and 2 as "2.0".
    while (int(frac.size()) > minDecimals && frac.back() == '0')
        frac.pop_back();

    QString out;
    out.reserve(prefix.size() + qsizetype(intPart.size() + frac.size()) + 2 + suffix.size());
    out += prefix;
    if (r.negative && !r.isZero())
        out += u'-';
    out += QLatin1StringView(intPart.data(), qsizetype(intPart.size()));
    // The point depends on the pattern alone, so 3 with "0.##" gives "3.".
    if (point >= 0) {
        out += u'.';
        out += QLatin1StringView(frac.data(), qsizetype(frac.size()));
    }
    out += suffix;
    return out;
}

QString formatFixed(double value, int decimals)
{
    const Rounded r = roundHalfAway(value, qMax(0, decimals));
    QString out;
    if (r.negative && !r.isZero())
        out += u'-';
    out += QString::fromLatin1(r.intDigits.data(), qsizetype(r.intDigits.size()));
    if (decimals > 0)
        out += u'.' + QString::fromLatin1(r.fracDigits.data(), qsizetype(r.fracDigits.size()));
    return out;
}

QString vbStr(double value)
{
    QString text;
    setVbStr(text, value);
    return text;
}

void setVbStr(QString &text, double value)
{
    // This test comes first because converting an infinity or NaN to qint64 is undefined; it also
    // turns negative zero into "0".
    if (value == 0.0 || !std::isfinite(value))
        setDecimal(text, 0);
    else if (std::abs(value) < 1e15 && value == std::trunc(value)) // 15 digits at most: no exponent
        setDecimal(text, qint64(value));
    else
        text = QString::number(value, 'g', 15).toUpper();
}

void setDecimal(QString &text, qint64 value)
{
    // The longest qint64 takes 20 characters with its minus, so to_chars cannot run out of room.
    char digits[24];
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), value);
    const auto size = qsizetype(end.ptr - digits);
    text.resize(size);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = QLatin1Char(digits[i]);
}

bool isNumericText(QStringView text, double *value)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128)
            ++digits;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    // A sign or point alone is no number, while "5." and ".5" are. value is written only on
    // success.
    if (digits == 0)
        return false;
    if (value)
        *value = t.toDouble();
    return true;
}

double vbVal(QStringView text)
{
    QString packed;
    packed.reserve(text.size());
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            packed += c;

    // digitsEnd stays just behind the last digit, so a trailing point or sign is not parsed:
    // "12.x" reads as 12.
    qsizetype end = 0;
    if (end < packed.size() && (packed[end] == u'+' || packed[end] == u'-'))
        ++end;
    bool point = false;
    qsizetype digitsEnd = 0;
    for (; end < packed.size(); ++end) {
        const QChar c = packed[end];
        if (c >= u'0' && c <= u'9')
            digitsEnd = end + 1;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    if (digitsEnd == 0)
        return 0.0;
    // an exponent counts when digits follow it ("1E3" is 1000)
    if (digitsEnd < packed.size() && QStringLiteral("eEdD").contains(packed[digitsEnd])) {
        qsizetype e = digitsEnd + 1;
        if (e < packed.size() && (packed[e] == u'+' || packed[e] == u'-'))
            ++e;
        qsizetype expEnd = e;
        while (expEnd < packed.size() && packed[expEnd] >= u'0' && packed[expEnd] <= u'9')
            ++expEnd;
        if (expEnd > e) {
            QString number = packed.left(expEnd);
            number[digitsEnd] = u'e';
            return number.toDouble();
        }
    }
    return QStringView(packed).left(digitsEnd).toDouble();
}

} // namespace platform
