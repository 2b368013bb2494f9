/*
 * Gives a reader analysis its grid, its run state and its chart. A derived window calls makeGrid
 * while it is built and runShown after filling the grid; showGraph then hands the window itself to
 * the chart as its source. makeGrid must come first, because chartGrid dereferences the grid
 * pointer.
 */
#include "reports/readers/ReaderWindow.h"

#include "platform/grid/SheetGrid.h"

#include <QPushButton>

namespace reports::readers {

ReaderWindow::ReaderWindow(const QString &name, const QString &caption, int heightTwips, int widthTwips,
                           charts::ChartMember member, QWidget *parent)
    : ReportFrame(caption, heightTwips, widthTwips, parent), m_member(member)
{
    setObjectName(name);
    addGraphButton();
}

platform::SheetGrid *ReaderWindow::makeGrid(const QStringList &headings)
{
    m_grid = new platform::SheetGrid(this);
    m_grid->setOperationMode(platform::SheetOperationMode::SingleSelect);
    m_grid->setMaxCols(int(headings.size()));
    m_grid->setMaxRows(0);
    // Grid columns count from 1 and the list from 0, hence c - 1.
    for (int c = 1; c <= int(headings.size()); ++c)
        m_grid->setText(c, 0, headings.at(c - 1));
    setResult(m_grid);
    return m_grid;
}

void ReaderWindow::runShown(const QString &period)
{
    m_runPeriod = period;
    m_hasRun = true;
    printButton()->setEnabled(true);
    graphButton()->setEnabled(true);
}

void ReaderWindow::showGraph()
{
    charts::ShowChart(m_member, *this);
}

} // namespace reports::readers
