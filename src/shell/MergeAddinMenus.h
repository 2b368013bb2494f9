#pragma once

// The add-ins' items of the main window's menus: merged into the menu bar once when the main
// window opens.

#include "platform/commandbar/CommandBar.h"

class cAddinsCollection;

namespace shell {

// Adds each menu item of the add-ins' extensions below the main menu's path to the bar named
// by the path component after "%MainMenu%": with its id as key (an id that is empty, the key
// of an item already or of a command of the main window is passed over) and its label as caption, after the "insertafter"
// item, else before the "insertbefore" item, else at the end. An item whose "menu" is "true"
// opens a bar named by its id, which later extensions can fill. A reference key that names
// no item of that bar places the item at the end, and the log says so.
void MergeAddinMenus(platform::commandbar::CommandBar &cmdBar, const cAddinsCollection &addins);

} // namespace shell
