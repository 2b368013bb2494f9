/*
 * Ties each window name to a function that builds the form, all of them placed as MDI children.
 * Registering creates no form.
 */
#include "reports/use/UseWindows.h"

#include "reports/use/frmDistWork.h"
#include "reports/use/frmDocCycle.h"
#include "reports/use/frmDocUseRate.h"
#include "reports/use/frmLendCycle.h"
#include "reports/use/frmLocBor.h"
#include "reports/use/frmLocaStatIII.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerUseWindows()
{
    using shell::WindowPlacement;
    // The function makes a new form at each call and keeps no pointer to it, so the form is in the
    // caller's hands.
    shell::registerWindow(u"frmDocCycle"_s, WindowPlacement::MdiChild, [] { return new frmDocCycle; });
    shell::registerWindow(u"frmLendCycle"_s, WindowPlacement::MdiChild, [] { return new frmLendCycle; });
    shell::registerWindow(u"frmDistWork"_s, WindowPlacement::MdiChild, [] { return new frmDistWork; });
    shell::registerWindow(u"frmLocaStatIII"_s, WindowPlacement::MdiChild, [] { return new frmLocaStatIII; });
    shell::registerWindow(u"frmLocBor"_s, WindowPlacement::MdiChild, [] { return new frmLocBor; });
    shell::registerWindow(u"frmDocUseRate"_s, WindowPlacement::MdiChild, [] { return new frmDocUseRate; });
}
