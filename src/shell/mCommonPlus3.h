#pragma once

// Shared procedures of the main window's commands.

#include "platform/settings/UserSettings.h"

#include <QString>

class QWidget;

// The upgrade program; while nothing is stored, the file "ravupgrade" in the program folder.
inline const platform::settings::SettingKey SETTING_UPGRADE_PROGRAM{
    QStringLiteral("Settings"), QStringLiteral("UpdateExcute"), QString()};
inline constexpr QStringView DefaultUpgradeProgram = u"ravupgrade";

// Starts the upgrade program for the current worker and the module (code "tj") and waits
// until it has ended; the password goes as ModuleLaunch.h says. A missing program may first be
// chosen by the user, and that choice is kept.
void RunUpgrader(const QString &moduleCode, QWidget *owner);
