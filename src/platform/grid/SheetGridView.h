#pragma once

// The cell area of a SheetGrid: draws the displayed sheet and hands the user's mouse and
// key actions to the grid.

#include "platform/grid/GridView.h"

namespace platform {

class SheetGrid;
class SheetGridModel;

class SheetGridView final : public GridView
{
    Q_OBJECT

public:
    explicit SheetGridView(SheetGrid *grid);

protected:
    int gridRowCount() const override;
    int gridColCount() const override;
    int gridFrozenRows() const override { return 1; }
    int gridFrozenCols() const override { return 1; }
    int gridRowHeight(int row) const override;
    int gridColWidth(int col) const override;
    void gridBlocks(const std::vector<int> &rows, const std::vector<int> &cols,
                    std::vector<GridBlock> &out) const override;
    void gridPaintCell(QPainter &painter, const QRectF &rect, const QRectF &visible, int row, int col,
                       const GridPaintContext &context) const override;
    GridLinePen gridLinePen(int row, int col) const override;
    QColor gridOutsideColor() const override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    const SheetGridModel &model() const;

    SheetGrid *m_grid;
};

} // namespace platform
