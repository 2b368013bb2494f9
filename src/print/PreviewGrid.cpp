/*
 * Fills the preview grid from the global print table, straight or transposed, and keeps the
 * bookkeeping that later steps rely on. Hidden row 1 and the cells of column 0 carry the source
 * column and print row as cell data, so the link to the print table survives moves and sorting. A
 * fill sets the grid's size first, then texts and links, then alignment, row numbers and widths.
 */
#include "print/PreviewGrid.h"

#include "platform/grid/OutlineGrid.h"
#include "platform/Twips.h"
#include "print/PrintTable.h"

#include <cmath>

using platform::GridAlignment;
using platform::GridRange;
using platform::OutlineGrid;

namespace {

const QColor kHeadingGrey(0xE0, 0xE0, 0xE0);

bool isQuantityHeading(const QString &heading)
{
    // One of these characters anywhere in the heading is enough, so "册数" and "单价" both count.
    for (const char16_t mark : {u'数', u'套', u'价', u'洋'})
        if (heading.contains(QChar(mark)))
            return true;
    return false;
}

void fill(OutlineGrid &grid, int addOrder, bool transposed)
{
    const int lastCol = g_lPrintCols;
    const int lastRow = g_lPrintRows;
    grid.setRedraw(platform::RedrawMode::Off);
    // Cutting the grid down to column 0 first drops the columns of an earlier fill, so that the
    // new ones do not inherit their settings.
    grid.setCols(1);
    grid.setRedraw(platform::RedrawMode::On);
    grid.setRedraw(platform::RedrawMode::Off);
    // A print table of 3 columns and 5 rows gives 4 columns by 7 rows, or transposed 7 columns by
    // 4 rows.
    grid.setCols(transposed ? lastRow + 2 : lastCol + 1);
    grid.setRows(transposed ? lastCol + 1 : lastRow + 2);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    paintHeadingRow(grid);

    // Print row 0 holds the headings and lands in grid row 1, or in grid column 1 when transposed;
    // the data follow from index 2.
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 1; c <= lastCol; ++c) {
            const QString text = g_vPrintData.value(c, r).toString();
            if (transposed)
                grid.setTextMatrix(c, r + 1, text);
            else
                grid.setTextMatrix(r + 1, c, text);
        }
        if (!transposed) {
            grid.setRowData(r + 1, g_vPrintData.value(0, r));
            setPrintRow(grid, r + 1, r);
        }
    }
    // A transposed column shows a print row, so it has no source column and gets 0.
    for (int c = 1; c < grid.cols(); ++c)
        setSourceIndex(grid, c, transposed ? 0 : c);
    if (!transposed && grid.textMatrix(0, 0).isEmpty())
        grid.setTextMatrix(0, 0, QStringLiteral("序号"));

    const int lastGridRow = grid.rows() - 1;
    for (int c = 1; c < grid.cols(); ++c) {
        // Row 1 is hidden below, so its text is copied to row 0 to be seen; row 1 keeps the source
        // even if the shown heading changes later.
        grid.setTextMatrix(0, c, grid.textMatrix(1, c));
        grid.setCellAlignment(GridRange(0, c), GridAlignment::CenterCenter);
        // Column 1 stays left-aligned whatever its heading says.
        const bool right = c >= 2 && isQuantityHeading(grid.textMatrix(0, c));
        // The range starts at hidden row 1 on purpose: the setup reads a column's alignment back
        // from that cell.
        if (lastGridRow >= 1)
            grid.setCellAlignment(GridRange(1, c, lastGridRow, c),
                                  right ? GridAlignment::RightCenter : GridAlignment::LeftCenter);
    }

    showRowNumbers(grid, addOrder == 1);
    grid.setRowHidden(1, true);
    grid.setRedraw(platform::RedrawMode::Buffered);
    grid.setHighlight(platform::HighlightMode::Never);
    // Beyond 12 columns, column 0 included, the columns only fit their contents and are not
    // widened to the grid.
    if (grid.cols() > 12)
        grid.autoSize(1, grid.cols() - 1);
    else
        ProperSize(grid);
}

} // namespace

void initRawGrid(OutlineGrid &grid, int addOrder)
{
    fill(grid, addOrder, false);
}

void initRawGridTransPos(OutlineGrid &grid, int addOrder)
{
    fill(grid, addOrder, true);
}

void ProperSize(OutlineGrid &grid)
{
    grid.setRedraw(platform::RedrawMode::Off);
    grid.setAutoSizeMode(platform::AutoSizeMode::ColWidth);
    const int last = grid.cols() - 1;
    grid.autoSize(0, last);
    double sum = 0;
    for (int c = 0; c <= last; ++c)
        sum += grid.colWidth(c);
    // Widened to fill the grid, never narrowed: the cells do not wrap, so a column narrower
    // than its contents cuts them, on the page too. A table wider than the grid keeps its
    // widths and the page carries the columns that do not fit on to the pages that follow.
    const double width = platform::pixelsToTwips(grid.width(), &grid);
    // Contents of 6000 in a grid of 9000 give a factor of 1.5, so a column of 1000 becomes 1500;
    // the test on sum also keeps the division from zero.
    if (sum > 0 && width > sum) {
        const double factor = width / sum;
        for (int c = 0; c <= last; ++c)
            grid.setColWidth(c, int(std::lround(grid.colWidth(c) * factor)));
    }
    grid.setAutoSizeMode(platform::AutoSizeMode::RowHeight);
    if (last >= 1)
        grid.autoSize(1, last);
    grid.setRedraw(platform::RedrawMode::Buffered);
}

void hideMarkedParts(OutlineGrid &grid)
{
    if (grid.rows() > 1)
        grid.setRowHidden(1, true);
    for (int c = 1; c < grid.cols(); ++c)
        if (grid.colData(c).toString() == kHiddenColumn)
            grid.setColHidden(c, true);
}

void numberRows(OutlineGrid &grid)
{
    // Data start at row 2, which gets number 1. The numbers follow the position, not the record,
    // so they need renewing after a sort.
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r - 1));
}

int sourceIndex(const OutlineGrid &grid, int col)
{
    return grid.rows() > 1 ? grid.cellData(1, col).toInt() : 0;
}

void setSourceIndex(OutlineGrid &grid, int col, int index)
{
    // Zero or less clears the cell data, which sourceIndex then reads back as 0.
    grid.setCellData(GridRange(1, col), index > 0 ? QVariant(index) : QVariant());
}

int printRowOf(const OutlineGrid &grid, int row)
{
    return grid.cellData(row, 0).toInt();
}

void setPrintRow(OutlineGrid &grid, int row, int printRow)
{
    grid.setCellData(GridRange(row, 0), printRow);
}

int rowNameColumns(const OutlineGrid &grid, int nameColumns, bool transposed)
{
    int col = grid.fixedCols();
    // Grid column 1 holds the headings here; the limit covers a grid with no column after the
    // fixed one.
    if (transposed)
        return std::min(col + 1, grid.cols());
    // With nameColumns 2 and sources 1, 2, 3 the loop stops at grid column 3. Hidden columns are
    // passed over whatever their source, so the result is a grid index, not a count of visible
    // columns.
    for (; col < grid.cols(); ++col) {
        const int source = sourceIndex(grid, col);
        if (!grid.colHidden(col) && (source < 1 || source > nameColumns))
            break;
    }
    return col;
}

void paintHeadingRow(OutlineGrid &grid)
{
    grid.setCellBackColor(GridRange(0, 0, 0, grid.cols() - 1), kHeadingGrey);
}

void showRowNumbers(OutlineGrid &grid, bool shown)
{
    if (shown) {
        numberRows(grid);
        grid.setColHidden(0, false);
        grid.setColData(0, QString());
    } else {
        for (int r = grid.fixedRows(); r < grid.rows(); ++r)
            grid.setTextMatrix(r, 0, QString());
        grid.setColHidden(0, true);
        grid.setColData(0, kHiddenColumn);
    }
}

GridRange selectedRange(const OutlineGrid &grid)
{
    // A selection drawn from row 5, column 4 to row 2, column 6 becomes rows 2 to 5, columns 4 to
    // 6.
    return GridRange(std::min(grid.row(), grid.rowSel()), std::min(grid.col(), grid.colSel()),
                     std::max(grid.row(), grid.rowSel()), std::max(grid.col(), grid.colSel()));
}
