#pragma once

// The per-user settings store of the program, in place of the registry: an INI file named
// after the program's title (the application name), with sections and keys.

#include <QString>
#include <QVariant>

namespace platform::settings {

// One setting as the module that owns it declares it once: section, key and the value
// that reading gives while nothing is stored.
struct SettingKey
{
    QString section;
    QString key;
    QVariant defaultValue;
};

QVariant getSetting(const QString &section, const QString &key,
                    const QVariant &defaultValue = QVariant());
void saveSetting(const QString &section, const QString &key, const QVariant &value);

inline QVariant getSetting(const SettingKey &setting)
{
    return getSetting(setting.section, setting.key, setting.defaultValue);
}
inline void saveSetting(const SettingKey &setting, const QVariant &value)
{
    saveSetting(setting.section, setting.key, value);
}

// Points the store at another INI file (tests); the empty path restores the user's file.
void setStoreFile(const QString &path);

} // namespace platform::settings
