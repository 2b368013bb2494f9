#include "print/PreviewSetup.h"

#include "platform/grid/OutlineGrid.h"
#include "print/MarcColumn.h"
#include "print/PreviewGrid.h"
#include "print/PrintTable.h"

#include <QStringList>

using platform::GridAlignment;
using platform::GridRange;
using platform::OutlineGrid;
using platform::RedrawMode;
using platform::SortSetting;

namespace {

QString sortCode(SortSetting setting)
{
    switch (setting) {
    case SortSetting::GenericAscending:
        return QStringLiteral("1");
    case SortSetting::GenericDescending:
        return QStringLiteral("2");
    default:
        return QStringLiteral("0");
    }
}

QString alignCode(GridAlignment alignment)
{
    switch (alignment) {
    case GridAlignment::CenterCenter:
        return QStringLiteral("1");
    case GridAlignment::RightCenter:
        return QStringLiteral("2");
    default:
        return QStringLiteral("0");
    }
}

// "0", "1", "2" as left, centre and right, vertically centred; nullopt for anything else.
std::optional<GridAlignment> alignmentOf(const QString &code)
{
    if (code == u"0")
        return GridAlignment::LeftCenter;
    if (code == u"1")
        return GridAlignment::CenterCenter;
    if (code == u"2")
        return GridAlignment::RightCenter;
    return std::nullopt;
}

// The alignment that a column's data shows: its hidden row 1 carries the alignment that the
// fill, OK and the column commands give the column's cells, while a layout applied aligns the
// column as a whole; row 1 is fixed, so the column's alignment never reaches it.
GridAlignment shownAlignment(const OutlineGrid &grid, int col)
{
    const GridAlignment cell = grid.cellAlignment(1, col);
    return cell == GridAlignment::General ? grid.colAlignment(col) : cell;
}

// Steps common to both rebuilds: the old columns go, column 0 with its numbers stays, and
// the rows take the print table's keys in its order.
void startRebuild(OutlineGrid &grid, int cols)
{
    grid.setRedraw(RedrawMode::Off);
    grid.setCols(1);
    grid.setRedraw(RedrawMode::On);
    grid.setRedraw(RedrawMode::Off);
    grid.setCols(cols);
    grid.setRows(g_lPrintRows + 2);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    paintHeadingRow(grid);
    for (int r = 1; r <= g_lPrintRows; ++r) {
        grid.setRowData(r + 1, g_vPrintData.value(0, r));
        setPrintRow(grid, r + 1, r);
    }
}

// Preview column c from setup row s: headings, the cells from the print table, from the
// records (a MARC row) or as typed (a row without source), the sort setting and the width.
void buildColumn(const OutlineGrid &setup, int s, OutlineGrid &grid, int c)
{
    const QString source = setup.textMatrix(s, kSetupSource);
    grid.setTextMatrix(0, c, setup.textMatrix(s, kSetupHeading));
    grid.setTextMatrix(1, c, source);
    const int k = setup.rowData(s).toInt();
    if (k != 0) {
        setSourceIndex(grid, c, k);
        for (int r = 1; r <= g_lPrintRows; ++r)
            grid.setTextMatrix(r + 1, c, g_vPrintData.value(k, r).toString());
    } else if (source.trimmed().isEmpty()) {
        const QStringList typed = setup.cellData(s, kSetupHeading).toStringList();
        for (int r = 1; r <= g_lPrintRows; ++r)
            grid.setTextMatrix(r + 1, c, typed.value(r - 1));
    } else {
        fillMarcColumn(grid, c, marcSpecsOfSetup(source));
        grid.setTextMatrix(1, c, u'$' + source);
    }
    const QString sort = setup.textMatrix(s, kSetupSort);
    if (sort == u"0")
        grid.setColSort(c, SortSetting::None);
    else if (sort == u"1")
        grid.setColSort(c, SortSetting::GenericAscending);
    else if (sort == u"2")
        grid.setColSort(c, SortSetting::GenericDescending);
    grid.setColWidth(c, setup.cellData(s, kSetupWidth).toInt());
}

void finishRebuild(OutlineGrid &grid, bool rowNumbers)
{
    if (grid.cols() > 1)
        grid.autoSize(1, grid.cols() - 1);
    showRowNumbers(grid, rowNumbers);
    grid.setRowHidden(1, true);
    grid.setRedraw(RedrawMode::Buffered);
    grid.setHighlight(platform::HighlightMode::Never);
}

} // namespace

void readPreviewIntoSetup(const OutlineGrid &grid, OutlineGrid &setup)
{
    setup.setRedraw(RedrawMode::Off);
    // The heading-box column of an earlier save or of a layout applied goes: the save adds it
    // afresh, so that the setup holds one heading-box column however often it is saved.
    setup.setCols(kSetupColumns);
    setup.clear(platform::ClearWhere::Scrollable, platform::ClearWhat::Text);
    setup.setRows(grid.cols());
    for (int c = 1; c < grid.cols(); ++c) {
        const QString source = grid.textMatrix(1, c);
        setup.setRowHidden(c, false);
        setup.setTextMatrix(c, kSetupSource, source);
        setup.setTextMatrix(c, kSetupHeading, grid.textMatrix(0, c));
        setup.setChecked(c, kSetupOutput, !grid.colHidden(c));
        setup.setTextMatrix(c, kSetupSort, sortCode(grid.colSort(c)));
        setup.setTextMatrix(c, kSetupAlign, alignCode(shownAlignment(grid, c)));
        const int k = sourceIndex(grid, c);
        QVariant typed;
        if (k >= 1 && k <= g_lPrintCols) {
            setup.setRowData(c, k);
            setup.setCellData(GridRange(c, kSetupSource), QString());
        } else {
            setup.setRowData(c, 0);
            setup.setTextMatrix(c, kSetupSource, source.mid(1));
            setup.setCellData(GridRange(c, kSetupSource), kNewField);
            if (source.trimmed().isEmpty()) {
                QStringList cells(g_lPrintRows);
                for (int row = 2; row < grid.rows(); ++row) {
                    const int r = printRowOf(grid, row);
                    if (r >= 1 && r <= g_lPrintRows)
                        cells[r - 1] = grid.textMatrix(row, c);
                }
                typed = cells;
            }
        }
        setup.setCellData(GridRange(c, kSetupHeading), typed);
        setup.setCellData(GridRange(c, kSetupWidth), grid.colWidth(c));
    }
    setup.setRedraw(RedrawMode::On);
}

void rebuildForOk(const OutlineGrid &setup, OutlineGrid &grid, bool rowNumbers)
{
    const int n = setup.rows() - 1;
    startRebuild(grid, n + 1);
    const int lastRow = grid.rows() - 1;
    for (int s = 1; s <= n; ++s) {
        buildColumn(setup, s, grid, s);
        if (!setup.isChecked(s, kSetupOutput))
            grid.setColHidden(s, true);
        if (lastRow >= 1)
            grid.setCellAlignment(GridRange(1, s, lastRow, s),
                                  alignmentOf(setup.textMatrix(s, kSetupAlign)).value_or(GridAlignment::LeftCenter));
    }
    finishRebuild(grid, rowNumbers);
}

bool rebuildFromLayout(const OutlineGrid &setup, OutlineGrid &grid)
{
    QList<int> output;
    for (int s = 1; s < setup.rows(); ++s)
        if (setup.isChecked(s, kSetupOutput) && !setup.textMatrix(s, kSetupSource).trimmed().isEmpty())
            output.append(s);
    startRebuild(grid, int(output.size()) + 1);
    for (int c = 1; c <= output.size(); ++c) {
        const int s = output.at(c - 1);
        buildColumn(setup, s, grid, c);
        if (const auto alignment = alignmentOf(setup.textMatrix(s, kSetupAlign)))
            grid.setColAlignment(c, *alignment);
    }
    const int last = grid.cols() - 1;
    if (last >= 1) {
        grid.setCellAlignment(GridRange(0, 1, 0, last), GridAlignment::CenterCenter);
        grid.select(1, 1, 1, last);
        grid.sort(SortSetting::UseColSort);
    }
    const bool rowNumbers = setup.rowData(0).toInt() == 1;
    finishRebuild(grid, rowNumbers);
    return rowNumbers;
}

bool layoutFitsPrintTable(const OutlineGrid &setup)
{
    if (setup.cols() <= kSetupColumns || setup.rows() < 7)
        return false;
    for (int s = 1; s < setup.rows(); ++s) {
        const QString source = setup.textMatrix(s, kSetupSource);
        const int k = setup.rowData(s).toInt();
        if (!setup.isChecked(s, kSetupOutput) || source.trimmed().isEmpty() || k == 0)
            continue;
        if (k < 0 || k > g_lPrintCols || g_vPrintData.value(k, 0).toString() != source)
            return false;
    }
    return true;
}
