/*
 * Translates a Qt key in stages, the first match winning: keypad keys if the keypad modifier is
 * set, then digits, letters and function keys by arithmetic, then a table search. Other modifiers
 * have no influence.
 */
#include "platform/grid/VbKeys.h"

#include <array>
#include <utility>

namespace platform {

namespace {
// The stated size must follow the entries: too small does not compile, too large leaves pairs of
// zeros at the end.
constexpr std::array<std::pair<int, int>, 32> kKeys{{
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},       {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},
    {Qt::Key_Home, 36},      {Qt::Key_Left, 37},      {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},     {Qt::Key_Down, 40},      {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},    {Qt::Key_Minus, 189},    {Qt::Key_Period, 190},
    {Qt::Key_Slash, 191},    {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221},
}};

// Keys of the numeric pad that have codes of their own.
constexpr std::array<std::pair<int, int>, 6> kKeypad{{
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
}};
} // namespace

int vbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // The keypad goes first because minus, period and slash stand in both tables: minus is 109
    // here and 189 on the main keys. Keypad keys not found here, such as Home, go on to the
    // general lookup.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 96 + (qtKey - Qt::Key_0);
        for (const auto &[key, code] : kKeypad)
            if (key == qtKey)
                return code;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the same numbers as the character codes
    // Relies on Qt numbering the function keys consecutively: F5 is 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return 112 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Plus)
        return 187; // shares the key of "="
    for (const auto &[key, code] : kKeys)
        if (key == qtKey)
            return code;
    return 0;
}

} // namespace platform
