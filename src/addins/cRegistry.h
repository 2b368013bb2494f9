#pragma once

// A small object over the registry of this program. It holds a location (root key, key path,
// value name, value type) set through its properties; its operations read, write or delete
// at that location, opening what they need and closing it again before they return.
//
// The registry lives in INI files of our own under the program's title, one file per root
// key, named after the root: "HKEY_CLASSES_ROOT.ini" and so on in the user's configuration
// folder "<title>/" (QSettings, INI format, user scope). In a file, a key is a group whose
// path is the key path with "/" for "\" ("%" and "/" inside a name written "%25" and "%2F");
// the entry "%" marks that the key exists; a value is the entry "=" followed by its name
// (escaped alike; "=" alone is the key's default value) and holds "<type>:<data in hex>",
// the data as stored bytes: texts in code page 936 with their terminating zero, 32-bit
// numbers with the low byte first. Key paths and names compare exactly.

#include <QString>
#include <QVariant>

#include <exception>

inline constexpr qint32 HKEY_CLASSES_ROOT = qint32(0x80000000u);
inline constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001u);
inline constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002u);
inline constexpr qint32 HKEY_USERS = qint32(0x80000003u);

inline constexpr qint32 REG_SZ = 1;
inline constexpr qint32 REG_EXPAND_SZ = 2;
inline constexpr qint32 REG_BINARY = 3;
inline constexpr qint32 REG_DWORD = 4;
inline constexpr qint32 REG_DWORD_BIG_ENDIAN = 5;
inline constexpr qint32 REG_MULTI_SZ = 7;

// What a failing write or deletion raises.
class RegistryError final : public std::exception
{
public:
    static constexpr qint32 OperationFailed = 26001;
    static constexpr qint32 WriteRefused = qint32(0x800469A9u); // 26001 + 1048 above 0x80040000

    RegistryError(qint32 number, const QString &description);

    qint32 number() const noexcept { return m_number; }
    // The program's file name without its extension, followed by ".cRegistry".
    QString source() const { return m_source; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    qint32 m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};

class cRegistry final
{
public:
    qint32 ClassKey() const { return m_classKey; }
    void setClassKey(qint32 rootKey) { m_classKey = rootKey; }
    QString SectionKey() const { return m_sectionKey; }
    void setSectionKey(const QString &keyPath) { m_sectionKey = keyPath; }
    // The empty name is the key's default value.
    QString ValueKey() const { return m_valueKey; }
    void setValueKey(const QString &valueName) { m_valueKey = valueName; }
    qint32 ValueType() const { return m_valueType; }
    void setValueType(qint32 type) { m_valueType = type; }

    // The value ValueKey of SectionKey: a text (types 1, 2 expanded, 7 with its zero
    // characters), a 32-bit integer (types 4 and 5) or the stored bytes followed by one zero
    // byte (any other type); ValueType becomes the stored type. The empty variant, with
    // ValueType unchanged, when the key or value cannot be read; a read never raises.
    QVariant value();
    // Creates the key when it is missing and stores the value as text, of type 2 when it holds
    // a "%" and a further "%" at least two characters after the first one, else of type 1.
    // Raises RegistryError: OperationFailed when ClassKey names no root key, WriteRefused when
    // the key and value cannot be stored. ValueType is not changed.
    void setValue(const QVariant &value);
    // Deletes the key SectionKey, which must exist and have no subkeys; true, or raises
    // RegistryError OperationFailed.
    bool DeleteKey();
    // Deletes the value ValueKey of SectionKey; true, or raises RegistryError OperationFailed.
    bool DeleteValue();

private:
    static quint32 SwapLongBytes(quint32 value);
    static QString ExpandEnvStrings(const QString &text);

    qint32 m_classKey = 0;
    QString m_sectionKey;
    QString m_valueKey;
    qint32 m_valueType = 0;
};

// Test seam: keeps the registry's files in the given folder; the empty path restores the
// user's configuration folder.
void setRegistryFolder(const QString &folder);
