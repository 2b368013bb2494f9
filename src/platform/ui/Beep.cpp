/*
 * Sounds through QApplication only when the running application object is one, so a program
 * without widgets stays silent; a hook goes first.
 */
#include "platform/ui/Beep.h"

#include <QApplication>

namespace platform::ui {

namespace {
BeepHook &hook()
{
    static BeepHook current;
    return current;
}
} // namespace

void beep()
{
    if (hook())
        hook()();
    else if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

void setBeepHook(BeepHook newHook)
{
    hook() = std::move(newHook);
}

} // namespace platform::ui
