#pragma once

// Registration of an add-in library: the class keys and class identifiers of its classes,
// read from the plugin's metadata, written to and removed from the program's registry
// (cRegistry) under HKEY_CLASSES_ROOT.

#include <QList>
#include <QString>

#include <optional>

struct AddinTypeClass
{
    QString name;
    QString guid;
    quint16 major = 0;
    quint16 minor = 0;
};

struct AddinTypeLibrary
{
    QString filePath;
    QString name;
    QString guid;
    quint16 major = 0;
    quint16 minor = 0;
    QList<AddinTypeClass> classes;
};

// The description of the add-in library at the path, from its metadata; the plugin is not
// run. Nothing for a file that is no plugin of the add-in interface or whose metadata lacks
// the library's name or identifier.
std::optional<AddinTypeLibrary> ReadAddinTypeLibrary(const QString &filePath);

// Registers (bRegister) or removes the library's classes. True when every step was done;
// false when the file holds no add-in library or a step failed, with the steps before it
// left as they are.
bool RegisterComLibrary(const QString &filePath, bool bRegister);

// The registered file of a class key: the library path under its class identifier, or the
// empty text when the key is not registered.
QString RegisteredAddinLibrary(const QString &classKey);
