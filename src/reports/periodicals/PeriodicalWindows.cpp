#include "reports/periodicals/PeriodicalWindows.h"

#include "reports/periodicals/FrmStatLoca.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;
using namespace reports::periodicals;

void registerPeriodicalWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmStatLoca"_s, WindowPlacement::Owned, [] { return new FrmStatLoca; });
}
