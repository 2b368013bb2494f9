#pragma once

// Money of the fund statistics, held in cents: amounts read from the database are rounded to
// cents once and summed as whole numbers, so that totals keep their sign and no double's text
// reaches the screen.

#include <QString>

namespace reports::funds {

// The amount the database returned, in cents (halves away from zero).
qint64 toCents(double amount);

// "-12.50", "0.00"; without the leading zero ".50", "-.50", ".00", as "####.00" writes them.
QString centsText(qint64 cents, bool leadingZero = true);

// A quotient of two amounts or counts at two decimals ("0.00"); empty when the divisor is 0.
QString ratioText(double dividend, double divisor);

} // namespace reports::funds
