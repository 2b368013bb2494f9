#include "platform/grid/ColumnFit.h"

#include "platform/grid/HeadingWidth.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace platform {

void widenColumnsToContents(SheetGrid &grid)
{
    const int addressed = grid.sheet();
    for (int sheet = 1; sheet <= grid.sheetCount(); ++sheet) {
        grid.setSheet(sheet);
        for (int col = 0; col <= grid.maxCols(); ++col) {
            if (grid.colHidden(col))
                continue;
            // one unit beyond the text for the cell's margins, as the column fits give
            const double needed = std::max(headingWidth(grid, col), grid.widestTextWidth(col)) + 1;
            if (grid.colWidth(col) < needed)
                grid.setColWidth(col, needed);
        }
    }
    grid.setSheet(addressed);
}

void widenColumnsToContents(OutlineGrid &grid)
{
    std::vector<int> before;
    for (int col = 0; col < grid.cols(); ++col)
        before.push_back(grid.colWidth(col));
    const AutoSizeMode mode = grid.autoSizeMode();
    grid.setAutoSizeMode(AutoSizeMode::ColWidth);
    grid.autoSize(0, grid.cols() - 1);
    grid.setAutoSizeMode(mode);
    for (int col = 0; col < grid.cols(); ++col)
        grid.setColWidth(col, std::max(grid.colWidth(col), before[std::size_t(col)]));
}

void widenResultColumns(QWidget &window)
{
    for (SheetGrid *grid : window.findChildren<SheetGrid *>())
        if (grid->isVisibleTo(&window))
            widenColumnsToContents(*grid);
}

void growToShowColumns(QWidget &window)
{
    int lacking = 0;
    for (const SheetGrid *grid : window.findChildren<SheetGrid *>())
        if (grid->isVisibleTo(&window))
            lacking = std::max(lacking, grid->lackingWidth());
    auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget());
    QWidget &outer = frame ? static_cast<QWidget &>(*frame) : window;
    if (lacking == 0 || outer.isMaximized() || outer.isFullScreen())
        return;
    // the room, in the coordinates that the window is moved in, and its frame's share of it
    QRect room;
    int border = 0;
    if (frame && frame->mdiArea()) {
        room = frame->mdiArea()->viewport()->rect();
    } else if (window.isWindow() && window.screen()) {
        room = window.screen()->availableGeometry();
        border = window.frameGeometry().width() - window.width();
    } else {
        return;
    }
    const int width = std::min(outer.width() + lacking, room.width() - border);
    if (width <= outer.width())
        return;
    const int left = std::clamp(outer.x() - (width - outer.width()) / 2, room.left(), room.right() + 1 - width - border);
    outer.resize(width, outer.height());
    outer.move(left, outer.y());
}

} // namespace platform
