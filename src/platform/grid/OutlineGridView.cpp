/*
 * Answers the base view's questions about rows, columns, merges and grid lines, and paints single
 * cells. It holds no table data: counts and sizes come from the grid and its model, colours,
 * selection and outline settings from the grid, and they are read afresh on each call. To paint a
 * cell it builds a style option with colours and state, hands that to the grid's delegate, and
 * then draws the outline box or the sort arrow on top. The outer border is added last, after the
 * base class has painted the table.
 */
#include "platform/grid/OutlineGridView.h"

#include "platform/grid/GridDelegate.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/Twips.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {
// Style 0 draws no lines, 4 only horizontal ones, 8 only vertical ones, and other values both.
GridLinePen penFor(int style, const QColor &color, int width)
{
    GridLinePen pen;
    pen.color = color;
    pen.width = width;
    pen.horizontal = style != 0 && style != 8;
    pen.vertical = style != 0 && style != 4;
    return pen;
}
} // namespace

OutlineGridView::OutlineGridView(OutlineGrid *grid)
    : GridView(grid)
    , m_grid(grid)
{
}

int OutlineGridView::gridRowCount() const { return m_grid->m_model->rows(); }
int OutlineGridView::gridColCount() const { return m_grid->m_model->cols(); }
int OutlineGridView::gridFrozenRows() const { return m_grid->m_model->fixedRows(); }
int OutlineGridView::gridFrozenCols() const { return m_grid->m_model->fixedCols(); }

int OutlineGridView::gridRowHeight(int row) const
{
    // A hidden row reports 0 whatever height is stored for it, so the stored height is still there
    // when the row is shown again.
    if (m_grid->m_model->rowHidden(row))
        return 0;
    return twipsToPixels(m_grid->rowHeight(row), this, Qt::Vertical);
}

int OutlineGridView::gridColWidth(int col) const
{
    if (m_grid->m_model->colHidden(col))
        return 0;
    return twipsToPixels(m_grid->m_model->colWidth(col), this, Qt::Horizontal);
}

void OutlineGridView::gridBlocks(const std::vector<int> &rows, const std::vector<int> &cols,
                                 std::vector<GridBlock> &out) const
{
    m_grid->m_model->mergeBlocks(rows, cols, out);
}

void OutlineGridView::gridPaintCell(QPainter &painter, const QRectF &rect, const QRectF &visible, int row, int col,
                                    const GridPaintContext &context) const
{
    const OutlineGrid &g = *m_grid;
    const OutlineGridModel &m = *g.m_model;
    QStyleOptionViewItem option;
    option.rect = visible.toRect();
    option.font = g.font();
    option.palette = g.palette();
    option.palette.setColor(QPalette::Base, g.m_backColor);
    option.palette.setColor(QPalette::Text, g.m_foreColor);
    option.palette.setColor(QPalette::Button, g.m_backColorFixed);
    option.palette.setColor(QPalette::ButtonText, g.m_foreColorFixed);
    option.palette.setColor(QPalette::Highlight, g.m_selectionBack);
    option.palette.setColor(QPalette::HighlightedText, g.m_selectionFore);
    option.widget = this;
    option.state = QStyle::State_Enabled;

    // Fixed cells, printed pages and a grid without a current cell get neither the selection nor
    // the focus state.
    const bool fixed = row < m.fixedRows() || col < m.fixedCols();
    if (!context.printing && !fixed && g.m_row >= 0 && g.m_col >= 0) {
        const bool focused = hasFocus() || (g.m_editor != nullptr);
        const bool byRow = g.m_selectionMode == SelectionMode::ByRow;
        // The selection may run backwards from the current cell: m_row 5 with m_rowSel 2 covers
        // rows 2 to 5.
        const int r1 = std::min(g.m_row, g.m_rowSel), r2 = std::max(g.m_row, g.m_rowSel);
        const int c1 = std::min(g.m_col, g.m_colSel), c2 = std::max(g.m_col, g.m_colSel);
        const bool inSelection = row >= r1 && row <= r2 && (byRow || (col >= c1 && col <= c2));
        const bool single = r1 == r2 && c1 == c2 && !byRow;
        const bool current = row == g.m_row && col == g.m_col;
        const bool highlight = g.m_highlight == HighlightMode::Always
            || (g.m_highlight == HighlightMode::WithFocus && focused);
        // With the focus rectangle on, a lone selected cell is not filled. Selection by row never
        // counts as a lone cell, so it keeps its fill.
        if (inSelection && highlight && !(single && g.m_focusRect))
            option.state |= QStyle::State_Selected;
        if (current && g.m_focusRect && focused && !g.m_editor)
            option.state |= QStyle::State_HasFocus;
    }

    const bool button = g.m_outlineButtons && col == g.m_outlineCol && m.isSubtotal(row) && m.rowOutlineLevel(row) > 0;
    if (button) {
        // the +/- box sits at the left of the cell; the text follows it
        const double scale = context.printing ? painter.device()->logicalDpiX() / 96.0 : 1.0;
        const double size = 9 * scale;
        QRectF box(rect.left() + 4 * scale, rect.center().y() - size / 2, size, size);
        QStyleOptionViewItem textOption = option;
        textOption.rect = visible.toRect().adjusted(int(size + 6 * scale), 0, 0, 0);
        const QVariant back = m.data(m.index(row, col), Qt::BackgroundRole);
        // The delegate is given only the area right of the box, so this strip, 15 pixels wide at
        // scale 1, needs its own background: the cell's brush if the model has one, otherwise the
        // grid's.
        painter.fillRect(visible.intersected(QRectF(rect.left(), rect.top(), size + 6 * scale, rect.height())),
                         back.isValid() ? back.value<QBrush>() : QBrush(g.m_backColor));
        g.m_delegate->paintCell(&painter, textOption, m.index(row, col),
                                rect.adjusted(size + 6 * scale, 0, 0, 0));
        // Saved and restored so that the pen and brush set for the box don't carry over into later
        // drawing with the same painter.
        painter.save();
        painter.setPen(QPen(g.m_foreColor, scale));
        painter.setBrush(g.m_backColor);
        painter.drawRect(box);
        const QPointF c = box.center();
        // At scale 1 this is 9 / 2 - 2 = 2.5, which leaves a gap of 2 between the stroke and the
        // box edge.
        const double arm = size / 2 - 2 * scale;
        painter.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
        // The second stroke turns the minus into a plus, so a plus marks a collapsed row.
        if (m.isCollapsed(row))
            painter.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
        painter.restore();
    } else {
        g.m_delegate->paintCell(&painter, option, m.index(row, col), rect);
    }

    // The arrow belongs to the last fixed row. Without fixed rows the test compares with -1 and no
    // arrow is drawn.
    if (!context.printing && g.m_headingActions.testFlag(HeadingAction::ShowSortIndicator) && row == m.fixedRows() - 1
        && col == g.m_sortedCol) {
        const double s = 4;
        const QPointF tip(rect.right() - 8, rect.center().y());
        QPainterPath arrow;
        // Only GenericDescending points down; every other order gets the upward arrow.
        if (g.m_sortedOrder == SortSetting::GenericDescending) {
            arrow.moveTo(tip + QPointF(-s, -s / 2));
            arrow.lineTo(tip + QPointF(s, -s / 2));
            arrow.lineTo(tip + QPointF(0, s / 2));
        } else {
            arrow.moveTo(tip + QPointF(-s, s / 2));
            arrow.lineTo(tip + QPointF(s, s / 2));
            arrow.lineTo(tip + QPointF(0, -s / 2));
        }
        painter.fillPath(arrow, g.m_foreColorFixed);
    }
}

GridLinePen OutlineGridView::gridLinePen(int row, int col) const
{
    const OutlineGridModel &m = *m_grid->m_model;
    const bool fixed = row < m.fixedRows() || col < m.fixedCols();
    return fixed ? penFor(m_grid->m_gridLinesFixed, m_grid->m_gridColorFixed, m_grid->m_gridLineWidth)
                 : penFor(m_grid->m_gridLines, m_grid->m_gridColor, m_grid->m_gridLineWidth);
}

QColor OutlineGridView::gridOutsideColor() const
{
    return m_grid->m_backColorOutside;
}

void OutlineGridView::paintEvent(QPaintEvent *event)
{
    GridView::paintEvent(event);
    // An empty table must leave here, or the last row or column below would be -1.
    if (!m_grid->m_outerBorderColor.isValid() || gridRowCount() == 0 || gridColCount() == 0)
        return;
    const QRect last = blockRect({0, 0, gridRowCount() - 1, gridColCount() - 1});
    if (last.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(m_grid->m_outerBorderColor);
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, so it is shrunk
    // to keep the right and bottom lines inside the table.
    painter.drawRect(last.adjusted(0, 0, -1, -1));
}

} // namespace platform
