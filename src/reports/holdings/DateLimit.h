#pragma once

// A run's limit to a range of days, both included.

#include <QString>

namespace reports::holdings {

struct DateLimit
{
    bool limitDates = true; // the tick box "限定…"
    QString dateFrom;       // yyyy-mm-dd
    QString dateTo;
};

} // namespace reports::holdings
