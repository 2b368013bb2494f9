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

} // namespace platform::ui
