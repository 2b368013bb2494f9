/*
 * Turns a virtual-key code and a shift mask into a Qt key sequence, first mapping the key and then
 * adding a modifier for each mask bit set.
 */
#include "platform/commandbar/ShortcutKey.h"

namespace platform::commandbar {

namespace {

constexpr int VirtualKey0 = 0x30;
constexpr int VirtualKey9 = 0x39;
constexpr int VirtualKeyA = 0x41;
constexpr int VirtualKeyZ = 0x5A;
constexpr int VirtualKeyF1 = 0x70;
constexpr int VirtualKeyF24 = 0x87;

int qtKeyOf(int virtualKey)
{
    // digits and letters carry their character codes in both schemes
    if ((virtualKey >= VirtualKey0 && virtualKey <= VirtualKey9)
        || (virtualKey >= VirtualKeyA && virtualKey <= VirtualKeyZ))
        return virtualKey;
    // Both ranges run without gaps, so the offset carries over: 0x74 is 4 past F1 and gives F5.
    if (virtualKey >= VirtualKeyF1 && virtualKey <= VirtualKeyF24)
        return Qt::Key_F1 + (virtualKey - VirtualKeyF1);
    return 0;
}

} // namespace

QKeySequence keySequenceOf(int virtualKey, int shiftMask)
{
    const int key = qtKeyOf(virtualKey);
    // Modifiers without a supported key make no shortcut, whatever the mask holds.
    if (key == 0)
        return QKeySequence();
    Qt::KeyboardModifiers modifiers;
    if (shiftMask & ShiftMaskShift)
        modifiers |= Qt::ShiftModifier;
    // The bits are tested independently: key 0x53 with mask 3 gives Ctrl+Shift+S.
    if (shiftMask & ShiftMaskCtrl)
        modifiers |= Qt::ControlModifier;
    if (shiftMask & ShiftMaskAlt)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

} // namespace platform::commandbar
