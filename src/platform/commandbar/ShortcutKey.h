#pragma once

// The shortcut of a command-bar item as the system states it: a virtual-key code and a
// shift mask (1 Shift, 2 Ctrl, 4 Alt).

#include <QKeySequence>

namespace platform::commandbar {

enum ShiftMask : int { ShiftMaskNone = 0, ShiftMaskShift = 1, ShiftMaskCtrl = 2, ShiftMaskAlt = 4 };

// The key sequence of the letters, digits and function keys F1 to F24 with their modifiers;
// the empty sequence for key code 0 and for every other key.
QKeySequence keySequenceOf(int virtualKey, int shiftMask);

} // namespace platform::commandbar
