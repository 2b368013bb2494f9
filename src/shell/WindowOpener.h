#pragma once

// How the main window's commands open their windows: one instance per window, created on
// first use and brought forward by every later command, except the per-mode windows, of
// which each command opens a new instance unless the window of its mode is open.

#include "shell/WindowRegistry.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <array>

class QWidget;
class frmMain;

// 1 while the window of the slot is open, else 0: slot 0 frmPregTop for reservations, 1
// frmPregTop for entrustments, 2 frmPregClsStat for reservations, 3 frmPregClsStat for
// entrustments. A slot goes back to 0 when its window is unloaded.
inline std::array<qint16, 4> g_nPregWinOpen{};

namespace shell {

class WindowOpener final
{
public:
    explicit WindowOpener(frmMain &main);

    // The instance of the registered window, created and loaded when there is none, set up
    // by its preparer, shown modeless as its placement says and brought to the front;
    // nullptr when the name is not registered or its factory gives no window.
    QWidget *open(const QString &name);
    // A new instance of a per-mode window for the slot; false, and nothing shown, while the
    // window of the slot is open.
    bool openForMode(const QString &name, qint16 mode, int slot);

private:
    void show(QWidget &window, WindowPlacement placement);

    frmMain &m_main;
    QHash<QString, QPointer<QWidget>> m_instances;
};

} // namespace shell
