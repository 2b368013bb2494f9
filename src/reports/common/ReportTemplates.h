#pragma once

// The template list of the template reports and the template sets behind a listed name.

#include "reports/common/ReportConditions.h"

#include <optional>

class QComboBox;

namespace reports {

// Reloads g_arrStatTypeTbl with the system ("S") and user ("U") templates and lists their
// names, then "[自定义]"; with no template the list stays empty. False when the select fails
// (nothing is shown, the list is left as it was).
bool loadTemplateList(QComboBox *list);

// The sets of a listed template: a stored one loaded (a failure is reported by the loader),
// "[自定义]" from the ad-hoc dialog (nullopt after its Cancel).
std::optional<TemplateSets> templateNamed(const QString &name);

} // namespace reports
