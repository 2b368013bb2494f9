#pragma once

// The name of a result row whose code is empty (payments without a worker number, copies
// without a location), so that such a row reads as what it counts.

#include <QString>

namespace reports {

// "（无" + what + "）", e.g. "（无工号）".
QString noCodeRowName(const QString &what);

// The name of a location's row: the location's name, or "（无馆藏地）" for the copies without one.
QString locationRowName(const QString &code);

} // namespace reports
