/*
 * Declares the hooks through which the base view lays out and paints, each answered from the grid
 * given to the constructor. Painting changes nothing in the grid, as the hooks are const.
 */
#pragma once

// The cell area of an OutlineGrid: draws the table with its merges, outline buttons and
// selection.

#include "platform/grid/GridView.h"

namespace platform {

class OutlineGrid;

class OutlineGridView final : public GridView
{
    Q_OBJECT

public:
    explicit OutlineGridView(OutlineGrid *grid);

    // Pixels for this view's resolution, with 0 for a hidden row.
    int gridRowHeight(int row) const override;
    int gridColWidth(int col) const override;

protected:
    int gridRowCount() const override;
    int gridColCount() const override;
    int gridFrozenRows() const override;
    int gridFrozenCols() const override;
    void gridBlocks(const std::vector<int> &rows, const std::vector<int> &cols,
                    std::vector<GridBlock> &out) const override;
    void gridPaintCell(QPainter &painter, const QRectF &rect, const QRectF &visible, int row, int col,
                       const GridPaintContext &context) const override;
    GridLinePen gridLinePen(int row, int col) const override;
    QColor gridOutsideColor() const override;

    void paintEvent(QPaintEvent *event) override;

private:
    // Used without a null check throughout, so it must point to a living grid whenever the view is
    // asked something.
    OutlineGrid *m_grid;
};

} // namespace platform
