#pragma once

// The property-account lists of a range: the summary register of the batches whose serial
// numbers lie in it, the individual register of the copies whose property numbers do (by
// copy or by title and batch), and the items of the serial range's batches taken in without
// property numbers; each in its own columns, with its totals and heading lines.

#include "reports/accounts/AccountSheet.h"

#include <QString>

#include <optional>

namespace reports::acceptance {

// Each gives nullopt when there is nothing to show: a blank bound (the summary and the
// individual registers), no row, or a failure that has been reported. The bounds are trimmed.

// classTypeCode empty: every ledger class; classText names the choice in the title.
std::optional<accounts::AccountSheet> PrintRangeSummaryRegister(const QString &from, const QString &to,
                                                                const QString &classTypeCode,
                                                                const QString &classText);
// anyDocType false: only copies of the document type.
std::optional<accounts::AccountSheet> PrintRangeIndiByCopy(const QString &from, const QString &to, bool anyDocType,
                                                           const QString &docTypeCode);
std::optional<accounts::AccountSheet> PrintRangeIndiByTitle(const QString &from, const QString &to, bool anyDocType,
                                                            const QString &docTypeCode);
std::optional<accounts::AccountSheet> PrintRangeNonPropertyList(const QString &from, const QString &to);

// The word of a status code of a copy that has left the collection; empty for any other.
QString leftCollectionWord(const QString &statusCode);

} // namespace reports::acceptance
