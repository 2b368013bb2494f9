/*
 * Folds field names to one letter case and sorts the many QVariant types into a few bind kinds;
 * neither function keeps any state.
 */
#include "platform/db/EngineSupport.h"

namespace platform::db {

QString upperAscii(QString name)
{
    for (QChar &c : name) {
        // QString::toUpper would also change other letters and could lengthen the name (ß becomes
        // SS).
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return name;
}

BindKind bindKind(const QVariant &value)
{
    if (value.isNull())
        return BindKind::Null;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return BindKind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return BindKind::Real;
    case QMetaType::QByteArray:
        return BindKind::Blob;
    default:
        // A type that QVariant cannot turn into text lands here as empty and so binds as NULL.
        return value.toString().isEmpty() ? BindKind::Null : BindKind::Text;
    }
}

} // namespace platform::db
