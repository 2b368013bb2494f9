/*
 * Counts new books by location and shows one row per location above a totals row. A run takes its
 * conditions from the panel, has them turned into one SQL condition, counts, and then keeps that
 * condition with the heading texts and row codes as a snapshot. Printing and the title list work
 * from the snapshot, so they describe the figures on show even after the user has changed the
 * conditions. m_bQueried tells whether there is such a result.
 */
#include "reports/newbooks/frmNewBookAllStat.h"

#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/RowNames.h"
#include "reports/newbooks/NewBookCounting.h"
#include "reports/newbooks/NewBookPanel.h"

#include <QComboBox>
#include <QScrollBar>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::newbooks;

frmNewBookAllStat::frmNewBookAllStat(QWidget *parent)
    : ReportFrame(u"新书分配统计 － 按馆藏地统计"_s, 7125, 11130, parent)
{
    SpdNewBookAllotStat = new platform::SheetGrid(this);
    SpdNewBookAllotStat->setOperationMode(platform::SheetOperationMode::SingleSelect);
    panel = new NewBookPanel(SpdNewBookAllotStat, this);
    setConditions(panel);
    setHelpText(u"按入藏日期,指定交接批次,统计各个馆藏地新书分配的种,册,总价(不包括回溯建库),\n"
                u"可以指定某一或多个交接批次,不选表示限定这段时间入藏的所有新书。\n"
                u"双击列表各行可查看该馆藏地的详细书目。"_s);
    setResult(SpdNewBookAllotStat);
    bookButton = addButton(u"细目(&B) "_s);
    SpdNewBookAllotStat->setMaxCols(4);
    const QStringList headings{u"馆藏地"_s, u"种"_s, u"册"_s, u"总价"_s};
    for (int c = 1; c <= 4; ++c)
        SpdNewBookAllotStat->setText(c, 0, headings.at(c - 1));
    // The lists are filled before the signals below are connected, and clearResult() brings the
    // buttons and the flag to the state of a window without a run.
    panel->loadCodeLists();
    clearResult();

    // The run is off while the batch box is open, so that it cannot start from a half-made
    // selection.
    connect(panel, &NewBookPanel::pickerShown, goButton(), [this](bool open) { goButton()->setEnabled(!open); });
    connect(panel->cboDocType, &QComboBox::activated, bookButton, [this] { bookButton->setEnabled(false); });
    connect(panel->period->sbYear, &QAbstractSlider::valueChanged, bookButton, [this] { bookButton->setEnabled(false); });
    connect(bookButton, &QPushButton::clicked, this, [this] { ShowDetail(SpdNewBookAllotStat->activeRow()); });
    connect(SpdNewBookAllotStat, &platform::SheetGrid::doubleClicked, this, [this](int, int row) { ShowDetail(row); });
}

// Drops the rows, the flag and the entries together; ShowDetail() relies on the grid rows and
// m_entries matching.
void frmNewBookAllStat::clearResult()
{
    SpdNewBookAllotStat->setMaxRows(0);
    bookButton->setEnabled(false);
    printButton()->setEnabled(false);
    m_bQueried = false;
    m_entries.clear();
}

void frmNewBookAllStat::subRunStat()
{
    DoStat();
}

void frmNewBookAllStat::DoStat()
{
    // Without a valid period the run ends before anything is touched, so an earlier result stays
    // on show with its snapshot.
    const std::optional<Period> period = panel->IsPeriodValid();
    if (!period)
        return;
    const NewBookConditions conditions{panel->common(*period), panel->chosenBatches()};
    const QString cond = newBookCondition(conditions);
    NewBookLocationCount count;
    bool counted = false;
    {
        // The inner block limits the life of the wait cursor to the count itself.
        platform::ui::WaitCursor busy;
        counted = countNewBooksByLocation(cond, count);
    }
    // A failure has been reported; a period without new books shows no rows.
    if (!counted || count.rows.isEmpty()) {
        clearResult();
        return;
    }
    // The snapshot is replaced only after a successful count that found rows, so it does not mix
    // with a run that failed.
    m_strSQLCond = cond;
    m_runPeriod = panel->strGetPeriodText();
    m_runDocType = panel->cboDocType->currentText();
    m_runLanguage = panel->cboLanguage->currentText();
    m_runBatches = quotedBatchList(conditions.batches);
    m_entries.clear();

    platform::SheetGrid &grid = *SpdNewBookAllotStat;
    // One row more than there are locations: 3 locations give 4 rows, with the totals in row 4.
    const int rows = int(count.rows.size()) + 1;
    grid.setRedraw(false);
    grid.setMaxRows(rows);
    grid.setNumberFormat(platform::SheetRange::block(2, 1, 3, rows), 0, -1e15, 1e15);
    grid.setNumberFormat(platform::SheetRange::block(4, 1, 4, rows), 2, -1e15, 1e15);
    int r = 0;
    for (const LocationRow &row : std::as_const(count.rows)) {
        ++r;
        // Entry r - 1 belongs to grid row r, which lets the title list find its entry from the row
        // number. The last field marks the row whose location code is empty.
        m_entries.append({locationRowName(row.code), row.code, row.code.isEmpty()});
        grid.setText(1, r, m_entries.constLast().name);
        grid.setValue(2, r, double(row.figures.titles));
        grid.setValue(3, r, double(row.figures.copies));
        grid.setValue(4, r, row.figures.price);
    }
    grid.setText(1, rows, u"馆藏合计"_s);
    // A total of no titles is shown as a blank cell, not as 0.
    if (count.total.titles != 0)
        grid.setValue(2, rows, double(count.total.titles));
    else
        grid.setText(2, rows, QString());
    grid.setValue(3, rows, double(count.total.copies));
    grid.setValue(4, rows, count.total.price);
    grid.setHAlign(platform::SheetRange::block(2, 1, 4, rows), platform::HAlign::Right);
    // The detail button opens the active row, so there has to be one after a run.
    if (grid.activeRow() < 1)
        grid.setActiveCell(1, 1);
    fitColumns(grid, {1, 2, 3, 4});
    grid.setRedraw(true);
    m_bQueried = true;
    bookButton->setEnabled(true);
    printButton()->setEnabled(true);
}

void frmNewBookAllStat::ShowDetail(int row)
{
    // The last row holds the totals and has no entry in m_entries. With 4 rows, rows 1 to 3 open a
    // list and row 4 does nothing.
    if (!m_bQueried || row < 1 || row >= SpdNewBookAllotStat->maxRows())
        return;
    m_strDocType = m_runDocType;
    m_strStatType = m_runPeriod;
    // All the entries go along, not just the chosen one, because the list can step to the
    // neighbouring rows.
    holdings::openDrillDown({u"frmNewBookLoca"_s, u"new"_s, row, u"0"_s, m_strSQLCond, m_strStatType, m_strDocType,
                             QString(), m_entries, {}});
}

void frmNewBookAllStat::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4};
    print.app = windowTitle();
    // The texts come from the run's snapshot, not from the panel. Without batches the last heading
    // is passed as an empty string, so the list of headings keeps its length.
    print.headings = {u"新书分配统计"_s,
                      u"统计时期 : "_s + m_runPeriod,
                      u"文献类型: "_s + m_runDocType,
                      tableDateLine(),
                      tableWorkerLine(),
                      u"语种："_s + m_runLanguage,
                      m_runBatches.isEmpty() ? QString() : u"交接批次："_s + m_runBatches};
    printGrid(*SpdNewBookAllotStat, print);
}
