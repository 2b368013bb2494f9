#include "platform/grid/ColumnFit.h"

#include "platform/Twips.h"
#include "platform/grid/GridView.h"
#include "platform/grid/GridWidget.h"
#include "platform/grid/HeadingWidth.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The client area (or the screen) that the grid's window stands in, and the window's size in it.
struct Room
{
    QSize room;
    QSize outer;
};

Room roomOf(const GridWidget &grid)
{
    const QMdiSubWindow *frame = nullptr;
    for (const QWidget *w = &grid; w && !frame; w = w->parentWidget())
        frame = qobject_cast<const QMdiSubWindow *>(w);
    if (frame && frame->mdiArea())
        return {frame->mdiArea()->viewport()->size(), frame->size()};
    if (grid.screen())
        return {grid.screen()->availableGeometry().size(), grid.window()->frameGeometry().size()};
    return {};
}

} // namespace

int widestCellArea(const GridWidget &grid)
{
    const Room room = roomOf(grid);
    if (!grid.isVisible())
        return std::max(room.room.width(), 1);
    return grid.viewport()->width() + std::max(room.room.width() - room.outer.width(), 0);
}

double contentsWidth(const SheetGrid &grid, int col)
{
    // one unit beyond the text for the cell's margins, as the column fits give
    return std::max(headingWidth(grid, col), grid.widestTextWidth(col)) + 1;
}

double fittedWidth(const SheetGrid &grid, int col)
{
    return std::min(contentsWidth(grid, col), grid.twipsToColWidth(int(pixelsToTwips(widestCellArea(grid), &grid))));
}

namespace {

int pixelsOf(const SheetGrid &grid, double units)
{
    return twipsToPixels(grid.colWidthToTwips(units), &grid);
}

// Calls `each` with every shown column and its width in pixels; gives their sum.
template <typename Each>
int eachShownColumn(const SheetGrid &grid, Each each)
{
    int used = 0;
    for (int col = 0; col <= grid.maxCols(); ++col) {
        if (grid.colHidden(col))
            continue;
        const int pixels = pixelsOf(grid, grid.colWidth(col));
        used += pixels;
        each(col, pixels);
    }
    return used;
}

// The first of the columns that keepLastColumnsInView keeps in the view.
constexpr char KeptInViewFrom[] = "lastColumnsKeptInViewFrom";

// Widens the addressed sheet's columns. Where the cell area has room for some of what they
// lack but not all, that room is shared so that the columns lacking least get it whole and
// the widest texts share the rest, ending in the mark: a long title never pushes the figures
// beside it out of the view. A grid that keeps its last columns in the view widens every
// column whole, and the columns before them then give way, widest first.
void widenSheetColumns(SheetGrid &grid)
{
    struct Want
    {
        int col;
        double units;
        int pixels;
    };
    std::vector<Want> wants;
    const int used = eachShownColumn(grid, [&](int col, int pixels) {
        const double needed = fittedWidth(grid, col);
        if (grid.colWidth(col) < needed)
            wants.push_back({col, needed, pixelsOf(grid, needed) - pixels});
    });
    int room = widestCellArea(grid) - used;
    int lacking = 0;
    for (const Want &want : wants)
        lacking += want.pixels;
    if (room <= 0 || lacking <= room || grid.property(KeptInViewFrom).isValid()) {
        for (const Want &want : wants)
            grid.setColWidth(want.col, want.units);
        return;
    }
    std::sort(wants.begin(), wants.end(), [](const Want &a, const Want &b) { return a.pixels < b.pixels; });
    for (std::size_t i = 0; i < wants.size(); ++i) {
        const int share = room / int(wants.size() - i);
        const Want &want = wants[i];
        const int given = std::min(want.pixels, share);
        const int from = grid.colWidthToTwips(grid.colWidth(want.col));
        grid.setColWidth(want.col, given == want.pixels
                                       ? want.units
                                       : grid.twipsToColWidth(from + int(pixelsToTwips(given, &grid))));
        room -= given;
    }
}

// The widest cell area less the rows' scroll bar, where the rows call for one beyond the
// height that the window can grow to and it does not show yet: it shows only with the view's
// next layout pass.
int widestCellAreaBesideRows(const SheetGrid &grid)
{
    const int area = widestCellArea(grid);
    const auto *view = grid.findChild<const GridView *>();
    if (!grid.isVisible() || !view || view->verticalScrollBar()->isVisible())
        return area;
    const Room room = roomOf(grid);
    const int higher = std::max(room.room.height() - room.outer.height(), 0);
    if (grid.lackingSize(QSize(INT_MAX / 2, higher)).height() <= higher)
        return area;
    return area - view->verticalScrollBar()->sizeHint().width();
}

// The columns before the kept ones give up width, the widest first, down to a common width
// but none below its heading, until the last shown column ends within the widest cell area
// or every one of them is down to its heading.
void giveWayToLastColumns(SheetGrid &grid)
{
    const QVariant kept = grid.property(KeptInViewFrom);
    if (!kept.isValid())
        return;
    struct Giver
    {
        int col;
        int pixels;
        int least;
    };
    std::vector<Giver> givers;
    int widest = 0;
    const int used = eachShownColumn(grid, [&](int col, int pixels) {
        if (col >= 1 && col < kept.toInt()) {
            givers.push_back({col, pixels, std::min(pixels, pixelsOf(grid, headingWidth(grid, col) + 1))});
            widest = std::max(widest, pixels);
        }
    });
    const int area = widestCellAreaBesideRows(grid);
    if (used <= area)
        return;
    const auto unitsAt = [&grid](int pixels) { return grid.twipsToColWidth(int(pixelsToTwips(pixels, &grid))); };
    // the pixels a giver keeps where the givers are cut to `level`
    const auto keptAt = [&](const Giver &giver, int level) {
        return giver.pixels <= std::max(level, giver.least) ? giver.pixels
                                                            : pixelsOf(grid, unitsAt(std::max(level, giver.least)));
    };
    int level = widest;
    for (int total = used; total > area && level > 0;) {
        --level;
        total = used;
        for (const Giver &giver : givers)
            total -= giver.pixels - keptAt(giver, level);
    }
    for (const Giver &giver : givers)
        if (keptAt(giver, level) < giver.pixels)
            grid.setColWidth(giver.col, unitsAt(std::max(level, giver.least)));
}

} // namespace

void keepLastColumnsInView(SheetGrid &grid, int first)
{
    grid.setProperty(KeptInViewFrom, first);
}

void widenColumnsToContents(SheetGrid &grid)
{
    const int addressed = grid.sheet();
    for (int sheet = 1; sheet <= grid.sheetCount(); ++sheet) {
        grid.setSheet(sheet);
        widenSheetColumns(grid);
        giveWayToLastColumns(grid);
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

namespace {

// Grows a window as it first paints, by when the window manager has framed it: until then its
// frame reads as none, and no other window's frame tells what it will be (a maximised owner's
// has lost its borders).
class GrowthAtFirstPaint final : public QObject
{
public:
    explicit GrowthAtFirstPaint(QWidget &window) : QObject(&window), m_window(window)
    {
        setObjectName(name());
        window.installEventFilter(this);
    }

    // one for a window, however often it is asked to grow before it paints
    static QString name() { return QStringLiteral("growthAtFirstPaint"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            // resized after the paint, not amid it
            QTimer::singleShot(0, &m_window, [window = &m_window] { growToShowResult(*window); });
            m_window.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget &m_window;
};

// The size a window had before it grew to show a result, and the size it grew to.
constexpr char GrownFrom[] = "grownToShowResultFrom";
constexpr char GrownTo[] = "grownToShowResultTo";

bool framed(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle && !handle->frameMargins().isNull();
}

bool onScreen(const QWidget &window)
{
    return window.windowHandle() && window.windowHandle()->isExposed();
}

} // namespace

namespace {

// One step of growToShowResult on a window that is shown and framed; false when the window's
// size stays as it is.
bool resizeToShowResult(QWidget &window, QMdiSubWindow *frame, QWidget &outer)
{
    // the room, in the coordinates that the window is moved in, and its frame's share of it
    QRect room;
    QSize border(0, 0);
    if (frame && frame->mdiArea()) {
        room = frame->mdiArea()->viewport()->rect();
    } else if (window.isWindow() && window.screen()) {
        room = window.screen()->availableGeometry();
        border = window.frameGeometry().size() - window.size();
        // a window on screen that the window manager is still to frame gets the frame that
        // its owner has
        if (border == QSize(0, 0) && window.parentWidget()) {
            const QWidget *owner = window.parentWidget()->window();
            border = owner->frameGeometry().size() - owner->size();
        }
    } else {
        return false;
    }
    // the grids at the sizes that what the run changed around them leaves
    if (QLayout *layout = window.layout())
        layout->activate();
    const QSize spare = (room.size() - border - outer.size()).expandedTo(QSize(0, 0));
    // a grid of a fixed height takes its share of the window's growth on top of what the
    // grids that the layout stretches lack, which all share one growth
    QSize lacking(0, 0);
    std::vector<std::pair<GridWidget *, int>> fixedHigh;
    int fixedLacking = 0;
    // the room that every grid the layout stretches has beyond its rows and columns
    QSize surplus(INT_MAX, INT_MAX);
    for (GridWidget *grid : window.findChildren<GridWidget *>()) {
        if (!grid->isVisibleTo(&window))
            continue;
        const QSize lacks = grid->lackingSize(spare);
        if (grid->minimumHeight() == grid->maximumHeight() && lacks.height() > 0) {
            fixedHigh.emplace_back(grid, lacks.height());
            fixedLacking += lacks.height();
            lacking.setWidth(std::max(lacking.width(), lacks.width()));
        } else {
            lacking = lacking.expandedTo(lacks);
        }
        surplus = surplus.boundedTo(QSize(-lacks.width(), -lacks.height()));
    }
    lacking.rheight() += fixedLacking;
    const QSize grow = lacking.boundedTo(spare);
    // The growth of an earlier result is given back as far as the grids leave it unused, so
    // that a shorter result does not stand in an empty grid; a size the user gave the window
    // since is kept.
    const QVariant grownTo = outer.property(GrownTo);
    if (!grownTo.isValid() || grownTo.toSize() != outer.size())
        outer.setProperty(GrownFrom, outer.size());
    const QSize shrink =
        surplus.boundedTo(outer.size() - outer.property(GrownFrom).toSize()).expandedTo(QSize(0, 0));
    const QSize change(grow.width() > 0 ? grow.width() : -shrink.width(),
                       grow.height() > 0 ? grow.height() : -shrink.height());
    if (change == QSize(0, 0))
        return false;
    int fixedGrowth = grow.height();
    for (const auto &[grid, lacks] : fixedHigh) {
        const int taken = std::min(lacks, fixedGrowth);
        grid->setFixedHeight(grid->height() + taken);
        fixedGrowth -= taken;
    }
    // grown about its centre where there is room on both sides, else against the room's edge
    const auto place = [](int at, int grown, int low, int high) {
        return grown == 0 ? at : std::max(low, std::min(at - grown / 2, high));
    };
    const QSize size = outer.size() + change;
    const int left = place(outer.x(), change.width(), room.left(), room.right() + 1 - size.width() - border.width());
    const int top = place(outer.y(), change.height(), room.top(), room.bottom() + 1 - size.height() - border.height());
    outer.resize(size);
    outer.move(left, top);
    outer.setProperty(GrownTo, outer.size());
    return true;
}

} // namespace

void growToShowResult(QWidget &window)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget());
    QWidget &outer = frame ? static_cast<QWidget &>(*frame) : window;
    if (outer.isMaximized() || outer.isFullScreen())
        return;
    if (!frame && window.isWindow() && !framed(window) && !onScreen(window)
        && !window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        if (!window.findChild<QObject *>(GrowthAtFirstPaint::name(), Qt::FindDirectChildrenOnly))
            new GrowthAtFirstPaint(window);
        return;
    }
    // A second step for what the first one changed around the grids: a wrapped text that
    // takes fewer lines in a wider window leaves its height to them.
    if (resizeToShowResult(window, frame, outer))
        resizeToShowResult(window, frame, outer);
}

} // namespace platform
