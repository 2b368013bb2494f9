/*
 * Registers frmStatSet as a child window of the MDI area, built on demand.
 */
#include "shell/TemplateWindows.h"

#include "shell/WindowRegistry.h"
#include "templates/frmStatSet.h"

using namespace Qt::StringLiterals;

void registerTemplateWindows()
{
    shell::registerWindow(u"frmStatSet"_s, shell::WindowPlacement::MdiChild, [] { return new frmStatSet; });
}
