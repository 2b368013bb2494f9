/*
 * Sets up outline grids as single-cell text editors and fits the column widths of result grids.
 * Both editor set-ups differ only in the font they choose, then share makeOneCellEditor for
 * everything else.
 */
#include "core/LibEditGrid.h"

#include "core/LibSession.h"
#include "core/LibUserFont.h"
#include "platform/Twips.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"

namespace {

void makeOneCellEditor(platform::OutlineGrid &grid)
{
    using namespace platform;
    grid.setEditable(Editable::KeyboardMouse);
    grid.setAutoResize(false);
    grid.setCols(2);
    grid.setRows(2);
    grid.setColHidden(0, true);
    grid.setRowHidden(0, true);
    grid.setExtendLastCol(true);
    // The height is taken once, in twips, so the grid must already have its final size; a later
    // resize does not change the row.
    grid.setRowHeight(1, int(pixelsToTwips(grid.height(), &grid, Qt::Vertical)));
    grid.setColAlignment(1, GridAlignment::LeftTop);
    grid.setHighlight(HighlightMode::Never);
    grid.setFocusRect(false);
    grid.setScrollBars(ScrollBars::None);
    grid.setEditMaxLength(g_iIdxContMaxLen);
}

} // namespace

void LIB_InitEditGrid(platform::OutlineGrid &grid)
{
    LIB_SetUserFont(&grid);
    makeOneCellEditor(grid);
}

void LIB_InitEditGridLarge(platform::OutlineGrid &grid)
{
    QFont font = grid.font();
    // An empty font name keeps the grid's own family.
    if (!g_strFontName.isEmpty())
        font.setFamily(g_strFontName);
    font.setPointSize(12);
    grid.setFont(font);
    makeOneCellEditor(grid);
}

void LIB_SpreadAutoFitCols(platform::SheetGrid &grid, int firstCol, int lastCol)
{
    if (lastCol == 0)
        lastCol = grid.maxCols();
    // Redrawing stays off while the widths change, so the grid need not repaint for every column.
    grid.setRedraw(false);
    for (int col = firstCol; col <= lastCol; ++col)
        grid.setColWidth(col, platform::fittedWidth(grid, col));
    grid.setRedraw(true);
}
