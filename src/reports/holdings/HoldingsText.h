#pragma once

// The texts of a run's holdings settings in the print headings and the detail lists.

#include "reports/holdings/HoldingsCond.h"

namespace reports::holdings {

// The accession dates of the run joined by separator, "不限" when the run did not limit them.
QString periodText(const HoldingsSettings &run, const QString &separator = QStringLiteral("到"));

// "(在馆书目)" (withInLibrary only) and "(新入藏图书)" or "(回溯建库)" as the run counted.
QString intakeSuffix(const HoldingsSettings &run, bool withInLibrary);

} // namespace reports::holdings
