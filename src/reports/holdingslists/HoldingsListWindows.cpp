/*
 * Enters two window names in the shell's registry, each with a factory that makes a new MDI child
 * window when it is called.
 */
#include "reports/holdingslists/HoldingsListWindows.h"

#include "reports/holdingslists/frmMarcData.h"
#include "reports/holdingslists/frmMarcDataOld.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerHoldingsListWindows()
{
    shell::registerWindow(u"frmMarcData"_s, shell::WindowPlacement::MdiChild, [] { return new frmMarcData; });
    shell::registerWindow(u"frmMarcDataOld"_s, shell::WindowPlacement::MdiChild, [] { return new frmMarcDataOld; });
}
