/*
 * Reads and writes single settings through a QSettings object that lives for one call; its
 * destructor writes pending changes to the INI file. The path behind storeFile is the only state
 * kept between calls, so setStoreFile acts on the calls that follow it.
 */
#include "platform/settings/UserSettings.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace platform::settings {

namespace {

QString &storeFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openStore()
{
    if (!storeFile().isEmpty())
        return std::make_unique<QSettings>(storeFile(), QSettings::IniFormat);
    // The name is read at each call, so the application must set it before its first access.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QCoreApplication::applicationName());
}

} // namespace

QVariant getSetting(const QString &section, const QString &key, const QVariant &defaultValue)
{
    const std::unique_ptr<QSettings> store = openStore();
    store->beginGroup(section);
    return store->value(key, defaultValue);
}

void saveSetting(const QString &section, const QString &key, const QVariant &value)
{
    const std::unique_ptr<QSettings> store = openStore();
    store->beginGroup(section);
    store->setValue(key, value);
}

void setStoreFile(const QString &path)
{
    storeFile() = path;
}

} // namespace platform::settings
