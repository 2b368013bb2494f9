/*
 * Answers the base view's questions about geometry, spans, line colours and cell painting for
 * whichever sheet the owning SheetGrid displays. No sheet state is kept here: model() fetches the
 * displayed sheet afresh, so showing another sheet leaves nothing to update in this class.
 * Painting combines the grid's mode, colours and open editor with the model's selection and active
 * cell into one style option, which the grid's delegate then draws.
 */
#include "platform/grid/SheetGridView.h"

#include "platform/grid/GridDelegate.h"
#include "platform/grid/SheetGrid.h"
#include "platform/Twips.h"

#include <QPainter>

namespace platform {

SheetGridView::SheetGridView(SheetGrid *grid)
    : GridView(grid)
    , m_grid(grid)
{
}

const SheetGridModel &SheetGridView::model() const
{
    return m_grid->displayed();
}

int SheetGridView::gridRowCount() const
{
    // maxRows() leaves out heading row 0, so 10 data rows give 11 grid rows, numbered 0 to 10.
    return model().maxRows() + 1;
}

int SheetGridView::gridColCount() const
{
    return model().maxCols() + 1;
}

int SheetGridView::gridRowHeight(int row) const
{
    // A hidden row keeps its number and gets height 0, so grid and model row numbers stay equal.
    if ((row == 0 && !m_grid->m_colHeadersVisible) || model().rowHidden(row))
        return 0;
    return twipsToPixels(model().rowHeight(row) * TwipsPerRowUnit, this, Qt::Vertical);
}

int SheetGridView::gridColWidth(int col) const
{
    if ((col == 0 && !m_grid->m_rowHeadersVisible) || model().colHidden(col))
        return 0;
    return twipsToPixels(model().colWidth(col) * TwipsPerColumnUnit, this, Qt::Horizontal);
}

void SheetGridView::gridBlocks(const std::vector<int> &rows, const std::vector<int> &cols,
                               std::vector<GridBlock> &out) const
{
    for (const SheetGridModel::Span &s : model().spans()) {
        // The lists must be non-empty and ascending, as their ends serve as limits. A span of 2
        // rows from row 3 ends at 3 + 2 - 1 = 4, so it still counts when the listed rows start at
        // 4.
        if (s.row <= rows.back() && s.row + s.rows - 1 >= rows.front() && s.col <= cols.back()
            && s.col + s.cols - 1 >= cols.front())
            out.push_back({s.row, s.col, s.row + s.rows - 1, s.col + s.cols - 1});
    }
}

void SheetGridView::gridPaintCell(QPainter &painter, const QRectF &rect, const QRectF &visible, int row, int col,
                                  const GridPaintContext &context) const
{
    const SheetGridModel &m = model();
    QStyleOptionViewItem option;
    option.rect = visible.toRect();
    option.font = m_grid->font();
    option.palette = m_grid->palette();
    option.palette.setColor(QPalette::Highlight, m_grid->m_selectionColor);
    option.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::Text));
    option.widget = this;
    option.state = QStyle::State_Enabled;

    const bool data = row > 0 && col > 0;
    const SheetOperationMode mode = m_grid->m_mode;
    const bool rowMode = mode == SheetOperationMode::SingleSelect || mode == SheetOperationMode::MultiSelect
        || mode == SheetOperationMode::ExtendedSelect;
    if (data && !context.printing) {
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        // Row modes mark whole selected rows; the other modes mark the cells inside the selection
        // block, bounds included.
        if ((rowMode && m.isRowSelected(row))
            || (!rowMode && m.selectionBlock(&c1, &r1, &c2, &r2) && col >= c1 && col <= c2 && row >= r1 && row <= r2))
            option.state |= QStyle::State_Selected;
        // the active cell may lie inside a span, which is painted from its first cell
        int ac = 0, ar = 0, ac2 = 0, ar2 = 0;
        m.spanAt(m.activeCol(), m.activeRow(), &ac, &ar, &ac2, &ar2);
        const bool editing = m_grid->m_editor && m_grid->m_editCol == m.activeCol() && m_grid->m_editRow == m.activeRow();
        if (!rowMode && !editing && col == ac && row == ar)
            option.state |= QStyle::State_HasFocus;
    }
    // index() takes the row first, unlike the model's own column-first methods. The full cell goes
    // along as rect, since option.rect covers only the visible part.
    m_grid->m_delegate->paintCell(&painter, option, m.index(row, col), rect);
}

GridLinePen SheetGridView::gridLinePen(int row, int col) const
{
    GridLinePen pen;
    pen.color = (row == 0 || col == 0) ? QColor(0xA8, 0xA8, 0xA8) : QColor(0xD4, 0xD4, 0xD4);
    return pen;
}

QColor SheetGridView::gridOutsideColor() const
{
    return m_grid->palette().color(QPalette::Window);
}

} // namespace platform
