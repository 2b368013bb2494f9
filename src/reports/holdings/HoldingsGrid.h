#pragma once

// Pieces the holdings windows share: the class rows of a template and a date picker.

class QDateEdit;
class QWidget;

namespace platform {
class SheetGrid;
}

namespace reports {
struct TemplateSets;
}

namespace reports::holdings {

// Empties columns 1 to lastCol below the headings and lists class k in row k: its name in
// column 1, its call-number ranges joined by ";" in column 2.
void showClassRanges(platform::SheetGrid &grid, const TemplateSets &sets, int lastCol);

// A date picker on today's date, written yyyy-mm-dd.
QDateEdit *todayPicker(QWidget *parent);

} // namespace reports::holdings
