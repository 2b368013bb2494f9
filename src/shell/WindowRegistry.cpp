/*
 * Keeps one process-wide hash from window name to its factories; both register functions write to
 * it and registeredWindow() looks names up.
 */
#include "shell/WindowRegistry.h"

#include <QHash>

namespace shell {

namespace {

QHash<QString, RegisteredWindow> &registry()
{
    static QHash<QString, RegisteredWindow> windows;
    return windows;
}

} // namespace

void registerWindow(const QString &name, WindowPlacement placement, WindowFactory create,
                    WindowPreparer prepare)
{
    registry().insert(name, RegisteredWindow{placement, std::move(create), std::move(prepare), {}});
}

void registerModeWindow(const QString &name, ModeWindowFactory create)
{
    registry().insert(name,
                      RegisteredWindow{WindowPlacement::MdiChild, {}, {}, std::move(create)});
}

const RegisteredWindow *registeredWindow(const QString &name)
{
    const auto it = registry().constFind(name);
    // The pointer leads into the hash, and a later registration can move or replace the entry, so
    // it should not be kept.
    return it == registry().cend() ? nullptr : &it.value();
}

} // namespace shell
