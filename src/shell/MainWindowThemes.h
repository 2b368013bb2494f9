#pragma once

// The themes of the run, which the main window owns: the collection of this program's
// themes and the theme in use, which the main window applies while it loads and the theme
// manager changes.

#include "addins/cThemesCollection.h"

#include <memory>

inline std::unique_ptr<cThemesCollection> g_oThemes;
// nullptr while no theme is applied
inline std::shared_ptr<cTheme> g_oCurrentTheme;

// Loads the themes of the folder "themes" below the program folder and applies the user's
// theme (g_strStyleID), or the first theme when that one is not installed, to the windows
// loaded now; g_strStyleID then holds the applied theme's ID.
void LoadMainWindowThemes(const QString &programFolder);
void ReleaseMainWindowThemes();
