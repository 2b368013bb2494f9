/*
 * Turns the user's stored theme identifier into a theme in force: the collection is filled from
 * the program folder, one theme is picked, and its ID is written back before it is loaded and
 * applied. Settings must therefore be read first.
 */
#include "shell/MainWindowThemes.h"

#include "shell/MainWindowSettings.h"

#include <stdexcept>

namespace {

constexpr qint32 ThisProgramsModule = 2; // "dc"

} // namespace

void LoadMainWindowThemes(const QString &programFolder)
{
    g_oThemes = std::make_unique<cThemesCollection>();
    g_oThemes->setModule(ThisProgramsModule);
    g_oThemes->setConfigFile(u"theme.xml"_qs);
    g_oThemes->LoadThemes(programFolder + u"themes"_qs, g_strStyleID);

    const ThemeList &themes = g_oThemes->Themes();
    // Item takes an ID or a position here, and 1 is the first position.
    g_oCurrentTheme = themes.Contains(g_strStyleID) ? themes.Item(g_strStyleID)
        : themes.Count() > 0                        ? themes.Item(1)
                                                    : nullptr;
    if (!g_oCurrentTheme)
        return;
    g_strStyleID = g_oCurrentTheme->ID;
    g_oCurrentTheme->LoadTheme();
    g_oCurrentTheme->ApplyTheme();
}

void ReleaseMainWindowThemes()
{
    g_oCurrentTheme.reset();
    g_oThemes.reset();
}
