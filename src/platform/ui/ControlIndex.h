#pragma once

// The position of a control in its control array, kept as a dynamic property of the
// control, so that code that reaches controls by name can tell the elements apart.

#include <QObject>
#include <QVariant>

namespace platform::ui {

inline constexpr char ControlIndexProperty[] = "controlIndex";

inline void setControlIndex(QObject &control, qint16 index)
{
    control.setProperty(ControlIndexProperty, int(index));
}

// -1 for a control that is no element of a control array.
inline qint16 controlIndex(const QObject &control)
{
    const QVariant index = control.property(ControlIndexProperty);
    return index.isValid() ? qint16(index.toInt()) : qint16(-1);
}

} // namespace platform::ui
