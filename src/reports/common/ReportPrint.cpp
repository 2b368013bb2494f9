/*
 * Copies a grid into the global print table (g_lPrintRows, g_lPrintCols, g_vPrintData) and then
 * shows the shared preview form modally. The table has to be filled before the preview is shown,
 * which is why the filling and the showing can also be called separately. In the table, column 0
 * carries the row key, columns from 1 the printed cells, and row 0 the headings. The two grid
 * kinds differ in how they number columns and in which key column means none.
 */
#include "reports/common/ReportPrint.h"

#include "core/LibConfig.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"

#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// The preview loaded from the print table, with the report's settings and heading lines.
frmFlexPrint &loadPreview(const GridPrint &print)
{
    frmFlexPrint &preview = frmFlexPrint::instance();
    preview.m_iSimplePrint = print.simplePrint;
    preview.m_strApp = print.app;
    preview.m_iNameCols = print.nameColumns;
    // The preview is one shared instance, so all seven lines are written each time; a heading
    // missing from the list becomes empty instead of keeping the text of an earlier print.
    for (int line = 0; line < 7; ++line)
        preview.lblInfo(line).setPlainText(print.headings.value(line));
    return preview;
}

} // namespace

void printGrid(const platform::SheetGrid &grid, const GridPrint &print)
{
    if (fillPrintTable(grid, print))
        showSheetPrint(print);
}

bool fillPrintTable(const platform::SheetGrid &grid, const GridPrint &print)
{
    const int rows = grid.maxRows();
    if (rows <= 0)
        return false;
    const int cols = int(print.columns.size());
    g_lPrintRows = rows;
    g_lPrintCols = cols;
    g_vPrintData.resize(cols, rows);
    QString carried;
    // Row 0 is the heading row and comes on top of the count, so the loop includes `rows` itself.
    for (int r = 0; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            // Titles replace the headings as a whole: if the list is shorter than the columns, the
            // remaining headings print empty.
            QString text = r == 0 && !print.titles.isEmpty() ? print.titles.value(c - 1)
                                                             : grid.getText(print.columns.at(c - 1), r);
            // First-column texts "A", "", "", "B" print as "A", "A", "A", "B", so that a row still
            // names its group when the grid shows the name only once.
            if (c == 1 && print.carryFirst) {
                if (text.isEmpty())
                    text = carried;
                else
                    carried = text;
            }
            g_vPrintData(c, r) = text;
        }
        // Grid columns count from 1 here, which leaves 0 free to mean that there is no key.
        if (r > 0 && print.keyColumn > 0)
            g_vPrintData(0, r) = grid.getText(print.keyColumn, r);
    }
    return true;
}

void showSheetPrint(const GridPrint &print)
{
    frmFlexPrint &preview = loadPreview(print);
    platform::OutlineGrid &table = preview.grdOrder();
    table.setCellAlignment({0, 0, table.rows() - 1, table.cols() - 1}, platform::GridAlignment::CenterCenter);
    preview.showModal();
}

void printGrid(const platform::OutlineGrid &grid, const GridPrint &print)
{
    // Holds the source row of each print row, starting with heading row 0. Chosen rows 3 and 5
    // give {0, 3, 5}, so two rows are printed and print row 1 comes from grid row 3.
    QList<int> printed{0};
    if (print.rows.isEmpty()) {
        for (int r = 1; r < grid.rows(); ++r)
            printed.append(r);
    } else {
        printed.append(print.rows);
    }
    const int rows = int(printed.size()) - 1;
    if (rows <= 0)
        return;
    const int cols = int(print.columns.size());
    g_lPrintRows = rows;
    g_lPrintCols = cols;
    g_vPrintData.resize(cols, rows);
    for (int r = 0; r <= rows; ++r) {
        const int source = printed.at(r);
        for (int c = 1; c <= cols; ++c)
            g_vPrintData(c, r) = grid.textMatrix(source, print.columns.at(c - 1));
        // Column 0 is a real column in this grid, so a GridPrint left at its default key of 0
        // hands over that column; only a negative value leaves the key out.
        if (r > 0 && print.keyColumn >= 0)
            g_vPrintData(0, r) = grid.textMatrix(source, print.keyColumn);
    }
    frmFlexPrint &preview = loadPreview(print);
    if (print.centreCells) {
        platform::OutlineGrid &table = preview.grdOrder();
        table.setCellAlignment({0, 0, table.rows() - 1, table.cols() - 1}, platform::GridAlignment::CenterCenter);
    }
    preview.showModal();
}

void showPrintTable(const GridPrint &print)
{
    // Relies on the caller having set the row and column counts as well as the cells of the print
    // table.
    loadPreview(print).showModal();
}

QString tableDateLine()
{
    return u"制表日期："_s + LIB_GetSysVar(1).toString();
}

QString tableWorkerLine()
{
    return u"制表人："_s + LIB_GetSysVar(4).toString();
}

} // namespace reports
