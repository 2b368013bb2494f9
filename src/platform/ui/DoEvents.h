#pragma once

// Long loops run on the user-interface thread and give way to the pending window events once
// per step, so that windows repaint and a Cancel button can be pressed meanwhile.

#include <functional>

namespace platform::ui {

// Runs the pending events once. A call from an event handler that such a yield runs does
// nothing: yields never nest, so a handler cannot start the same loop step again inside it.
void doEvents();

// Test seam: while a hook is set, doEvents() calls it in place of running the events (a test
// acts there as the user would between two steps).
using DoEventsHook = std::function<void()>;
void setDoEventsHook(DoEventsHook hook);

} // namespace platform::ui
