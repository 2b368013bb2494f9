/*
 * Lays out, scrolls and paints a grid whose leading rows and columns stay frozen, and hands mouse,
 * key and input method events to the owning grid. Positions are kept as running sums of heights
 * and widths; changes only mark the first dirty index, and ensureGeometry rebuilds from there when
 * a position is next needed. Hit tests, rectangles and painting all read these sums, so they must
 * run after ensureGeometry. Painting splits the viewport into four areas, frozen or scrolling in
 * each direction, and draws joined blocks before single cells.
 */
#include "platform/grid/GridView.h"

#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridWidget.h"

#include <QAbstractItemModel>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kBorderGrip = 3;

// Last index r in [from, to) with prefix[r] <= y < prefix[r + 1], -1 when none.
int indexAt(const std::vector<qint64> &prefix, int from, int to, qint64 y)
{
    if (from >= to || y < prefix[std::size_t(from)] || y >= prefix[std::size_t(to)])
        return -1;
    // Taking the last of several equal sums skips hidden entries. With sums 0, 20, 20, 50 and y =
    // 20, the first sum above y is at 3, so the answer is 2 and not the hidden 1.
    const auto it = std::upper_bound(prefix.begin() + from, prefix.begin() + to + 1, y);
    return int(it - prefix.begin()) - 1;
}

// Leaves out entries of zero size, so hidden rows and columns are not painted. The result is
// ascending, which the binary search in paintArea relies on.
std::vector<int> shownIndexes(const GridAxis &axis)
{
    std::vector<int> out;
    for (int i = axis.first; i <= axis.last; ++i)
        if ((*axis.prefix)[std::size_t(i) + 1] > (*axis.prefix)[std::size_t(i)])
            out.push_back(i);
    return out;
}
} // namespace

GridView::GridView(GridWidget *grid)
    : QAbstractScrollArea(grid)
    , m_grid(grid)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled); // Chinese text is typed through an input method
    // Move events must arrive with no button held too, so that the grid's userMove also hears of
    // plain hovering.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport before painting, so paintEvent has to fill the exposed area
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// Changed data only asks for a repaint. Inserted or removed rows and columns leave the sums before
// them valid, so the rebuild starts at the first one affected; moves, layout changes and resets
// discard all sums.
void GridView::watchModel(QAbstractItemModel *model)
{
    m_model = model;
    connect(model, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int) { invalidateRowsFrom(first); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int) { invalidateRowsFrom(first); });
    connect(model, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex &, int first, int) { invalidateColsFrom(first); });
    connect(model, &QAbstractItemModel::columnsRemoved, this,
            [this](const QModelIndex &, int first, int) { invalidateColsFrom(first); });
    connect(model, &QAbstractItemModel::rowsMoved, this, &GridView::invalidateGeometry);
    connect(model, &QAbstractItemModel::columnsMoved, this, &GridView::invalidateGeometry);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridView::invalidateGeometry);
    connect(model, &QAbstractItemModel::modelReset, this, &GridView::invalidateGeometry);
}

void GridView::invalidateGeometry()
{
    m_rowsDirtyFrom = 0;
    m_colsDirtyFrom = 0;
    viewport()->update();
}

// Keeps the smallest index of several calls: after 7, 3 and 5 the rebuild starts at 3. A negative
// row counts as 0 and marks every row dirty.
void GridView::invalidateRowsFrom(int row)
{
    m_rowsDirtyFrom = std::min(m_rowsDirtyFrom, std::max(0, row));
    viewport()->update();
}

void GridView::invalidateColsFrom(int col)
{
    m_colsDirtyFrom = std::min(m_colsDirtyFrom, std::max(0, col));
    viewport()->update();
}

void GridView::setExtendLastCol(bool extend)
{
    // The spare width sits inside the column sums, so switching it on or off needs all of them
    // rebuilt.
    m_extendLastCol = extend;
    invalidateColsFrom(0);
}

// Entry i of a sum is where row or column i begins, and the last entry is the total: heights 20,
// 0, 30 give 0, 20, 20, 50. Cheap when nothing is dirty, so callers run it before each use of the
// sums.
void GridView::ensureGeometry() const
{
    const int rows = gridRowCount();
    const int cols = gridColCount();
    // A dirty index equal to the count means clean. The size test also catches the first use and a
    // count that changed without notice.
    const bool rowsDirty = m_rowsDirtyFrom < rows || int(m_rowPos.size()) != rows + 1;
    const bool colsDirty = m_colsDirtyFrom < cols || int(m_colPos.size()) != cols + 1;
    if (!rowsDirty && !colsDirty)
        return;

    const auto rebuild = [](std::vector<qint64> &pos, int count, int &dirtyFrom, auto size) {
        // The start may not lie beyond the last existing sum, because each step adds to the one
        // before. If 4 rows become 6, the five sums end at entry 4, and entries 5 and 6 are added
        // from it.
        int from = std::min(dirtyFrom, std::max(0, int(pos.size()) - 1));
        from = std::min(from, count);
        pos.resize(std::size_t(count) + 1);
        if (from == 0)
            pos[0] = 0;
        // A negative size counts as 0, which keeps the sums ascending as the binary searches need.
        for (int i = from; i < count; ++i)
            pos[std::size_t(i) + 1] = pos[std::size_t(i)] + std::max(0, size(i));
        dirtyFrom = count;
    };
    if (rowsDirty)
        rebuild(m_rowPos, rows, m_rowsDirtyFrom, [this](int r) { return gridRowHeight(r); });
    if (colsDirty) {
        if (m_extendLastCol)
            m_colsDirtyFrom = 0; // the stretched width is recomputed whole
        rebuild(m_colPos, cols, m_colsDirtyFrom, [this](int c) { return gridColWidth(c); });
        m_stretch = 0;
        if (m_extendLastCol) {
            // The spare width goes to the last column that shows; hidden ones after it move along
            // and stay at zero width. Widths 50, 70, 0 in a viewport of 200 leave 80 spare, so the
            // sums 0, 50, 120, 120 become 0, 50, 200, 200.
            int last = cols - 1;
            while (last >= 0 && m_colPos[std::size_t(last) + 1] == m_colPos[std::size_t(last)])
                --last;
            const qint64 spare = viewport()->width() - m_colPos.back();
            m_stretch = last >= 0 && spare > 0 ? spare : 0;
            if (m_stretch > 0)
                for (int c = last; c < cols; ++c)
                    m_colPos[std::size_t(c) + 1] += spare;
        }
    }
    updateScrollBars();
}

void GridView::updateScrollBars() const
{
    // Where the cells fit once no bar shows, neither is needed, though each bar that shows
    // takes the room that would make the other one needless.
    QSize size = viewport()->size();
    const QSize bare = maximumViewportSize();
    if (m_colPos.back() <= bare.width() && m_rowPos.back() <= bare.height())
        size = bare;
    // Only the part past the frozen cells scrolls. With rows totalling 500, 20 of them frozen, and
    // a viewport 220 high, 480 scroll through a page of 200, so the range ends at 280, where the
    // last row meets the bottom edge. The clamp keeps huge grids within the bar's int range.
    const qint64 height = m_rowPos.back() - frozenHeight();
    const qint64 width = m_colPos.back() - frozenWidth();
    const qint64 pageH = std::max<qint64>(0, size.height() - frozenHeight());
    const qint64 pageW = std::max<qint64>(0, size.width() - frozenWidth());
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, int(std::clamp<qint64>(height - pageH, 0, INT_MAX)));
    v->setPageStep(int(std::max<qint64>(1, pageH)));
    v->setSingleStep(20);
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, int(std::clamp<qint64>(width - pageW, 0, INT_MAX)));
    h->setPageStep(int(std::max<qint64>(1, pageW)));
    h->setSingleStep(20);
}

// Sum n is the size of the first n rows, so the frozen count is itself the index. It is limited to
// the last entry for a grid with fewer rows than it freezes.
qint64 GridView::frozenHeight() const
{
    return m_rowPos[std::size_t(std::min(gridFrozenRows(), int(m_rowPos.size()) - 1))];
}

qint64 GridView::frozenWidth() const
{
    return m_colPos[std::size_t(std::min(gridFrozenCols(), int(m_colPos.size()) - 1))];
}

// Needs up-to-date sums and a valid row. Frozen rows ignore the scroll bar, others move up by its
// value: with rows 20 high, one frozen and a scroll of 25, row 3 lies at 20 + 60 - 20 - 25 = 35. A
// row scrolled under the frozen band gets a position inside or above it.
int GridView::viewportRowY(int row) const
{
    const int frozen = std::min(gridFrozenRows(), gridRowCount());
    if (row < frozen)
        return int(m_rowPos[std::size_t(row)]);
    return int(frozenHeight() + m_rowPos[std::size_t(row)] - m_rowPos[std::size_t(frozen)]
               - verticalScrollBar()->value());
}

int GridView::viewportColX(int col) const
{
    const int frozen = std::min(gridFrozenCols(), gridColCount());
    if (col < frozen)
        return int(m_colPos[std::size_t(col)]);
    return int(frozenWidth() + m_colPos[std::size_t(col)] - m_colPos[std::size_t(frozen)]
               - horizontalScrollBar()->value());
}

QRect GridView::cellRect(int row, int col) const
{
    return blockRect({row, col, row, col});
}

// The result is not cut to the viewport or the frozen band. It is empty when an index lies outside
// the grid or when all rows or all columns of the block are hidden.
QRect GridView::blockRect(const GridBlock &block) const
{
    ensureGeometry();
    if (block.row1 < 0 || block.col1 < 0 || block.row2 >= gridRowCount() || block.col2 >= gridColCount())
        return {};
    const int top = viewportRowY(block.row1);
    const int left = viewportColX(block.col1);
    const int height = int(m_rowPos[std::size_t(block.row2) + 1] - m_rowPos[std::size_t(block.row1)]);
    const int width = int(m_colPos[std::size_t(block.col2) + 1] - m_colPos[std::size_t(block.col1)]);
    if (height <= 0 || width <= 0)
        return {};
    return QRect(left, top, width, height);
}

// An invalid row gives 0, which is also the top of a real first row, so callers that need to tell
// them apart must check the index themselves. A hidden row still has a top.
int GridView::rowTop(int row) const
{
    ensureGeometry();
    return row >= 0 && row < gridRowCount() ? viewportRowY(row) : 0;
}

int GridView::colLeft(int col) const
{
    ensureGeometry();
    return col >= 0 && col < gridColCount() ? viewportColX(col) : 0;
}

// The frozen band is tested first because it covers the rows scrolled beneath it. Below it, y is
// turned back into a position in the sums: with rows 20 high, one frozen and a scroll of 25, y =
// 30 becomes 30 - 20 + 25 + 20 = 55, which is row 2. Above the view or past the last row the
// answer is -1.
int GridView::rowAt(int y) const
{
    ensureGeometry();
    const int rows = gridRowCount();
    const int frozen = std::min(gridFrozenRows(), rows);
    if (y < 0)
        return -1;
    if (y < frozenHeight())
        return indexAt(m_rowPos, 0, frozen, y);
    const qint64 content = y - frozenHeight() + verticalScrollBar()->value() + m_rowPos[std::size_t(frozen)];
    return indexAt(m_rowPos, frozen, rows, content);
}

// Works as rowAt does, with the column sums and the horizontal bar.
int GridView::colAt(int x) const
{
    ensureGeometry();
    const int cols = gridColCount();
    const int frozen = std::min(gridFrozenCols(), cols);
    if (x < 0)
        return -1;
    if (x < frozenWidth())
        return indexAt(m_colPos, 0, frozen, x);
    const qint64 content = x - frozenWidth() + horizontalScrollBar()->value() + m_colPos[std::size_t(frozen)];
    return indexAt(m_colPos, frozen, cols, content);
}

// Finds the column whose right edge lies within the grip of x, trying points from right to left.
// With an edge at 80 and x = 82, the points from 85 down to 80 hit the next column, and 79 hits
// the one that ends there. Just past the last column its edge can still be gripped. Row 0 supplies
// the rectangle, so a grid without rows gives -1.
int GridView::colBorderAt(int x) const
{
    for (int dx = -kBorderGrip; dx <= kBorderGrip; ++dx) {
        const int col = colAt(x - dx);
        if (col >= 0) {
            const QRect r = cellRect(0, col);
            if (!r.isEmpty() && std::abs(r.right() + 1 - x) <= kBorderGrip)
                return col;
        }
    }
    return -1;
}

int GridView::rowBorderAt(int y) const
{
    // The points run from below y to above it, so of two edges within reach the lower one wins.
    for (int dy = -kBorderGrip; dy <= kBorderGrip; ++dy) {
        const int row = rowAt(y - dy);
        if (row >= 0) {
            const QRect r = cellRect(row, 0);
            if (!r.isEmpty() && std::abs(r.bottom() + 1 - y) <= kBorderGrip)
                return row;
        }
    }
    return -1;
}

void GridView::scrollToCell(int row, int col)
{
    ensureGeometry();
    const QSize size = viewport()->size();
    // Frozen rows always keep their place and invalid ones are ignored, so neither moves the bar.
    if (row >= gridFrozenRows() && row < gridRowCount()) {
        const qint64 top = m_rowPos[std::size_t(row)] - frozenHeight();
        const qint64 bottom = m_rowPos[std::size_t(row) + 1] - frozenHeight();
        const qint64 page = size.height() - frozenHeight();
        QScrollBar *v = verticalScrollBar();
        if (top < v->value())
            v->setValue(int(top));
        else if (bottom > v->value() + page)
            v->setValue(int(std::min(top, bottom - page)));
    }
    if (col >= gridFrozenCols() && col < gridColCount()) {
        const qint64 left = m_colPos[std::size_t(col)] - frozenWidth();
        const qint64 right = m_colPos[std::size_t(col) + 1] - frozenWidth();
        const qint64 page = size.width() - frozenWidth();
        QScrollBar *h = horizontalScrollBar();
        if (left < h->value())
            h->setValue(int(left));
        else if (right > h->value() + page)
            h->setValue(int(std::min(left, right - page)));
    }
}

int GridView::lackingWidth() const
{
    ensureGeometry();
    return int(std::max<qint64>(0, m_colPos.back() - viewport()->width()));
}

// Tells how many pixels the view lacks in each direction to show all cells, given that it can grow
// by at most `spare`; a negative value means room to give away.
QSize GridView::lackingSize(const QSize &spare) const
{
    ensureGeometry();
    // From the frame, not the viewport: a scroll bar that the last change of range calls for
    // shows only with the next layout pass, and the viewport does not know of it yet.
    const int frame = 2 * frameWidth();
    // The stretched part is taken off, or a view that fills its width would never report surplus
    // room. Halving INT_MAX leaves space to add the frame and a bar without overflow.
    const int wide = int(std::min<qint64>(m_colPos.back() - m_stretch, INT_MAX / 2)) + frame - width();
    const int high = int(std::min<qint64>(m_rowPos.back(), INT_MAX / 2)) + frame - height();
    const auto barStays = [](Qt::ScrollBarPolicy policy, int lacking, int room) {
        return policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && lacking > room);
    };
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    // each bar takes room from the other direction, so that one may bring the other
    bool vertical = false;
    bool horizontal = false;
    // The second pass lets a horizontal bar bring a vertical one. With nothing spare, 5 lacking in
    // width, 0 in height and bars 17 thick, the first pass finds only the horizontal bar and the
    // second adds the vertical, giving 22 and 17. Two passes suffice, as the vertical bar can only
    // join when the horizontal one is already counted.
    for (int pass = 0; pass < 2; ++pass) {
        vertical = barStays(verticalScrollBarPolicy(), high + (horizontal ? barHeight : 0), spare.height());
        horizontal = barStays(horizontalScrollBarPolicy(), wide + (vertical ? barWidth : 0), spare.width());
    }
    return {wide + (vertical ? barWidth : 0), high + (horizontal ? barHeight : 0)};
}

// By default there are no joined cells. An override appends its blocks for the given rows and
// columns, which paintArea passes in ascending order without hidden ones.
void GridView::gridBlocks(const std::vector<int> &, const std::vector<int> &, std::vector<GridBlock> &) const
{
}

// Picks the range of rows or columns to paint in one area. The viewport position of an index is
// base plus its distance in the sums from origin, the same reckoning as in viewportRowY. With
// nothing frozen, the frozen range ends at -1 and paintArea skips it.
GridAxis GridView::screenAxis(bool vertical, bool frozen) const
{
    const std::vector<qint64> &pos = vertical ? m_rowPos : m_colPos;
    const int count = vertical ? gridRowCount() : gridColCount();
    const int frozenCount = std::min(count, vertical ? gridFrozenRows() : gridFrozenCols());
    const qint64 frozenSize = vertical ? frozenHeight() : frozenWidth();
    const int extent = vertical ? viewport()->height() : viewport()->width();
    GridAxis axis;
    axis.prefix = &pos;
    if (frozen) {
        axis.first = 0;
        axis.last = frozenCount - 1;
        axis.origin = 0;
        axis.base = 0;
        return axis;
    }
    const int offset = vertical ? verticalScrollBar()->value() : horizontalScrollBar()->value();
    const qint64 startContent = pos[std::size_t(frozenCount)] + offset;
    const qint64 endContent = startContent + std::max<qint64>(0, extent - frozenSize);
    axis.origin = frozenCount;
    axis.base = double(frozenSize - offset);
    axis.first = frozenCount;
    // With rows 20 high, one frozen, a scroll of 25 and a viewport 100 high, the content from 45
    // to 125 shows. The first row is 2, which holds 45; the last is 7, one past the final visible
    // row, and paintOne drops it because it misses the clip.
    const auto firstIt = std::upper_bound(pos.begin() + frozenCount, pos.end(), startContent);
    axis.first = std::max(frozenCount, int(firstIt - pos.begin()) - 1);
    const auto lastIt = std::lower_bound(pos.begin() + axis.first, pos.end(), endContent);
    axis.last = std::min(count - 1, int(lastIt - pos.begin()));
    return axis;
}

bool GridView::viewportEvent(QEvent *event)
{
    // A tip can be asked for before watchModel has supplied a model.
    if (event->type() == QEvent::ToolTip && m_model) {
        const auto *help = static_cast<QHelpEvent *>(event);
        int row = rowAt(help->pos().y());
        int col = colAt(help->pos().x());
        if (row >= 0 && col >= 0) {
            // a block shows the text of its first cell across its whole width
            QRect area = cellRect(row, col);
            std::vector<GridBlock> blocks;
            gridBlocks({row}, {col}, blocks);
            if (!blocks.empty()) {
                area = blockRect(blocks.front());
                row = blocks.front().row1;
                col = blocks.front().col1;
            }
            if (m_grid->m_delegate->showCutText(*help, viewport(), area, m_model->index(row, col), m_grid->font()))
                return true;
        }
        // a whole text shows no tip, and the grid's own tooltip, if it has one, its own
        QToolTip::hideText();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void GridView::paintEvent(QPaintEvent *event)
{
    ensureGeometry();
    QPainter painter(viewport());
    // Areas beyond the last row and column are not painted by any cell, so this fill is what
    // clears old pixels there.
    painter.fillRect(event->rect(), gridOutsideColor());
    const QRect vp = viewport()->rect();
    const qint64 fh = frozenHeight();
    const qint64 fw = frozenWidth();
    const GridPaintContext context;

    const GridAxis frozenRows = screenAxis(true, true);
    const GridAxis scrollRows = screenAxis(true, false);
    const GridAxis frozenCols = screenAxis(false, true);
    const GridAxis scrollCols = screenAxis(false, false);

    // When the frozen cells are larger than the viewport, a side turns negative; the rectangle
    // then counts as empty and paintArea leaves it out.
    const QRectF scrollArea(double(fw), double(fh), vp.width() - double(fw), vp.height() - double(fh));
    paintArea(painter, scrollRows, scrollCols, scrollArea, context);
    paintArea(painter, scrollRows, frozenCols, QRectF(0, double(fh), double(fw), scrollArea.height()), context);
    paintArea(painter, frozenRows, scrollCols, QRectF(double(fw), 0, scrollArea.width(), double(fh)), context);
    paintArea(painter, frozenRows, frozenCols, QRectF(0, 0, double(fw), double(fh)), context);
}

// Draws the blocks first and marks the cells they cover, then draws each unmarked cell as a block
// of its own. Blocks may begin outside the area, hence the clip.
void GridView::paintArea(QPainter &painter, const GridAxis &rows, const GridAxis &cols, const QRectF &clip,
                         const GridPaintContext &context) const
{
    if (clip.isEmpty() || rows.last < rows.first || cols.last < cols.first)
        return;
    const std::vector<int> shownRows = shownIndexes(rows);
    const std::vector<int> shownCols = shownIndexes(cols);
    if (shownRows.empty() || shownCols.empty())
        return;

    std::vector<GridBlock> blocks;
    gridBlocks(shownRows, shownCols, blocks);
    std::vector<char> covered(shownRows.size() * shownCols.size(), 0);
    // Gives the first shown entry at or after an index, so a block that starts out of view is
    // marked from its visible part on. With rows 4, 5, 7 shown, a block of rows 2 to 5 starts at
    // position 0 and covers 4 and 5.
    const auto position = [](const std::vector<int> &shown, int index) {
        return int(std::lower_bound(shown.begin(), shown.end(), index) - shown.begin());
    };

    painter.save();
    painter.setClipRect(clip);
    const auto paintOne = [&](const GridBlock &b) {
        const QRectF rect(QPointF(cols.start(b.col1), rows.start(b.row1)),
                          QPointF(cols.end(b.col2), rows.end(b.row2)));
        const QRectF visible = rect.intersected(clip);
        if (visible.isEmpty())
            return;
        // The cell gets its whole rectangle along with the visible part, so that its content can
        // be placed by the full size while partly scrolled away.
        gridPaintCell(painter, rect, visible, b.row1, b.col1, context);
        const GridLinePen pen = gridLinePen(b.row1, b.col1);
        if ((pen.horizontal || pen.vertical) && pen.width > 0) {
            // Line widths are meant for 96 dots per inch and grow with a printer's resolution:
            // width 1 becomes 6.25 at 600.
            const double w = pen.width * (context.printing ? painter.device()->logicalDpiX() / 96.0 : 1.0);
            // Lines lie inside the cell's own bottom and right edges and come after its content,
            // so neither this cell nor its neighbours paint over them.
            if (pen.horizontal)
                painter.fillRect(QRectF(rect.left(), rect.bottom() - w, rect.width(), w), pen.color);
            if (pen.vertical)
                painter.fillRect(QRectF(rect.right() - w, rect.top(), w, rect.height()), pen.color);
        }
    };
    for (const GridBlock &b : blocks) {
        const int r1 = position(shownRows, b.row1);
        const int c1 = position(shownCols, b.col1);
        for (int r = r1; r < int(shownRows.size()) && shownRows[std::size_t(r)] <= b.row2; ++r)
            for (int c = c1; c < int(shownCols.size()) && shownCols[std::size_t(c)] <= b.col2; ++c)
                covered[std::size_t(r) * shownCols.size() + std::size_t(c)] = 1;
        paintOne(b);
    }
    for (std::size_t r = 0; r < shownRows.size(); ++r)
        for (std::size_t c = 0; c < shownCols.size(); ++c)
            if (!covered[r * shownCols.size() + c])
                paintOne({shownRows[r], shownCols[c], shownRows[r], shownCols[c]});
    painter.restore();
}

void GridView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The stretch depends on the viewport's width, so a resize makes all column sums stale.
    if (m_extendLastCol)
        m_colsDirtyFrom = 0;
    ensureGeometry();
    // ensureGeometry returns early when no sum is dirty, but the page sizes depend on the viewport
    // and must follow each resize.
    updateScrollBars();
}

void GridView::scrollContentsBy(int, int)
{
    // The pixels cannot simply be shifted, because the frozen rows and columns stay in place while
    // the rest moves.
    viewport()->update();
}

// --- the user's actions go to the grid -----------------------------------------------------

int GridView::rowAt(const QMouseEvent *event) const
{
    // The event's position is relative to the viewport, as the sums' reckoning expects; fractions
    // are rounded, so 19.6 counts as 20.
    return rowAt(event->position().toPoint().y());
}

int GridView::colAt(const QMouseEvent *event) const
{
    return colAt(event->position().toPoint().x());
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    // Focus moves before the grid sees the press, so the focus events have already run when
    // userPress starts.
    setFocus(Qt::MouseFocusReason);
    m_grid->userPress(event, rowAt(event), colAt(event));
}

// As with a press, a row or column of -1 tells the grid that the pointer is outside the cells.
void GridView::mouseMoveEvent(QMouseEvent *event) { m_grid->userMove(event, rowAt(event), colAt(event)); }
void GridView::mouseReleaseEvent(QMouseEvent *event) { m_grid->userRelease(event, rowAt(event), colAt(event)); }
void GridView::mouseDoubleClickEvent(QMouseEvent *event) { m_grid->userDoubleClick(event, rowAt(event), colAt(event)); }
// The base class is not called, so arrow and page keys do not scroll the area by themselves; the
// grid decides what they do.
void GridView::keyPressEvent(QKeyEvent *event) { m_grid->userKeyPress(event); }
void GridView::keyReleaseEvent(QKeyEvent *event) { m_grid->userKeyRelease(event); }
void GridView::inputMethodEvent(QInputMethodEvent *event) { m_grid->userInputMethod(event); }

void GridView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repaints so that cells drawn differently with and without focus can follow the change;
    // losing focus does the same.
    viewport()->update();
}

void GridView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace platform
