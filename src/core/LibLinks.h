#pragma once

// The links to programs and services outside the system: the hand-off file and the start of
// the family's automatic updater, and the visit page of the cloud platform.

#include <QString>

// A setting of these links in the program's per-user settings store (QSettings in INI
// format under the program's title).
struct LinkSetting
{
    const char16_t *section;
    const char16_t *key;
    const char16_t *defaultValue;
};

// The updater program; a relative path counts from the program folder, and the search path
// for programs is never used.
inline constexpr LinkSetting LIB_SettingUpdaterProgram{u"Update", u"UpdaterProgram", u"Tessaly自动升级.exe"};
// The family's system-management module, whose program tells the updater "error=1".
inline constexpr LinkSetting LIB_SettingSysManageModule{u"Update", u"SysManageModule", u"Tessaly系统管理"};
// The cloud platform's base address (scheme and host, no trailing slash).
inline constexpr LinkSetting LIB_SettingCloudBaseAddress{u"Cloud", u"BaseAddress", u"http://127.0.0.1:8080"};
// The 19-character constant that the system and the cloud platform share for the check value.
inline constexpr LinkSetting LIB_SettingCloudClientConstant{u"Cloud", u"ClientConstant", u"RAVLEN_CLOUD_CLIENT"};

// The setting's stored value, or its default.
QString LIB_GetLinkSetting(const LinkSetting &setting);

// Writes "Update/ver.ini" in the configuration folder and starts the updater with the
// program folder as its argument, without waiting. Every failure (a missing "Update" folder,
// a missing updater) ends it silently. Always 0.
qint16 LIB_StartUpdater();

// System parameter 1 without "图书馆", every byte of its UTF-8 form written as "%XX".
QString LIB_CloudLibraryName();
// Seven lower-case hexadecimal digits from the digest of the client constant, the library's
// name without "图书馆" and the server's date "yyyymmdd".
QString LIB_CloudCheckValue();
// Opens the cloud platform's visit page with the desktop's handler for web addresses.
void LIB_OpenCloudPlatform();
