#pragma once

// The multiple-document arrangements of the main window's child windows.

#include <QList>
#include <QRect>

class QMdiArea;

namespace shell {

// Horizontal tiles are wide and stand one above the other; vertical tiles stand side by side.
enum class TileDirection { Horizontal, Vertical };

// The places of count windows tiled over area, in the order of the windows: a grid of
// columns filled from the top, the last column taking the windows that remain.
QList<QRect> tileRects(qsizetype count, const QRect &area, TileDirection direction);

// Tiles the shown, not minimised child windows, the front one first; minimised windows keep
// their row at the bottom. Nothing happens without such a window.
void tileSubWindows(QMdiArea &area, TileDirection direction);

} // namespace shell
