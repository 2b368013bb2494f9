#include "reports/suggestions/SuggestionWindows.h"

#include "reports/suggestions/frmPublStat.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerSuggestionWindows()
{
    shell::registerWindow(u"frmPublStat"_s, shell::WindowPlacement::MdiChild, [] { return new frmPublStat; });
}
