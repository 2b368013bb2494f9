#pragma once

// Registers the windows of the main window's tool menu: the theme manager under
// "frmThemeManager", its theme tree loaded again before every showing.
void registerToolWindows();
