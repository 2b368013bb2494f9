#pragma once

// Amounts of the property accounts in whole cents, so that totals are exact and keep their
// sign, and their texts by the report patterns.

#include <QString>

namespace reports::accounts {

// A database amount (two decimals) in cents, rounded half away from zero.
qint64 toCents(double amount);
// The net/list ratio in ten-thousandths, halves to the even digit; 0 when list is 0.
qint64 ratio4(qint64 net, qint64 list);

// Cents by the pattern ("0.00", ".00", "#0.00").
QString centsText(qint64 cents, QStringView pattern);
// Ten-thousandths with four decimals.
QString ratioText(qint64 tenThousandths);

} // namespace reports::accounts
