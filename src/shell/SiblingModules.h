#pragma once

// Switching to the family's other client modules, and the web pages of the online menu: the
// online manual signed in as the worker, and the maker's home and update pages. Web pages
// open in the desktop's web browser.

#include "platform/settings/UserSettings.h"

#include <QString>
#include <QStringView>

namespace shell {

// A module of the module-switch menu: its menu key, its module word (the last part of its
// main-window title) and the setting that names its program, a file in the program folder
// unless the setting holds an absolute path.
struct SiblingModule
{
    QStringView key;
    QStringView word;
    QStringView programSetting;
    QStringView defaultProgram;
};

// Section of the module programs in the per-user settings; the key is programSetting.
inline constexpr QStringView ModuleProgramSection = u"Modules";
// The maker's web site, without a trailing "/".
inline const platform::settings::SettingKey SETTING_MAKER_SITE{
    QStringLiteral("Online"), QStringLiteral("MakerSite"), QStringLiteral("http://www.ravlen.com")};

// The module of a menu key ("mnuJumpCF" ...); nullptr for any other key.
const SiblingModule *findSiblingModule(QStringView key);
// The absolute path of the module's program.
QString siblingProgramPath(const SiblingModule &module);

// Brings the module's running main window of this version forward; when none runs, starts
// the module's program for the current worker (ModuleLaunch.h) and does not wait for it. A
// program that cannot be started changes nothing; a message names the program looked for.
enum class ModuleSwitch { Raised, Started, NotStarted };
ModuleSwitch switchToModule(const SiblingModule &module);

// The online manual: system parameter 2 + "/manual/login.php?wkr_id=" + the worker number.
void openOnlineManual();
// The maker's home page and its update page (the site + "/update.php").
void openMakerHomePage();
void openMakerUpdatePage();

} // namespace shell
