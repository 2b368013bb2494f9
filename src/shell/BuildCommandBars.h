#pragma once

// The main window's menu bar and toolbar, built in code once while the window loads. The
// dispatchers act on the item keys; add-ins address the bars by name.

#include <QIcon>
#include <QList>

namespace platform::commandbar {
class CommandBar;
}

// The two images of the bars: 1 a report, 2 the classification templates.
QList<QIcon> ilsToolBarImages();

// Fills the menu-bar control with the whole menu tree and the toolbar control with its
// buttons, both showing the images ilsToolBar.
void BuildCommandBars(platform::commandbar::CommandBar &cmdBar,
                      platform::commandbar::CommandBar &tbToolBar,
                      const QList<QIcon> &ilsToolBar);
