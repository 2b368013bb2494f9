/*
 * Gives the shell a name, the MdiChild placement and a factory for each of three windows; a
 * factory makes a new window at every call.
 */
#include "reports/fines/FinesWindows.h"

#include "reports/fines/frmAccountStat.h"
#include "reports/fines/frmExceedFine.h"
#include "reports/fines/frmLostCom.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerFinesWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmLostCom"_s, WindowPlacement::MdiChild, [] { return new frmLostCom; });
    shell::registerWindow(u"frmExceedFine"_s, WindowPlacement::MdiChild, [] { return new frmExceedFine; });
    shell::registerWindow(u"frmAccountStat"_s, WindowPlacement::MdiChild, [] { return new frmAccountStat; });
}
