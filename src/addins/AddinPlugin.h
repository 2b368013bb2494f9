#pragma once

// What an add-in library is: a Qt plugin of this interface. Its JSON metadata names the
// library and its classes, in place of a type library, and is read without loading the
// plugin:
//
//   { "Library": { "Name": "Proj", "Guid": "{8-4-4-4-12}", "Version": "1.0" },
//     "Classes": [ { "Name": "Main", "Guid": "{8-4-4-4-12}", "Version": "1.0" } ] }
//
// A class is created by its class key, the library's name + "." + the class's name. The
// add-in's commands call the invokable methods that the object's own class declares, by name,
// each parameter a QVariant; what the class inherits (deleteLater, ...) is no command.

#include <QObject>
#include <QString>
#include <QtPlugin>

class AddinPlugin
{
public:
    virtual ~AddinPlugin() = default;
    // A new object of the class, owned by the caller; nullptr for a key the library lacks.
    virtual QObject *createObject(const QString &classKey) = 0;
};

#define AddinPlugin_iid "org.ravlen.ravstat.AddinPlugin/1"
Q_DECLARE_INTERFACE(AddinPlugin, AddinPlugin_iid)
