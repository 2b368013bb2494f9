#pragma once

// The windows that the main window opens from its commands, each registered by name
// ("frmOrderStat1", "FrmBookTop") by the module that builds it, before the main window opens.
// A command whose window is not registered does nothing.

#include <QString>

#include <functional>

class QWidget;
class frmMain;

namespace shell {

// Where a window lives: in the main window's client area, in front of the main window as a
// window that it owns, or as a window of its own without an owner.
enum class WindowPlacement { MdiChild, Owned, Free };

// Creates and loads a new instance; the main window takes it over.
using WindowFactory = std::function<QWidget *()>;
// Sets the window up before each showing, the first and every later one.
using WindowPreparer = std::function<void(QWidget &window, frmMain &main)>;
// Creates a new instance for the mode (its intFrmType: 0 reservations, 1 entrustments).
using ModeWindowFactory = std::function<QWidget *(qint16 intFrmType)>;

struct RegisteredWindow
{
    WindowPlacement placement = WindowPlacement::MdiChild;
    WindowFactory create;
    WindowPreparer prepare;
    ModeWindowFactory createForMode;
};

// A window with one process-wide instance. A later registration of the name replaces it.
void registerWindow(const QString &name, WindowPlacement placement, WindowFactory create,
                    WindowPreparer prepare = {});
// An MDI child window of which each command opens one instance per mode.
void registerModeWindow(const QString &name, ModeWindowFactory create);

// nullptr when no window of the name is registered.
const RegisteredWindow *registeredWindow(const QString &name);

} // namespace shell
