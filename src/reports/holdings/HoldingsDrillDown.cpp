#include "reports/holdings/HoldingsDrillDown.h"

namespace reports::holdings {

namespace {

DrillDownOpener &opener()
{
    static DrillDownOpener registered;
    return registered;
}

} // namespace

void setDrillDownOpener(DrillDownOpener drillDown)
{
    opener() = std::move(drillDown);
}

void openDrillDown(const DrillDownRequest &request)
{
    g_lDrillRow = request.row;
    if (opener())
        opener()(request);
}

} // namespace reports::holdings
