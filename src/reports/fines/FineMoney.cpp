/*
 * Converts stored amounts to whole cents and cents to text with two decimals.
 */
#include "reports/fines/FineMoney.h"

#include <cmath>

namespace reports::fines {

Cents toCents(double amount)
{
    // Rounds instead of cutting: 0.29 * 100.0 falls just below 29 and still gives 29.
    return Cents(std::llround(amount * 100.0));
}

QString moneyText(Cents cents)
{
    const Cents whole = (cents < 0 ? -cents : cents) / 100;
    const int rest = int((cents < 0 ? -cents : cents) % 100);
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + u'.'
           + QString::number(rest).rightJustified(2, u'0');
}

} // namespace reports::fines
