/*
 * Presents a SheetGrid's displayed sheet to GridView through overrides that report counts, sizes,
 * spans and colours and paint single cells. Sheet data is reached through model(), and the grid's
 * own settings through m_grid.
 */
#pragma once

// The cell area of a SheetGrid: draws the displayed sheet.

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
    // Stays 1 when the column headings are switched off; gridRowHeight then gives row 0 no height.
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

private:
    const SheetGridModel &model() const;

    // Must not be null, because model() and the painting read through it.
    SheetGrid *m_grid;
};

} // namespace platform
