/*
 * Gives the shell one factory for each of the four statistics windows, keyed by the name it is
 * opened under. Registering builds no window: each factory creates a new one, without a parent,
 * when it is called, and hands it to its caller.
 */
#include "reports/suggestions/SuggestionWindows.h"

#include "reports/suggestions/frmBookSuggest.h"
#include "reports/suggestions/frmPublStat.h"
#include "reports/suggestions/frmReadsuggest.h"
#include "reports/suggestions/frmSuggestClsStat.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerSuggestionWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmPublStat"_s, WindowPlacement::MdiChild, [] { return new frmPublStat; });
    // A window whose grade groups cannot be read stays open with what it has.
    shell::registerWindow(u"frmReadsuggest"_s, WindowPlacement::MdiChild, [] {
        auto *window = new frmReadsuggest;
        window->loadLists();
        return window;
    });
    shell::registerWindow(u"frmBookSuggest"_s, WindowPlacement::MdiChild, [] { return new frmBookSuggest; });
    shell::registerWindow(u"frmSuggestClsStat"_s, WindowPlacement::MdiChild, [] { return new frmSuggestClsStat; });
}
