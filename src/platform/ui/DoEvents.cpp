/*
 * Runs pending events from inside long loops, with one flag shared by all callers to stop nesting.
 * EventPacer puts a clock in front of doEvents to thin the calls out.
 */
#include "platform/ui/DoEvents.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace platform::ui {

namespace {

DoEventsHook &hook()
{
    static DoEventsHook current;
    return current;
}

bool g_yielding = false;

} // namespace

void doEvents()
{
    if (g_yielding)
        return;
    const QScopedValueRollback guard(g_yielding, true);
    if (hook())
        hook()();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void setDoEventsHook(DoEventsHook newHook)
{
    hook() = std::move(newHook);
}

EventPacer::EventPacer(std::chrono::milliseconds interval)
    : m_interval(interval.count())
{
}

bool EventPacer::yield()
{
    if (m_clock.isValid() && !hook() && m_clock.elapsed() < m_next)
        return false;
    if (!m_clock.isValid())
        m_clock.start();
    doEvents();
    // Counted from the end of the events, so a slow handler does not make the next step yield at
    // once.
    m_next = m_clock.elapsed() + m_interval;
    return true;
}

} // namespace platform::ui
