/*
 * Puts three window factories into the shell's registry as MDI children, each under its class
 * name; a factory creates a new window whenever it is called.
 */
#include "reports/cataloguing/CataloguingWindows.h"

#include "reports/cataloguing/IntakeWindow.h"
#include "reports/cataloguing/MarcStatusWindow.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerCataloguingWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmMarcLang"_s, WindowPlacement::MdiChild, [] { return new frmMarcLang; });
    shell::registerWindow(u"frmMarcSum"_s, WindowPlacement::MdiChild, [] { return new frmMarcSum; });
    shell::registerWindow(u"frmMarcInDate"_s, WindowPlacement::MdiChild, [] { return new frmMarcInDate; });
}
