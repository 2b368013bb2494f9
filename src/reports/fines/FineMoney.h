#pragma once

// Money of the desk lists in whole cents: read from the database once, summed as integers and
// shown with two decimals, so that a total is exactly the sum of the amounts shown.

#include <QString>
#include <QtGlobal>

namespace reports::fines {

using Cents = qint64;

// A stored amount (a money column read as a number) in cents.
Cents toCents(double amount);
// "1234.50", "-0.05", "0.00"
QString moneyText(Cents cents);

} // namespace reports::fines
