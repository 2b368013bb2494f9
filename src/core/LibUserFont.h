#pragma once

// The user's font for text boxes and editor grids, read when the main window loads.

#include "platform/settings/UserSettings.h"

#include <QString>

class QWidget;

inline const platform::settings::SettingKey SETTING_FONT_NAME{
    QStringLiteral("Settings"), QStringLiteral("FontName"), QStringLiteral("宋体")};
inline const platform::settings::SettingKey SETTING_FONT_SIZE{
    QStringLiteral("Settings"), QStringLiteral("FontSize"), 9};
inline const platform::settings::SettingKey SETTING_FONT_BOLD{
    QStringLiteral("Settings"), QStringLiteral("FontBold"), false};

// Empty until the main window has loaded.
inline QString g_strFontName;
inline QString g_strFontSize; // point size
inline bool g_bFontBold = false;

// Reads the three font settings into the globals.
void LIB_LoadUserFont();
// Gives the control the user's font; a name or size not yet loaded leaves that part as it is.
void LIB_SetUserFont(QWidget *control);
