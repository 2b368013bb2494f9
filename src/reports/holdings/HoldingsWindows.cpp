/*
 * Ties the name of each holdings window to a factory that creates it without a parent, placed as
 * an MDI child.
 */
#include "reports/holdings/HoldingsWindows.h"

#include "reports/holdings/FrmBookStat.h"
#include "reports/holdings/frmAllLocaStat.h"
#include "reports/holdings/frmBeLonings.h"
#include "reports/holdings/frmGotoStat.h"
#include "reports/holdings/frmLocaStat.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerHoldingsWindows()
{
    using shell::WindowPlacement;
    // Passing a lambda instead of a window leaves construction, and the list loading done in
    // constructors such as frmAllLocaStat's, to the factory's caller.
    shell::registerWindow(u"frmLocaStat"_s, WindowPlacement::MdiChild, [] { return new frmLocaStat; });
    shell::registerWindow(u"frmAllLocaStat"_s, WindowPlacement::MdiChild, [] { return new frmAllLocaStat; });
    shell::registerWindow(u"FrmBookStat"_s, WindowPlacement::MdiChild, [] { return new FrmBookStat; });
    shell::registerWindow(u"frmBeLonings"_s, WindowPlacement::MdiChild, [] { return new frmBeLonings; });
    shell::registerWindow(u"frmGotoStat"_s, WindowPlacement::MdiChild, [] { return new frmGotoStat; });
}
