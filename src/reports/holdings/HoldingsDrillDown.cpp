/*
 * Keeps one registered opener and passes requests to it; a later registration replaces the earlier
 * one.
 */
#include "reports/holdings/HoldingsDrillDown.h"

namespace reports::holdings {

namespace {

DrillDownOpener &opener()
{
    // Created on first use, so registering works even during static initialisation of another
    // source file.
    static DrillDownOpener registered;
    return registered;
}

} // namespace

QStringList DrillDownRequest::entryNames() const
{
    QStringList names;
    for (const DrillEntry &entry : entries)
        names << entry.name;
    return names;
}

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
