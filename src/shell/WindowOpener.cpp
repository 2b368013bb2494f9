#include "shell/WindowOpener.h"

#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace shell {

namespace {

// A new frame holds the window at the size it gave itself as it loaded (as far as the client
// area has room) and stands in the middle of the client area, as top-level windows stand in
// the middle of the screen.
void placeInArea(QMdiSubWindow &frame, const QMdiArea &area, QSize windowSize)
{
    const QSize room = area.viewport()->size();
    if (windowSize.isValid())
        frame.resize(windowSize.grownBy(frame.contentsMargins()).boundedTo(room));
    frame.move(qMax(0, (room.width() - frame.width()) / 2), qMax(0, (room.height() - frame.height()) / 2));
}

// An owned window is a dialog to the window system: only a dialog's owner is named to the
// window manager, which then keeps the window in front of the main window and out of the
// task bar. A window that chose no buttons of its own keeps those of a plain window.
Qt::WindowFlags ownedWindowFlags(Qt::WindowFlags flags)
{
    if (!flags.testFlag(Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    return (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
}

} // namespace

WindowOpener::WindowOpener(frmMain &main)
    : m_main(main)
{
}

QWidget *WindowOpener::open(const QString &name)
{
    const RegisteredWindow *registered = registeredWindow(name);
    if (!registered || !registered->create)
        return nullptr;
    QPointer<QWidget> &instance = m_instances[name];
    if (!instance)
        instance = registered->create();
    if (!instance)
        return nullptr;
    if (registered->prepare)
        registered->prepare(*instance, m_main);
    show(*instance, registered->placement);
    return instance;
}

bool WindowOpener::openForMode(const QString &name, qint16 mode, int slot)
{
    if (slot < 0 || slot >= int(g_nPregWinOpen.size()) || g_nPregWinOpen[slot] == 1)
        return false;
    const RegisteredWindow *registered = registeredWindow(name);
    if (!registered || !registered->createForMode)
        return false;
    QWidget *window = registered->createForMode(mode);
    if (!window)
        return false;
    g_nPregWinOpen[slot] = 1;
    QObject::connect(window, &QObject::destroyed, window, [slot] { g_nPregWinOpen[slot] = 0; });
    show(*window, WindowPlacement::MdiChild);
    return true;
}

void WindowOpener::show(QWidget &window, WindowPlacement placement)
{
    // a closed window is unloaded, so that the next command loads it afresh
    window.setAttribute(Qt::WA_DeleteOnClose);
    switch (placement) {
    case WindowPlacement::MdiChild: {
        QMdiArea *area = m_main.mdiArea();
        auto *sub = qobject_cast<QMdiSubWindow *>(window.parentWidget());
        if (!sub) {
            const QSize own = window.size();
            const bool sized = window.testAttribute(Qt::WA_Resized);
            sub = area->addSubWindow(&window);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            // a window that closes itself takes its frame with it
            QObject::connect(&window, &QObject::destroyed, sub, &QObject::deleteLater);
            placeInArea(*sub, *area, sized ? own : QSize());
        }
        sub->show();
        area->setActiveSubWindow(sub);
        return;
    }
    case WindowPlacement::Owned:
        if (window.parentWidget() != &m_main)
            window.setParent(&m_main, ownedWindowFlags(window.windowFlags()));
        break;
    case WindowPlacement::Free:
        if (window.parentWidget())
            window.setParent(nullptr, window.windowFlags() | Qt::Window);
        break;
    }
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace shell
