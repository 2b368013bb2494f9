#include "reports/common/ReportDialogWiring.h"

#include "reports/common/ReportConditions.h"
#include "reports/common/ReportDialogs.h"
#include "templates/frmTmpSetTemplate.h"

namespace reports {

namespace {

// The shared ad-hoc template dialog; after OK the sets of its rows. It keeps no scheme list:
// each range row names its scheme.
std::optional<TemplateSets> adhocTemplateFromDialog()
{
    if (!ShowTmpSetTemplate())
        return std::nullopt;
    TmpTemplateSets sets = TmpTemplateSetsOf(TmpSetTemplateForm().rows());
    TemplateSets adhoc;
    adhoc.classes = std::move(sets.classes);
    adhoc.ranges = std::move(sets.ranges);
    return adhoc;
}

} // namespace

void registerReportDialogs()
{
    setAdhocTemplateSource(adhocTemplateFromDialog);
}

} // namespace reports
