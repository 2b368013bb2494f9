/*
 * Computes a grid of rectangles and lays the child windows into it. The window list and the
 * rectangle list run in parallel, so the front window gets the first place, at the top left.
 */
#include "shell/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <cmath>

namespace shell {

QList<QRect> tileRects(qsizetype count, const QRect &area, TileDirection direction)
{
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    // For 7 windows this gives 2 rows and 3 columns; horizontal tiling swaps them to 3 rows and 2
    // columns, and the last column then takes 7 - 3 = 4 windows. With count at least 1 neither
    // number is 0, so the divisions hold.
    int rows = int(std::sqrt(double(count)));
    int columns = int(count / rows);
    if (direction == TileDirection::Horizontal)
        std::swap(rows, columns);

    const int width = area.width() / columns;
    int placed = 0;
    for (int column = 0; column < columns; ++column) {
        if (column == columns - 1)
            rows = int(count) - placed;
        const int height = area.height() / rows;
        for (int row = 0; row < rows; ++row, ++placed)
            rects.append(QRect(area.left() + column * width, area.top() + row * height, width, height));
    }
    return rects;
}

void tileSubWindows(QMdiArea &area, TileDirection direction)
{
    QList<QMdiSubWindow *> windows;
    int minimisedHeight = 0;
    const QList<QMdiSubWindow *> stack = area.subWindowList(QMdiArea::StackingOrder);
    // Stacking order ends with the topmost window, hence the walk from the back.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        QMdiSubWindow *window = *it;
        if (window->isHidden())
            continue;
        if (window->isMinimized())
            minimisedHeight = std::max(minimisedHeight, window->height());
        else
            windows.append(window);
    }
    if (windows.isEmpty())
        return;

    QRect client = area.viewport()->rect();
    client.setBottom(client.bottom() - minimisedHeight);
    const QList<QRect> rects = tileRects(windows.size(), client, direction);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // A maximised window leaves that state first, so that the geometry set next is that of a
        // normal window.
        if (windows.at(i)->isMaximized())
            windows.at(i)->showNormal();
        windows.at(i)->setGeometry(rects.at(i));
    }
}

} // namespace shell
