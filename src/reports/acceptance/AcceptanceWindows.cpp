/*
 * Ties each acceptance window's name to a factory that creates it and to its placement, so that
 * the shell can open it by name.
 */
#include "reports/acceptance/AcceptanceWindows.h"

#include "reports/acceptance/frmCheckStat1.h"
#include "reports/acceptance/frmCheckStat2.h"
#include "reports/acceptance/frmInTakeDetail.h"
#include "reports/acceptance/frmPrintAcct.h"
#include "shell/frmMain.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerAcceptanceWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmCheckStat1"_s, WindowPlacement::MdiChild, [] { return new frmCheckStat1; });
    shell::registerWindow(u"frmCheckStat2"_s, WindowPlacement::MdiChild, [] { return new frmCheckStat2; });
    // The second callback hands the window the main window's first status panel. Its cast holds
    // only because the factory beside it creates a frmInTakeDetail.
    shell::registerWindow(u"frmInTakeDetail"_s, WindowPlacement::MdiChild, [] { return new frmInTakeDetail; },
                          [](QWidget &window, frmMain &main) {
                              static_cast<frmInTakeDetail &>(window).setStatusPanel(main.statusPanel1());
                          });
    shell::registerWindow(u"frmPrintAcct"_s, WindowPlacement::Owned, [] { return new frmPrintAcct; });
}
