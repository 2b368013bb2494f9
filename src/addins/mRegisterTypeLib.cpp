/*
 * Turns the metadata of an add-in plugin into COM-style registry keys and takes those keys out
 * again. ReadAddinTypeLibrary yields the description, RegisterComLibrary passes it class by class
 * to registerClass or removeClass, and RegisteredAddinLibrary goes the other way, from a class key
 * over the class identifier to the library's path. The helpers work on a cRegistry object handed
 * to them, which carries the current section and value name from one call to the next, so a helper
 * sets what it needs before it reads, writes or deletes. A RegistryError ends the remaining steps,
 * and nothing already done is rolled back.
 */
#include "addins/mRegisterTypeLib.h"

#include "addins/AddinPlugin.h"
#include "addins/cRegistry.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

// The classes of a library carry the category of controls that are safe for scripting.
const QString SafeCategory = QStringLiteral("{40FC6ED5-2438-11CF-A3DB-080036F12502}");

// "major.minor" of the metadata; a part that is missing or no number reads as 0.
void readVersion(const QJsonObject &object, quint16 &major, quint16 &minor)
{
    // "2.1" gives 2 and 1, "3" gives 3 and 0, and "1.2.3" gives 1 and 2, as parts after the second
    // are not looked at.
    const QStringList parts = object.value(u"Version").toString().split(u'.');
    major = quint16(parts.value(0).toUInt());
    minor = quint16(parts.value(1).toUInt());
}

QString progId(const AddinTypeLibrary &library, const AddinTypeClass &coclass)
{
    // Library "Demo" with class "Main" gives "Demo.Main". The same text is the name of the key
    // under which RegisteredAddinLibrary finds the class again.
    return library.name + u'.' + coclass.name;
}

QString typeLibKey(const AddinTypeLibrary &library)
{
    // The version is written in hexadecimal, as COM does for type libraries: 1.10 becomes "1.a".
    // The VERSION key of a class, in contrast, is decimal.
    return QStringLiteral("TypeLib\\") + library.guid + u'\\' + QString::number(library.major, 16)
        + u'.' + QString::number(library.minor, 16);
}

void write(cRegistry &registry, const QString &key, const QString &valueName, const QString &data)
{
    // setValue comes last because it takes no key, name or type and relies on those set before it.
    // An empty valueName addresses the key's unnamed value, which readText reads back.
    registry.setSectionKey(key);
    registry.setValueKey(valueName);
    registry.setValueType(REG_SZ);
    registry.setValue(data);
}

void deleteKey(cRegistry &registry, const QString &key)
{
    registry.setSectionKey(key);
    registry.DeleteKey();
}

void registerClass(cRegistry &registry, const AddinTypeLibrary &library, const AddinTypeClass &coclass)
{
    // Two entries lead to each other: the identifier's key names the program id, and the program
    // id's key names the identifier in its Clsid subkey.
    const QString clsid = QStringLiteral("CLSID\\") + coclass.guid;
    const QString id = progId(library, coclass);
    write(registry, clsid, {}, id);
    write(registry, clsid + QStringLiteral("\\Implemented Categories"), {}, {});
    write(registry, clsid + QStringLiteral("\\Implemented Categories\\") + SafeCategory, {}, {});
    // This path is what RegisteredAddinLibrary returns. It is absolute, so it does not depend on
    // the current folder of the process that reads it.
    write(registry, clsid + QStringLiteral("\\InprocServer32"), {}, library.filePath);
    write(registry, clsid + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
          QStringLiteral("Apartment"));
    write(registry, clsid + QStringLiteral("\\ProgID"), {}, id);
    write(registry, clsid + QStringLiteral("\\Programmable"), {}, {});
    write(registry, clsid + QStringLiteral("\\TypeLib"), {}, library.guid);
    write(registry, clsid + QStringLiteral("\\VERSION"), {},
          QString::number(coclass.major) + u'.' + QString::number(coclass.minor));
    write(registry, id, {}, id);
    write(registry, id + QStringLiteral("\\Clsid"), {}, coclass.guid);
}

void removeClass(cRegistry &registry, const AddinTypeLibrary &library, const AddinTypeClass &coclass)
{
    const QString clsid = QStringLiteral("CLSID\\") + coclass.guid;
    const QString id = progId(library, coclass);
    // Undoes registerClass from the leaves up, so that a key is deleted after the subkeys written
    // under it. A subkey added to registerClass needs its line here, ahead of its parent.
    deleteKey(registry, id + QStringLiteral("\\Clsid"));
    deleteKey(registry, id);
    deleteKey(registry, clsid + QStringLiteral("\\VERSION"));
    deleteKey(registry, clsid + QStringLiteral("\\TypeLib"));
    deleteKey(registry, clsid + QStringLiteral("\\Programmable"));
    deleteKey(registry, clsid + QStringLiteral("\\ProgID"));
    // The named value is deleted by itself before the key that holds it.
    registry.setSectionKey(clsid + QStringLiteral("\\InprocServer32"));
    registry.setValueKey(QStringLiteral("ThreadingModel"));
    registry.DeleteValue();
    deleteKey(registry, clsid + QStringLiteral("\\InprocServer32"));
    deleteKey(registry, clsid + QStringLiteral("\\Implemented Categories\\") + SafeCategory);
    deleteKey(registry, clsid + QStringLiteral("\\Implemented Categories"));
    deleteKey(registry, clsid);
}

QString readText(cRegistry &registry, const QString &key)
{
    registry.setSectionKey(key);
    // Clears a value name left by an earlier call, so that the unnamed value is read.
    registry.setValueKey({});
    return registry.value().toString();
}

} // namespace

std::optional<AddinTypeLibrary> ReadAddinTypeLibrary(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.isFile())
        return std::nullopt;
    const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
    // Plugins of other interfaces carry metadata too; the interface identifier tells them apart.
    if (meta.value(u"IID").toString() != QLatin1StringView(AddinPlugin_iid))
        return std::nullopt;
    // Qt puts the plugin's own JSON under "MetaData", beside the "IID". An absent object reads as
    // an empty one, so a missing "Library" ends at the check for name and identifier below.
    const QJsonObject data = meta.value(u"MetaData").toObject();
    const QJsonObject header = data.value(u"Library").toObject();
    AddinTypeLibrary library;
    library.filePath = file.absoluteFilePath();
    library.name = header.value(u"Name").toString();
    library.guid = header.value(u"Guid").toString();
    if (library.name.isEmpty() || library.guid.isEmpty())
        return std::nullopt;
    readVersion(header, library.major, library.minor);
    // Without a "Classes" array the loop does nothing, and the library is still returned, with an
    // empty list.
    for (const QJsonValue &value : data.value(u"Classes").toArray()) {
        const QJsonObject object = value.toObject();
        AddinTypeClass coclass{object.value(u"Name").toString(), object.value(u"Guid").toString()};
        readVersion(object, coclass.major, coclass.minor);
        library.classes.append(coclass);
    }
    return library;
}

bool RegisterComLibrary(const QString &filePath, bool bRegister)
{
    const std::optional<AddinTypeLibrary> library = ReadAddinTypeLibrary(filePath);
    if (!library)
        return false;
    cRegistry registry;
    registry.setClassKey(HKEY_CLASSES_ROOT);
    try {
        if (bRegister) {
            write(registry, typeLibKey(*library), {}, library->name);
            for (const AddinTypeClass &coclass : library->classes)
                registerClass(registry, *library, coclass);
        } else {
            for (const AddinTypeClass &coclass : library->classes)
                removeClass(registry, *library, coclass);
            // The version's key lies under the identifier's key, so it has to go first.
            deleteKey(registry, typeLibKey(*library));
            // the library's identifier stays while another version of it is registered
            try {
                // The inner handler keeps a failure here from reaching the outer one, which would
                // report the whole removal as failed.
                deleteKey(registry, QStringLiteral("TypeLib\\") + library->guid);
            } catch (const RegistryError &) {
            }
        }
    } catch (const RegistryError &) {
        return false;
    }
    return true;
}

QString RegisteredAddinLibrary(const QString &classKey)
{
    if (classKey.isEmpty())
        return {};
    cRegistry registry;
    registry.setClassKey(HKEY_CLASSES_ROOT);
    // The first step finds the class identifier, the second the file under that identifier.
    const QString clsid = readText(registry, classKey + QStringLiteral("\\Clsid"));
    if (clsid.isEmpty())
        return {};
    return readText(registry, QStringLiteral("CLSID\\") + clsid + QStringLiteral("\\InprocServer32"));
}
