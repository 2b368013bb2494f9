#pragma once

// How wide a message box must be for a window manager to show its title whole.

#include <QString>

class QFontMetrics;

namespace platform::ui {

// The least width of a box that shows its title whole in a window manager's title bar.
int titleWidthNeeded(const QFontMetrics &metrics, const QString &title);

} // namespace platform::ui
