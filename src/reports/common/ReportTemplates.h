#pragma once

// The template list of the template reports and the template sets behind a listed name.

#include "reports/common/ReportConditions.h"

#include <optional>

class QComboBox;

namespace platform {
class SheetGrid;
}

namespace reports {

// Reloads g_arrStatTypeTbl with the system ("S") and user ("U") templates and lists their
// names, then "[自定义]"; with no template the list stays empty. False when the select fails
// (nothing is shown, the list is left as it was).
bool loadTemplateList(QComboBox *list);

// The sets of a listed template: a stored one loaded (a failure is reported by the loader),
// "[自定义]" from the ad-hoc dialog (nullopt after its Cancel).
std::optional<TemplateSets> templateNamed(const QString &name);

// The list's entry `index` made current and its template's sets taken into sets; false, with
// sets as they were, when there are none (the classes shown keep their template).
bool takeTemplate(QComboBox &list, int index, TemplateSets &sets);

// Rows 1 to the class count of the grid: each class's name in column 1, its ranges joined by
// ";" in column 2.
void showTemplateClasses(platform::SheetGrid &grid, const TemplateSets &sets);

} // namespace reports
