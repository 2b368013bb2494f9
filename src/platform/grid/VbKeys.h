#pragma once

// Key codes as the system's key handlers read them (13 Enter, 27 Esc, 38 and 40 the arrows,
// 45 Insert, 116 F5), from Qt's keys. 0 for a key that has no code.

#include <Qt>

namespace platform {

int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = {});

} // namespace platform
