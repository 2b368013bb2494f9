/*
 * Adds a column chooser, row marks and heading sort to an outline grid, each switched on by a flag
 * at construction. The grid's signals drive them: a mouse release over the top-left cell opens the
 * chooser menu, and a click in column 0 flips the mark of the current row. Marks live in the
 * grid's row data and hidden columns in the grid itself, so this object keeps no copy that could
 * fall out of step. Columns are chosen by heading text, which layout() has to write first.
 */
#include "info/InfoGrid.h"

#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbColor.h"

#include <QCursor>
#include <QMenu>

namespace info {

namespace {

// One responder serves the choosers of every grid; the static inside the function is built on
// first use, so no initialisation order matters.
std::function<QAction *(QMenu &)> &chooserResponder()
{
    static std::function<QAction *(QMenu &)> responder;
    return responder;
}


} // namespace

// The grid becomes the parent, so the helper dies with it and the reference m_grid does not
// outlive its target.
InfoGrid::InfoGrid(platform::OutlineGrid &grid, Aids aids)
    : QObject(&grid)
    , m_grid(grid)
{
    if (aids.testFlag(ColumnChooser)) {
        connect(&grid, &platform::OutlineGrid::mouseUp, this,
                [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
                    if (overTopLeftCell(x, y))
                        openChooser();
                });
    }
    if (aids.testFlag(RowMarking))
        connect(&grid, &platform::OutlineGrid::clicked, this, &InfoGrid::markByClick);
    if (aids.testFlag(HeadingSort)) {
        grid.setHeadingActions(platform::HeadingAction::Sort | platform::HeadingAction::ShowSortIndicator);
        // the top-left cell belongs to the chooser: a click there sorts nothing, and the
        // other headings go on sorting
        connect(&grid, &platform::OutlineGrid::beforeSort, this, [](int col, platform::SortSetting *, bool *cancel) {
            if (col == 0)
                *cancel = true;
        });
    }
}

void InfoGrid::layout(const QStringList &headings, int firstWidth, int width, bool keepHidden)
{
    const int n = int(headings.size());
    m_grid.setRows(1);
    // Column 0 comes on top of the headings: five headings give six columns, and heading i lands
    // in column i + 1.
    m_grid.setCols(n + 1);
    m_grid.setFixedRows(1);
    m_grid.setFixedCols(0);
    m_grid.setRowHeight(0, 300);
    m_grid.setColWidth(0, firstWidth);
    m_grid.setTextMatrix(0, 0, QString());
    for (int c = 1; c <= n; ++c) {
        m_grid.setColWidth(c, width);
        m_grid.setTextMatrix(0, c, headings.at(c - 1));
        // With keepHidden a column that the user hid through the chooser stays hidden when the
        // grid is laid out again.
        if (!keepHidden)
            m_grid.setColHidden(c, false);
    }
}

int InfoGrid::dataRows() const
{
    return m_grid.rows() - 1;
}

void InfoGrid::showRowCount(int fewest)
{
    // The lower bound of 1 keeps an empty grid from showing "0". With fewest 2, one data row
    // leaves the cell blank and two rows show "2".
    m_grid.setTextMatrix(0, 0, dataRows() >= std::max(1, fewest) ? QString::number(dataRows()) : QString());
}

bool InfoGrid::isMarked(int row) const
{
    return row >= 1 && row < m_grid.rows() && m_grid.rowData(row).toBool();
}

void InfoGrid::setMarked(int row, bool marked)
{
    if (row < 1 || row >= m_grid.rows())
        return;
    // The flag is what isMarked() reads; the cell colour is set along with it and is never read
    // back.
    m_grid.setRowData(row, marked);
    m_grid.setCellBackColor({row, 0}, platform::colorFromVb(marked ? kMarkColor : kUnmarkedColor));
}

QList<int> InfoGrid::markedRows() const
{
    QList<int> rows;
    for (int r = 1; r < m_grid.rows(); ++r) {
        if (isMarked(r))
            rows.append(r);
    }
    return rows;
}

QList<std::pair<QString, bool>> InfoGrid::chooserEntries() const
{
    QList<std::pair<QString, bool>> entries;
    for (int c = 1; c < m_grid.cols(); ++c) {
        const QString heading = m_grid.textMatrix(0, c);
        if (!heading.isEmpty())
            entries.append({heading, !m_grid.colHidden(c)});
    }
    return entries;
}

int InfoGrid::findColByCaption(const QString &caption) const
{
    // The search runs on after a hit, so of two equal headings in columns 2 and 5 it returns 5. 0
    // can mean "none" because column 0 is never searched.
    int found = 0;
    for (int c = 1; c < m_grid.cols(); ++c) {
        if (m_grid.textMatrix(0, c) == caption)
            found = c;
    }
    return found;
}

void InfoGrid::toggleColumn(const QString &caption)
{
    const int col = findColByCaption(caption);
    if (col > 0)
        m_grid.setColHidden(col, !m_grid.colHidden(col));
}

bool InfoGrid::overTopLeftCell(double x, double y) const
{
    return x < m_grid.colWidth(0) && y < m_grid.rowHeight(0);
}

void InfoGrid::setChooserResponder(std::function<QAction *(QMenu &)> responder)
{
    chooserResponder() = std::move(responder);
}

void InfoGrid::openChooser()
{
    QMenu menu(&m_grid);
    for (const auto &[caption, shown] : chooserEntries()) {
        QAction *action = menu.addAction(caption);
        action->setCheckable(true);
        action->setChecked(shown);
        action->setData(caption);
    }
    // The menu lives on the stack, so the chosen action is valid only until this method returns. A
    // cancelled menu gives nullptr and changes nothing.
    QAction *chosen = chooserResponder() ? chooserResponder()(menu) : menu.exec(QCursor::pos());
    if (chosen)
        toggleColumn(chosen->data().toString());
}

void InfoGrid::markByClick()
{
    // The grid's current cell decides, not the mouse position; row 0 is excluded because it holds
    // the headings.
    if (m_grid.col() != 0 || m_grid.row() < 1)
        return;
    setMarked(m_grid.row(), !isMarked(m_grid.row()));
}

} // namespace info
