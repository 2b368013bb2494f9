#include "addins/cRegistry.h"

#include "platform/text/CodePage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QtEndian>

#include <memory>

using platform::text::fromGbk;
using platform::text::toGbk;

namespace {

constexpr QStringView KeyMark = u"%";
constexpr QChar ValuePrefix = u'=';

QString &registryFolder()
{
    static QString folder;
    return folder;
}

QString rootName(qint32 rootKey)
{
    switch (rootKey) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    default:
        return {};
    }
}

// The file of a root key; nothing for a handle that names no root.
std::unique_ptr<QSettings> openRoot(qint32 rootKey)
{
    const QString name = rootName(rootKey);
    if (name.isEmpty())
        return nullptr;
    if (!registryFolder().isEmpty())
        return std::make_unique<QSettings>(registryFolder() + u'/' + name + QStringLiteral(".ini"),
                                           QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QCoreApplication::applicationName(), name);
}

// QSettings would take "/" and "\" inside a name for group separators.
QString escapeName(QString name)
{
    name.replace(u'%', QStringLiteral("%25"));
    name.replace(u'/', QStringLiteral("%2F"));
    name.replace(u'\\', QStringLiteral("%5C"));
    return name;
}

QStringList keyParts(const QString &keyPath)
{
    QStringList parts;
    for (const QString &part : keyPath.split(u'\\', Qt::SkipEmptyParts))
        parts << escapeName(part);
    return parts;
}

QString entry(const QString &group, QStringView name)
{
    return group.isEmpty() ? name.toString() : group + u'/' + name;
}

QString valueEntry(const QString &group, const QString &valueName)
{
    return entry(group, QString(ValuePrefix + escapeName(valueName)));
}

// The root itself always exists.
bool keyExists(const QSettings &settings, const QString &group)
{
    return group.isEmpty() || settings.contains(entry(group, KeyMark));
}

struct StoredValue
{
    qint32 type = 0;
    QByteArray data;
};

bool parseStored(const QString &stored, StoredValue &out)
{
    const qsizetype colon = stored.indexOf(u':');
    bool ok = false;
    out.type = colon > 0 ? stored.left(colon).toInt(&ok) : 0;
    out.data = QByteArray::fromHex(stored.mid(colon + 1).toLatin1());
    return ok;
}

QString storedForm(qint32 type, const QByteArray &data)
{
    return QString::number(type) + u':' + QString::fromLatin1(data.toHex());
}

// The stored bytes without the terminating zero.
QString storedText(const QByteArray &data)
{
    return data.isEmpty() ? QString() : fromGbk(QByteArrayView(data).chopped(1));
}

quint32 storedLong(QByteArray data)
{
    data.resize(4, '\0');
    return qFromLittleEndian<quint32>(data.constData());
}

bool isExpandable(const QString &text)
{
    const qsizetype first = text.indexOf(u'%');
    return first >= 0 && text.indexOf(u'%', first + 2) >= 0;
}

} // namespace

RegistryError::RegistryError(qint32 number, const QString &description)
    : m_number(number)
    , m_source(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
               + QStringLiteral(".cRegistry"))
    , m_description(description)
    , m_what(description.toUtf8())
{
}

QVariant cRegistry::value()
{
    const std::unique_ptr<QSettings> settings = openRoot(m_classKey);
    if (!settings)
        return {};
    const QString group = keyParts(m_sectionKey).join(u'/');
    const QString name = valueEntry(group, m_valueKey);
    StoredValue stored;
    if (!keyExists(*settings, group) || !settings->contains(name)
        || !parseStored(settings->value(name).toString(), stored))
        return {};
    m_valueType = stored.type;
    switch (stored.type) {
    case REG_SZ:
    case REG_MULTI_SZ:
        return storedText(stored.data);
    case REG_EXPAND_SZ:
        return ExpandEnvStrings(storedText(stored.data));
    case REG_DWORD:
        return qint32(storedLong(stored.data));
    case REG_DWORD_BIG_ENDIAN:
        return qint32(SwapLongBytes(storedLong(stored.data)));
    default:
        return QByteArray(stored.data + '\0');
    }
}

void cRegistry::setValue(const QVariant &value)
{
    const QString text = value.toString();
    const QString failure = QStringLiteral("Failed to set registry value Key: '") + QString::number(m_classKey)
        + QStringLiteral("',Section: '") + m_sectionKey + QStringLiteral("',Key: '") + m_valueKey
        + QStringLiteral("' to value: '") + text + u'\'';
    const std::unique_ptr<QSettings> settings = openRoot(m_classKey);
    if (!settings)
        throw RegistryError(RegistryError::OperationFailed, failure);
    QString group;
    for (const QString &part : keyParts(m_sectionKey)) {
        group = entry(group, part);
        if (!settings->contains(entry(group, KeyMark)))
            settings->setValue(entry(group, KeyMark), QString());
    }
    const qint32 type = isExpandable(text) ? REG_EXPAND_SZ : REG_SZ;
    settings->setValue(valueEntry(group, m_valueKey), storedForm(type, toGbk(text) + '\0'));
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw RegistryError(RegistryError::WriteRefused, failure);
}

bool cRegistry::DeleteKey()
{
    const QString failure = QStringLiteral("Failed to delete registry Key: '") + QString::number(m_classKey)
        + QStringLiteral("',Section: '") + m_sectionKey;
    const std::unique_ptr<QSettings> settings = openRoot(m_classKey);
    const QString group = keyParts(m_sectionKey).join(u'/');
    if (!settings || group.isEmpty() || !keyExists(*settings, group))
        throw RegistryError(RegistryError::OperationFailed, failure);
    settings->beginGroup(group);
    const bool hasSubkeys = !settings->childGroups().isEmpty();
    settings->endGroup();
    if (hasSubkeys)
        throw RegistryError(RegistryError::OperationFailed, failure);
    settings->remove(group);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw RegistryError(RegistryError::OperationFailed, failure);
    return true;
}

bool cRegistry::DeleteValue()
{
    const QString location = QString::number(m_classKey) + QStringLiteral("',Section: '") + m_sectionKey;
    const std::unique_ptr<QSettings> settings = openRoot(m_classKey);
    const QString group = keyParts(m_sectionKey).join(u'/');
    if (!settings || !keyExists(*settings, group))
        throw RegistryError(RegistryError::OperationFailed,
                            QStringLiteral("Failed to open key '") + location + QStringLiteral("' for delete access"));
    const QString failure = QStringLiteral("Failed to delete registry Key: '") + location
        + QStringLiteral("',Key: '") + m_valueKey;
    const QString name = valueEntry(group, m_valueKey);
    if (!settings->contains(name))
        throw RegistryError(RegistryError::OperationFailed, failure);
    settings->remove(name);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw RegistryError(RegistryError::OperationFailed, failure);
    return true;
}

quint32 cRegistry::SwapLongBytes(quint32 value)
{
    return qbswap(value);
}

// A name between two "%" that is no variable of the environment stays as it is, and its
// closing "%" may open the next name.
QString cRegistry::ExpandEnvStrings(const QString &text)
{
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'%', pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'%', open + 1);
        if (close < 0) {
            out += QStringView(text).mid(pos);
            break;
        }
        out += QStringView(text).mid(pos, open - pos);
        const QString name = text.mid(open + 1, close - open - 1);
        if (!name.isEmpty() && qEnvironmentVariableIsSet(qPrintable(name))) {
            out += qEnvironmentVariable(qPrintable(name));
            pos = close + 1;
        } else {
            out += u'%' + name;
            pos = close;
        }
    }
    return out;
}

void setRegistryFolder(const QString &folder)
{
    registryFolder() = folder;
}
