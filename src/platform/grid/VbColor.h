#pragma once

// Colours as the system's code writes them: a number with red in the low byte
// (255 red, 16777215 white, 14803455 = &HE1E1FF).

#include <QColor>

namespace platform {

QColor colorFromVb(int vbColor);
int colorToVb(const QColor &color);

} // namespace platform
