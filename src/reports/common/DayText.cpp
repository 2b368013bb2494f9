/*
 * Formats the picker's date as fixed year-month-day text, independent of its display format.
 */
#include "reports/common/DayText.h"

#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace reports {

QString dayText(const QDateEdit &picker)
{
    return picker.date().toString(u"yyyy-MM-dd"_s);
}

} // namespace reports
