/*
 * Fills the class rows of a template into a grid and makes date pickers.
 */
#include "reports/holdings/HoldingsGrid.h"

#include "platform/grid/SheetGrid.h"
#include "reports/common/ReportConditions.h"

#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace reports::holdings {

void showClassRanges(platform::SheetGrid &grid, const TemplateSets &sets, int lastCol)
{
    // Clears down to the last row, not just the rows written below, so that a shorter template
    // leaves no classes of a longer one behind.
    grid.clearText(platform::SheetRange::block(1, 1, lastCol, grid.maxRows()));
    for (int k = 1; k <= sets.classCount(); ++k) {
        grid.setText(1, k, sets.className(k));
        grid.setText(2, k, sets.classRanges(sets.classCode(k)).replace(u',', u';'));
    }
}

QDateEdit *todayPicker(QWidget *parent)
{
    auto *picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setDisplayFormat(u"yyyy-MM-dd"_s);
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace reports::holdings
