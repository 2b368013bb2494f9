/*
 * Binds five window names to factories for the periodical report windows. Registering creates no
 * window; each call of a factory returns a new one without a parent. The names are the keys under
 * which the windows are registered, so a command must use the same spelling.
 */
#include "reports/periodicals/PeriodicalWindows.h"

#include "reports/periodicals/FrmStatArrival.h"
#include "reports/periodicals/FrmStatLoca.h"
#include "reports/periodicals/FrmStatLocaAll.h"
#include "reports/periodicals/FrmStatOther.h"
#include "reports/periodicals/FrmStatSort.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;
using namespace reports::periodicals;

void registerPeriodicalWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmStatLoca"_s, WindowPlacement::Owned, [] { return new FrmStatLoca; });
    shell::registerWindow(u"frmStatOther"_s, WindowPlacement::Owned, [] { return new FrmStatOther; });
    shell::registerWindow(u"frmStatSort"_s, WindowPlacement::Owned, [] { return new FrmStatSort; });
    shell::registerWindow(u"frmStatLocaAll"_s, WindowPlacement::Owned, [] { return new FrmStatLocaAll; });
    shell::registerWindow(u"frmStatArrival"_s, WindowPlacement::Owned, [] { return new FrmStatArrival; });
}
