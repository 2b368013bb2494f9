#pragma once

// The per-user settings that the main window reads once when it loads (section "Settings"),
// and the process-wide values it keeps of them. The main window never writes them.

#include "platform/settings/UserSettings.h"

#include <QString>

// The window's place and size in twips, for when the user restores the maximised window.
inline const platform::settings::SettingKey SETTING_MAIN_LEFT{
    QStringLiteral("Settings"), QStringLiteral("MainLeft"), 1000};
inline const platform::settings::SettingKey SETTING_MAIN_TOP{
    QStringLiteral("Settings"), QStringLiteral("MainTop"), 1000};
inline const platform::settings::SettingKey SETTING_MAIN_WIDTH{
    QStringLiteral("Settings"), QStringLiteral("MainWidth"), 6500};
inline const platform::settings::SettingKey SETTING_MAIN_HEIGHT{
    QStringLiteral("Settings"), QStringLiteral("MainHeight"), 6500};
inline const platform::settings::SettingKey SETTING_STYLE_ID{
    QStringLiteral("Settings"), QStringLiteral("StyleID"), QStringLiteral("DefaultTheme")};
inline const platform::settings::SettingKey SETTING_BM_SUBID_REP{
    QStringLiteral("Settings"), QStringLiteral("BM_SUBID_REP"), 31};

// The identifier of the user's theme.
inline QString g_strStyleID;
// The character code that the book information window shows for the MARC subfield separator.
inline qint16 g_nBmSubIdRep = 0;
