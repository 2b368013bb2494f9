#pragma once

// The scrolling cell area of both grids: top rows and left columns that never scroll, rows
// and columns of any size (0 for hidden ones), blocks of cells drawn as one (spans and
// merges), grid lines, and one cell-painting routine used for the screen and the printer.
// Row and column positions are prefix sums rebuilt lazily from the first changed index, so
// that appending rows or hiding many of them costs one pass, not one call per row. The user's
// mouse, keys and typed text go to the grid the view belongs to.

#include <QAbstractScrollArea>
#include <QColor>

#include <vector>

class QAbstractItemModel;

namespace platform {
class GridWidget;
}

namespace platform {

struct GridBlock
{
    int row1 = 0;
    int col1 = 0;
    int row2 = 0;
    int col2 = 0;
};

struct GridLinePen
{
    bool horizontal = true;
    bool vertical = true;
    QColor color;
    int width = 1;
};

// One axis of a painted area: indexes first to last, placed by the view's prefix sums,
// multiplied by scale and shifted so that index `origin` starts at `base`.
struct GridAxis
{
    const std::vector<qint64> *prefix = nullptr;
    int first = 0;
    int last = -1;
    int origin = 0;
    double base = 0;
    double scale = 1;
    double start(int index) const { return base + double((*prefix)[std::size_t(index)] - (*prefix)[std::size_t(origin)]) * scale; }
    double end(int index) const { return start(index + 1); }
};

struct GridPaintContext
{
    bool printing = false;
};

class GridView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit GridView(GridWidget *grid);

    // Follows the model's row, column and reset signals, and repaints on data changes.
    void watchModel(QAbstractItemModel *model);

    void invalidateGeometry();
    void invalidateRowsFrom(int row);
    void invalidateColsFrom(int col);
    void setExtendLastCol(bool extend);

    // Viewport coordinates. A hidden row or column gives an empty rectangle.
    QRect cellRect(int row, int col) const;
    QRect blockRect(const GridBlock &block) const;
    int rowAt(int y) const;
    int colAt(int x) const;
    int rowTop(int row) const;
    int colLeft(int col) const;
    // The column (row) whose right (bottom) border lies at x (y) within a few pixels, -1 none.
    int colBorderAt(int x) const;
    int rowBorderAt(int y) const;
    void scrollToCell(int row, int col);
    // The pixels by which the columns are wider than the cell area, 0 when they all show.
    int lackingWidth() const;
    // The pixels by which the view is narrower and lower than its rows and columns, its frame
    // and the scroll bars that stay: a direction's bar stays where the view, grown by at most
    // `spare`, still cannot show all of that direction. Negative where the view is larger.
    QSize lackingSize(const QSize &spare) const;

    // Paints the cells of the two axes, clipped to `clip`, through the grid's cell painter.
    void paintArea(QPainter &painter, const GridAxis &rows, const GridAxis &cols, const QRectF &clip,
                   const GridPaintContext &context) const;

protected:
    virtual int gridRowCount() const = 0;
    virtual int gridColCount() const = 0;
    virtual int gridFrozenRows() const = 0;
    virtual int gridFrozenCols() const = 0;
    virtual int gridRowHeight(int row) const = 0; // pixels, 0 when hidden
    virtual int gridColWidth(int col) const = 0;
    // Blocks meeting the given visible rows and columns (both ascending).
    virtual void gridBlocks(const std::vector<int> &rows, const std::vector<int> &cols,
                            std::vector<GridBlock> &out) const;
    // `rect` is the whole cell or block, `visible` the part of it inside the painted area.
    virtual void gridPaintCell(QPainter &painter, const QRectF &rect, const QRectF &visible, int row,
                               int col, const GridPaintContext &context) const = 0;
    virtual GridLinePen gridLinePen(int row, int col) const = 0;
    virtual QColor gridOutsideColor() const = 0;

    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ensureGeometry() const;
    void updateScrollBars() const;
    qint64 frozenHeight() const;
    qint64 frozenWidth() const;
    int viewportRowY(int row) const;
    int viewportColX(int col) const;
    GridAxis screenAxis(bool vertical, bool frozen) const;
    int rowAt(const QMouseEvent *event) const;
    int colAt(const QMouseEvent *event) const;

    GridWidget *m_grid;
    const QAbstractItemModel *m_model = nullptr;
    mutable std::vector<qint64> m_rowPos;
    mutable std::vector<qint64> m_colPos;
    mutable int m_rowsDirtyFrom = 0;
    mutable int m_colsDirtyFrom = 0;
    bool m_extendLastCol = false;
    mutable qint64 m_stretch = 0; // what the last column got to fill the cell area
};

} // namespace platform
