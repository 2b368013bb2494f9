/*
 * Sets up the header grid of an information window and fits it to the size of its widget.
 * initHeaderGrid() fixes the shape, colours and captions once and then calls sizeHeaderGrid(),
 * which can be repeated on every resize because it touches only widths, heights and alignment. The
 * captions must be in place before sizing, since their text widths decide the column widths.
 */
#include "info/InfoHeader.h"

#include "platform/Twips.h"
#include "platform/grid/OutlineGrid.h"

#include <cmath>

namespace info {

namespace {

int twips(const QWidget *widget, int pixels, Qt::Orientation orientation)
{
    return int(std::lround(platform::pixelsToTwips(pixels, widget, orientation)));
}

} // namespace

void initHeaderGrid(platform::OutlineGrid &grid, const HeadCaptions &captions)
{
    grid.clear();
    grid.setRows(7);
    grid.setCols(10);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setGridLines(0);
    grid.setHighlight(platform::HighlightMode::Never);
    grid.setFocusRect(false);
    grid.setScrollBars(platform::ScrollBars::None);
    grid.setBackColor(grid.palette().color(QPalette::Window));
    grid.setBackColorOutside(grid.palette().color(QPalette::Window));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // A caption sits one column left of its value: pair 1 has its caption in column 4 and
            // its value in column 5. The value cell gets the Base colour to stand out from the
            // window-coloured rest.
            grid.setTextMatrix(kHeadRows[r], kHeadCols[c] - 1, captions[r][c]);
            grid.setCellBackColor({kHeadRows[r], kHeadCols[c]}, grid.palette().color(QPalette::Base));
        }
    }
    sizeHeaderGrid(grid);
}

void sizeHeaderGrid(platform::OutlineGrid &grid)
{
    const int width = twips(&grid, grid.width(), Qt::Horizontal);
    const int height = twips(&grid, grid.height(), Qt::Vertical);
    // a caption column keeps its 1000 twips unless the user's font needs more
    int captions = 0;
    for (int c = 1; c < grid.cols(); c += 3) {
        int caption = 1000;
        for (int r : kHeadRows) {
            const int text = grid.fontMetrics().horizontalAdvance(grid.textMatrix(r, c)) + 8;
            caption = std::max(caption, twips(&grid, text, Qt::Horizontal));
        }
        grid.setColWidth(c - 1, 200);
        grid.setColWidth(c, caption);
        captions += caption;
    }
    grid.setColWidth(grid.cols() - 1, 200);
    // With a width of 12000 and three captions of 1000, 7850 twips remain and each value column
    // gets 2617. A grid narrower than the fixed parts gives 0 instead of a negative width.
    const int value = std::max(0, int(std::lrint((width - captions - 600 - 400 - 150) / 3.0))); // halves to even
    for (int c : kHeadCols) {
        grid.setColAlignment(c, platform::GridAlignment::LeftCenter);
        grid.setColWidth(c, value);
    }
    // Rows 1, 3 and 5 keep the height they have; only the spacer rows are set below.
    const int h1 = grid.rowHeight(1);
    const int spacer = std::max(0, int(std::lrint((height - 600 - 2 * h1) / 2.0)));
    grid.setRowHeight(0, 200);
    grid.setRowHeight(2, spacer);
    grid.setRowHeight(4, spacer);
    grid.setRowHeight(6, 200);
}

} // namespace info
