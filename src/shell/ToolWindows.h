#pragma once

// Registers the windows of the main window's tool menu: the theme manager under
// "frmThemeManager" and the add-in manager under "frmAddinManager", each with its tree
// loaded again before every showing, and the news centre under "frmNewsManager".
void registerToolWindows();
