/*
 * Hands the window registry a factory for each of the three fund windows, all placed as MDI
 * children; a window is constructed only when its factory is called.
 */
#include "reports/funds/FundWindows.h"

#include "reports/funds/frmFundStat1.h"
#include "reports/funds/frmFundStat2.h"
#include "reports/funds/frmInvoBatchSch.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerFundWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmFundStat1"_s, WindowPlacement::MdiChild, [] { return new frmFundStat1; });
    shell::registerWindow(u"frmFundStat2"_s, WindowPlacement::MdiChild, [] { return new frmFundStat2; });
    shell::registerWindow(u"frmInvoBatchSch"_s, WindowPlacement::MdiChild, [] { return new frmInvoBatchSch; });
}
