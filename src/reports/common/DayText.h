#pragma once

// The day a date picker shows, as the statements and the print headings write it.

#include <QString>

class QDateEdit;

namespace reports {

// yyyy-mm-dd
QString dayText(const QDateEdit &picker);

} // namespace reports
