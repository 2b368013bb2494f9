#pragma once

// Long loops run on the user-interface thread and give way to the pending window events once
// per step, so that windows repaint and a Cancel button can be pressed meanwhile.

#include <QElapsedTimer>

#include <chrono>
#include <functional>

namespace platform::ui {

// Runs the pending events once. A call from an event handler that such a yield runs does
// nothing: yields never nest, so a handler cannot start the same loop step again inside it.
void doEvents();

// Test seam: while a hook is set, doEvents() calls it in place of running the events (a test
// acts there as the user would between two steps).
using DoEventsHook = std::function<void()>;
void setDoEventsHook(DoEventsHook hook);

// Gives way at the first step of a loop and then once an interval has passed, for loops whose
// steps are far shorter than a repaint: a million rows fetched one event pass each would spend
// most of their time in the event loop. While a test hook is set it gives way at every step.
class EventPacer final
{
public:
    explicit EventPacer(std::chrono::milliseconds interval = std::chrono::milliseconds(25));

    // True when it gave way at this step.
    bool yield();

private:
    QElapsedTimer m_clock;
    qint64 m_interval;
    qint64 m_next = 0;
};

} // namespace platform::ui
