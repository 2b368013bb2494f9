#pragma once

// The individual property registers: one row per copy, or one row per title and batch with
// the title's property numbers written as runs, each closed by its totals.

#include "reports/accounts/AccountSelection.h"
#include "reports/accounts/AccountSheet.h"

#include <optional>

namespace reports::accounts {

// Copies of the selection in property-number order; nullopt when there is nothing to show
// (a failure or the empty list has been reported). A range without both bounds shows
// nothing and says nothing.
std::optional<AccountSheet> PrintIndiRegisterByCopy(const AccountSelection &selection);
std::optional<AccountSheet> PrintIndiRegisterByTitle(const AccountSelection &selection);

// The property numbers of one title in one batch, sorted: the number alone, "first - last"
// when they run on without a gap at one prefix and width, else their runs folded.
QString titleNumbersText(const QStringList &numbers, qsizetype first, qsizetype count);

} // namespace reports::accounts
