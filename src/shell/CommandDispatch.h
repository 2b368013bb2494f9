#pragma once

// The commands of the main window's menu bar, found by the key of the chosen item (compared
// exactly). A key that the main window does not know goes to the add-in dispatcher.

#include <QString>

#include <functional>

class frmMain;

namespace shell {

// The extension path and item kind under which the add-ins' menu items are found.
inline constexpr QStringView MainMenuExtensionPath = u"%frmMain%\\%MainMenu%";
inline constexpr QStringView MenuItemKind = u"MenuItem";
// The same for the add-ins' commands on the toolbar.
inline constexpr QStringView ToolbarExtensionPath = u"%frmMain%\\%Toolbar%\\Standard";
inline constexpr QStringView CommandItemKind = u"CommandItem";

// Runs the commands of the add-in items with this extension path, item kind and id.
using ExtensionItemExecutor =
    std::function<void(const QString &path, const QString &kind, const QString &id)>;
// Set by the add-ins once they are loaded; without one, unknown keys do nothing.
void setExtensionItemExecutor(ExtensionItemExecutor executor);

// True when the key is one of the main window's own menu commands.
bool isMenuCommandKey(const QString &key);

// Runs the command of a menu-bar key, as choosing the item does.
void dispatchMenuCommand(frmMain &main, const QString &key);
// Runs the command of a toolbar key, as clicking the button does: the six buttons of the
// toolbar run the commands of their menu items; any other key goes to the add-ins.
void dispatchToolbarCommand(frmMain &main, const QString &key);

} // namespace shell
