/*
 * Holds one named parameter, either as a scalar value or as an array sized at construction whose
 * elements are read and written by checked index.
 */
#include "platform/db/Database.h"

namespace platform::db {

Parameter::Parameter(const QString &name, int ioType, const QVariant &value)
    : m_name(name), m_ioType(ioType), m_value(value)
{
}

// A negative arraySize counts as 0, which leaves an array where every setElement fails.
Parameter::Parameter(const QString &name, int ioType, int serverType, int arraySize,
                     int elementSize)
    : m_name(name), m_ioType(ioType), m_serverType(serverType), m_isArray(true),
      m_elementSize(elementSize), m_elements(qMax(arraySize, 0))
{
}

QVariant Parameter::element(int index) const
{
    return index >= 0 && index < m_elements.size() ? m_elements.at(index) : QVariant();
}

bool Parameter::setElement(int index, const QVariant &value)
{
    if (index < 0 || index >= m_elements.size())
        return false;
    m_elements[index] = value;
    return true;
}

} // namespace platform::db
