/*
 * Ties the window name frmCheckAcct to a factory that makes a new MDI child window.
 */
#include "reports/accounts/AccountWindows.h"

#include "reports/accounts/frmCheckAcct.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerAccountWindows()
{
    shell::registerWindow(u"frmCheckAcct"_s, shell::WindowPlacement::MdiChild, [] { return new frmCheckAcct; });
}
