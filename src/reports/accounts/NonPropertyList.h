#pragma once

// The items of the selected batches taken in without property numbers, by location.

#include "reports/accounts/AccountSelection.h"
#include "reports/accounts/AccountSheet.h"

#include <optional>

namespace reports::accounts {

// nullopt when there is nothing to show (a failure or the empty list has been reported).
std::optional<AccountSheet> PrintNonPropertyList(const AccountSelection &selection);

} // namespace reports::accounts
