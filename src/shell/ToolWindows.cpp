/*
 * Registers three windows owned by the main window, each with a factory that builds it and a
 * preparer that fills it; nothing is built until the window is opened.
 */
#include "shell/ToolWindows.h"

#include "shell/WindowRegistry.h"
#include "shell/frmAddinManager.h"
#include "shell/frmNewsManager.h"
#include "shell/frmThemeManager.h"

using namespace Qt::StringLiterals;

void registerToolWindows()
{
    // The cast holds because the preparer gets the window that the factory beside it has made.
    shell::registerWindow(
        u"frmThemeManager"_s, shell::WindowPlacement::Owned, [] { return new frmThemeManager; },
        [](QWidget &window, frmMain &) { static_cast<frmThemeManager &>(window).LoadThemeTree(); });
    shell::registerWindow(
        u"frmAddinManager"_s, shell::WindowPlacement::Owned, [] { return new frmAddinManager; },
        [](QWidget &window, frmMain &) { static_cast<frmAddinManager &>(window).LoadAddinTree(); });
    // the news list is read when the window opens, not at a later showing
    shell::registerWindow(
        u"frmNewsManager"_s, shell::WindowPlacement::Owned, [] { return new frmNewsManager; },
        [](QWidget &window, frmMain &) { static_cast<frmNewsManager &>(window).LoadNewsSettings(); });
}
