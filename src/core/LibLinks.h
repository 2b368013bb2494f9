#pragma once

// The links to programs and services outside the system: the hand-off file and the start of
// the family's automatic updater, and the visit page of the cloud platform.

#include "platform/settings/UserSettings.h"

#include <QString>

class QUrl;

// Settings of these links in the per-user settings store.
// The updater program; a relative path counts from the program folder, and the search path
// for programs is never used.
inline const platform::settings::SettingKey SETTING_UPDATER_PROGRAM{
    QStringLiteral("Update"), QStringLiteral("UpdaterProgram"), QStringLiteral("Tessaly自动升级.exe")};
// The family's system-management module, whose program tells the updater "error=1".
inline const platform::settings::SettingKey SETTING_SYSMANAGE_MODULE{
    QStringLiteral("Update"), QStringLiteral("SysManageModule"), QStringLiteral("Tessaly系统管理")};
// The cloud platform's base address (scheme and host, no trailing slash).
inline const platform::settings::SettingKey SETTING_CLOUD_BASE_ADDRESS{
    QStringLiteral("Cloud"), QStringLiteral("BaseAddress"), QStringLiteral("http://127.0.0.1:8080")};
// The 19-character constant that the system and the cloud platform share for the check value.
inline const platform::settings::SettingKey SETTING_CLOUD_CLIENT_CONSTANT{
    QStringLiteral("Cloud"), QStringLiteral("ClientConstant"), QStringLiteral("RAVLEN_CLOUD_CLIENT")};

// Writes "Update/ver.ini" in the configuration folder and starts the updater with the
// program folder as its argument, without waiting. Every failure (a missing "Update" folder,
// a missing updater) ends it silently. Always 0.
qint16 LIB_StartUpdater();

// System parameter 1 without "图书馆", every byte of its UTF-8 form written as "%XX".
QString LIB_CloudLibraryName();
// Seven lower-case hexadecimal digits from the digest of the client constant, the library's
// name without "图书馆" and the server's date "yyyymmdd".
QString LIB_CloudCheckValue();
// Opens the web page with the desktop's handler for web addresses; where there is none (no
// web browser found), tells the user the address to open.
void LIB_OpenWebPage(const QUrl &url);
// Opens the cloud platform's visit page so.
void LIB_OpenCloudPlatform();
