/*
 * Shifts and masks the three colour bytes; bits above the low 24 and a colour's alpha are dropped.
 */
#include "platform/grid/VbColor.h"

namespace platform {

QColor colorFromVb(int vbColor)
{
    return QColor(vbColor & 0xFF, (vbColor >> 8) & 0xFF, (vbColor >> 16) & 0xFF);
}

int colorToVb(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace platform
