/*
 * Converts database amounts to whole cents and writes cents and ratios as text.
 */
#include "reports/funds/FundMoney.h"

#include "platform/grid/VbFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports::funds {

qint64 toCents(double amount)
{
    return std::llround(amount * 100);
}

QString centsText(qint64 cents, bool leadingZero)
{
    // The sign is split off first, so -50 cents gives whole 0 and part 50 and reads -0.50, or -.50
    // without the leading zero.
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    const qint64 part = (cents < 0 ? -cents : cents) % 100;
    const QString integer = whole == 0 && !leadingZero ? QString() : QString::number(whole);
    return (cents < 0 ? u"-"_s : QString()) + integer + u'.' + u"%1"_s.arg(part, 2, 10, QLatin1Char('0'));
}

QString ratioText(double dividend, double divisor)
{
    return divisor == 0 ? QString() : platform::vbFormatNumber(dividend / divisor, u"0.00");
}

} // namespace reports::funds
