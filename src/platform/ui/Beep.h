#pragma once

// The default system sound.

#include <functional>

namespace platform::ui {

void beep();

// Test seam: while a hook is set, beep() calls it instead of sounding.
using BeepHook = std::function<void()>;
void setBeepHook(BeepHook hook);

} // namespace platform::ui
