/*
 * Hands the shell one factory for each order statistics window, keyed by the window's class name
 * and placed as an MDI child.
 */
#include "reports/orders/OrderWindows.h"

#include "reports/orders/frmOrderStat1.h"
#include "reports/orders/frmOrderStat2.h"
#include "reports/orders/frmOrderStat3.h"
#include "reports/orders/frmOrderStat4.h"
#include "reports/orders/frmOrderStat5.h"
#include "reports/orders/frmOrdArriStat.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerOrderWindows()
{
    using shell::WindowPlacement;
    // The lambda captures nothing, so it can be called at any later time, and each call gives a
    // new window without a parent. The name must stay the one the opening command uses.
    shell::registerWindow(u"frmOrderStat1"_s, WindowPlacement::MdiChild, [] { return new frmOrderStat1; });
    shell::registerWindow(u"frmOrderStat4"_s, WindowPlacement::MdiChild, [] { return new frmOrderStat4; });
    shell::registerWindow(u"frmOrderStat2"_s, WindowPlacement::MdiChild, [] { return new frmOrderStat2; });
    shell::registerWindow(u"frmOrderStat3"_s, WindowPlacement::MdiChild, [] { return new frmOrderStat3; });
    shell::registerWindow(u"frmOrderStat5"_s, WindowPlacement::MdiChild, [] { return new frmOrderStat5; });
    shell::registerWindow(u"frmOrdArriStat"_s, WindowPlacement::MdiChild, [] { return new frmOrdArriStat; });
}
