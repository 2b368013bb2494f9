/*
 * Turns each call of a recorder object into one line of text for a test to compare, and makes such
 * objects for two class names in any case, with null for other names.
 */
#include "RecorderAddin.h"

#include <stdexcept>

void RecorderObject::Fail()
{
    throw std::runtime_error("recorder failed");
}

void RecorderObject::note(const QVariantList &arguments)
{
    QStringList texts;
    for (const QVariant &argument : arguments) {
        // Asked first, because toString gives an empty text for an object pointer.
        if (QObject *object = argument.value<QObject *>())
            texts.append(QStringLiteral("object:") + object->objectName());
        else
            texts.append(argument.isValid() ? argument.toString() : QStringLiteral("-"));
    }
    m_calls.append(QStringLiteral("Run(") + texts.join(u',') + u')');
}

QObject *RecorderPlugin::createObject(const QString &classKey)
{
    if (classKey.compare(u"Recorder.Main", Qt::CaseInsensitive) == 0
        || classKey.compare(u"Recorder.Second", Qt::CaseInsensitive) == 0)
        return new RecorderObject;
    return nullptr;
}
