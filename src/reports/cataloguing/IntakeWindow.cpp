/*
 * Builds the window that lists the copies taken in within a period and runs its queries, grouping
 * and printing. A run goes from cmdStat_Click to one of the two subStatBy methods, which gather
 * the controls into IntakeConditions, have the condition built and the rows listed, and pass these
 * through fillGrid and finishRun into the grid. The grid is the shared state: grouping, sorting
 * and printing work on what the last run left there and find columns mostly by heading text.
 * Changing the period, location, worker or cataloguing way drops the hand-over batch choice, since
 * the batch list depends on them. Database results and dialog answers come back through globals
 * such as g_nRetCode, so they are read right after the call.
 */
#include "reports/cataloguing/IntakeWindow.h"

#include "codes/basCodeFunc.h"
#include "codes/pickers/frmMultiSelectLoca.h"
#include "core/LibDialog.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/ui/WaitCursor.h"
#include "print/basExportAccess.h"
#include "print/frmPrintExpSelect.h"
#include "reports/common/DayText.h"
#include "reports/common/ReportPrint.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;
using namespace reports::cataloguing;

namespace {

// Serves as window title, print job name and first heading line of the printout.
const QString kCaption = u"文献资源入藏明细"_s;

// The picked locations live as long as the program, like the members of the window object.
struct PickedLocations
{
    // Goes to the location dialog as its starting list and into the run's conditions.
    QString codes;
    // Display text for the printed heading; no query uses it.
    QString names;
};
PickedLocations &picked()
{
    // Handed out by reference, so each instance of the window reads and replaces the same pick.
    // cboLocation_Click assigns both members at once, which keeps codes and names in step.
    static PickedLocations locations;
    return locations;
}

} // namespace

frmMarcInDate::frmMarcInDate(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(kCaption);

    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *frameLayout = new QVBoxLayout(frame);
    auto *form = new QGridLayout;
    frameLayout->addLayout(form);
    // the choice frames in a row of their own, so that their width leaves the columns of the
    // conditions above at the width of their controls
    auto *choices = new QHBoxLayout;
    frameLayout->addLayout(choices);
    // One logical column takes two layout columns, the label at col * 2 and the control beside it:
    // column 3 lands in 6 and 7. The batch check box spans that same pair in the second row.
    const auto labelled = [&](int row, int col, const QString &label, QWidget *control) {
        form->addWidget(new QLabel(label, frame), row, col * 2);
        form->addWidget(control, row, col * 2 + 1);
    };
    cboType = new QComboBox(frame);
    cboDocType = new QComboBox(frame);
    // A reference to the pointer is needed because the loop stores the new controls in the array
    // itself.
    for (QDateEdit *&picker : DTPicker1) {
        picker = new QDateEdit(QDate::currentDate(), frame);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(u"yyyy-MM-dd"_s);
    }
    cboLocation = new QComboBox(frame);
    cboWorker = new QComboBox(frame);
    // Stays disabled until loadWorkers succeeds. If that fails, the box is empty with index -1,
    // which the tests on the index treat as no restriction.
    cboWorker->setEnabled(false);
    txtCallNo = new QLineEdit(frame);
    txtCallNo->setToolTip(u"可以使用“,”和“~”符号输入多个类。"_s);
    chkBatch = new QCheckBox(u"选择交接批次"_s, frame);
    labelled(0, 0, u"统计条件"_s, cboType);
    labelled(0, 1, u"文献类型"_s, cboDocType);
    labelled(0, 2, u"入藏起始"_s, DTPicker1[0]);
    labelled(0, 3, u"入藏截止"_s, DTPicker1[1]);
    labelled(1, 0, u"馆 藏 地"_s, cboLocation);
    labelled(1, 1, u"经手人"_s, cboWorker);
    labelled(1, 2, u"类  号"_s, txtCallNo);
    form->addWidget(chkBatch, 1, 6, 1, 2);

    auto *modeFrame = new QGroupBox(u"编目方式"_s, frame);
    auto *modeRow = new QHBoxLayout(modeFrame);
    const QStringList modes{u"全部"_s, u"新书编目"_s, u"回溯编目"_s};
    for (std::size_t i = 0; i < optBmMode.size(); ++i) {
        optBmMode[i] = new QRadioButton(modes.at(qsizetype(i)), modeFrame);
        modeRow->addWidget(optBmMode[i]);
        // The signal is clicked, which setChecked does not emit, so the default set below does not
        // reach cancelBatchChoice while the batch panel and the buttons it touches are still null.
        connect(optBmMode[i], &QRadioButton::clicked, this, &frmMarcInDate::cancelBatchChoice);
    }
    optBmMode[0]->setChecked(true);
    choices->addWidget(modeFrame);
    auto *totalFrame = new QGroupBox(u"切换列表显示方式"_s, frame);
    auto *totalRow = new QHBoxLayout(totalFrame);
    m_totalGroup = new QButtonGroup(this);
    const QStringList totals{u"仅作合计"_s, u"按日期分组"_s, u"按馆藏地分组"_s, u"按工作人员分组"_s};
    for (std::size_t i = 0; i < optTotal.size(); ++i) {
        optTotal[i] = new QRadioButton(totals.at(qsizetype(i)), totalFrame);
        totalRow->addWidget(optTotal[i]);
        m_totalGroup->addButton(optTotal[i], int(i));
    }
    optTotal[0]->setChecked(true);
    choices->addWidget(totalFrame);
    choices->addStretch(1);
    // Columns 0 to 7 hold the four label and control pairs; the empty column 8 takes the spare
    // width.
    form->setColumnStretch(8, 1);

    auto *result = new QWidget(this);
    auto *resultLayout = new QGridLayout(result);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    vsfDetail = new platform::OutlineGrid(result);
    resultLayout->addWidget(vsfDetail, 0, 0, 3, 3);
    picBatch = new QGroupBox(u"交接批次"_s, result);
    auto *batchLayout = new QGridLayout(picBatch);
    lstBatch = new QListWidget(picBatch);
    lstBatch->setSelectionMode(QAbstractItemView::ExtendedSelection);
    batchLayout->addWidget(lstBatch, 0, 0, 1, 4);
    cmdAll = new QPushButton(u"全选"_s, picBatch);
    cmdNone = new QPushButton(u"全不选"_s, picBatch);
    cmdOk = new QPushButton(u"确定"_s, picBatch);
    cmdCancel = new QPushButton(u"取消"_s, picBatch);
    const std::array<QPushButton *, 4> batchButtons{cmdAll, cmdNone, cmdOk, cmdCancel};
    for (std::size_t i = 0; i < batchButtons.size(); ++i)
        batchLayout->addWidget(batchButtons[i], 1, int(i));
    // The panel shares the layout cells of the grid and floats over it, so it needs a filled
    // background to keep the grid from showing through.
    picBatch->setAutoFillBackground(true);
    picBatch->hide();
    resultLayout->addWidget(picBatch, 0, 0, Qt::AlignLeft | Qt::AlignTop);

    lblSum = new QLabel(u"合计：  种，  册，总价：  元"_s, this);
    cmdStat = new QPushButton(u"查询(&S)"_s, this);
    cmdPrint = new QPushButton(u"打印(&P)"_s, this);
    cmdReturn = new QPushButton(u"退出(&Q)"_s, this);
    auto *band = new QHBoxLayout;
    band->addWidget(lblSum, 1);
    band->addWidget(cmdStat);
    band->addWidget(cmdPrint);
    band->addWidget(cmdReturn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(result, 1);
    layout->addLayout(band);
    resize(1000, 640);

    // Connected before the box is filled: the first item added moves the index from -1 to 0, and
    // that signal lays out the empty grid at opening.
    connect(cboType, &QComboBox::currentIndexChanged, this, &frmMarcInDate::layOutGrid);
    connect(cboWorker, &QComboBox::currentIndexChanged, this, &frmMarcInDate::cboWorker_Click);
    // activated fires on a user's choice even when the entry stays the same, so choosing the last
    // entry again reopens the location dialog. Filling the list in code does not fire it.
    connect(cboLocation, &QComboBox::activated, this, &frmMarcInDate::cboLocation_Click);
    for (QDateEdit *picker : DTPicker1)
        connect(picker, &QDateEdit::dateChanged, this, &frmMarcInDate::cancelBatchChoice);
    connect(chkBatch, &QCheckBox::clicked, this, &frmMarcInDate::chkBatch_Click);
    connect(cmdAll, &QPushButton::clicked, this, &frmMarcInDate::cmdAll_Click);
    connect(cmdNone, &QPushButton::clicked, lstBatch, &QListWidget::clearSelection);
    connect(cmdOk, &QPushButton::clicked, this, &frmMarcInDate::cmdOk_Click);
    // setChecked does not emit clicked, so the handler is called by hand. The loaded list and its
    // selection stay for the next tick.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        chkBatch->setChecked(false);
        chkBatch_Click();
    });
    connect(m_totalGroup, &QButtonGroup::idClicked, this, &frmMarcInDate::applyGrouping);
    connect(cmdStat, &QPushButton::clicked, this, [this] {
        cmdStat_Click();
        platform::growToShowResult(*this);
    });
    connect(cmdPrint, &QPushButton::clicked, this, &frmMarcInDate::cmdPrint_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &QWidget::close);

    // Opening.
    vsfDetail->setFixedRows(1);
    vsfDetail->setFixedCols(0);
    vsfDetail->setSubtotalPosition(platform::SubtotalPosition::Below);
    loadWorkers();
    cboType->addItems({u"按册统计"_s, u"按种统计"_s});
    // The positions matter: the first entry means all locations and the last one the picked set.
    // Other methods test for index 0 and count() - 1, so a new entry must go between them.
    cboLocation->addItem(u"所有馆藏地"_s);
    for (int r = 2; r < g_arrOperLocation2.recordCount() + 2; ++r)
        cboLocation->addItem(g_arrOperLocation2.text(1, r), g_arrOperLocation2.text(0, r));
    cboLocation->addItem(u"多选馆藏地"_s);
    // Carries no item data, so conditions() gets an empty code from it, which means every type.
    cboDocType->addItem(u"[全部]"_s);
    for (int r = 2; r < g_arrDocTypeTbl.recordCount() + 2; ++r)
        cboDocType->addItem(g_arrDocTypeTbl.text(1, r), g_arrDocTypeTbl.text(0, r));
}

QString frmMarcInDate::pickedLocationCodes() const
{
    return picked().codes;
}

QString frmMarcInDate::pickedLocationNames() const
{
    return picked().names;
}

void frmMarcInDate::loadWorkers()
{
    g_strSQL = u" SELECT distinct wkr_no "_s + u"   FROM lib_worker "_s;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, g_arrResult));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return;
    }
    // Without the blocker, refilling the box would change its index and run cboWorker_Click,
    // dropping the batch choice.
    const QSignalBlocker quiet(cboWorker);
    cboWorker->clear();
    cboWorker->addItem(u"[不限]"_s);
    // Records start at row 2 of a query result, so three records are read from rows 2, 3 and 4.
    // The other loops over results follow the same numbering.
    for (int r = 2; r < g_arrResult.recordCount() + 2; ++r)
        cboWorker->addItem(g_arrResult.text(0, r));
    cboWorker->setCurrentIndex(0);
    cboWorker->setEnabled(true);
}

void frmMarcInDate::layOutGrid()
{
    const IntakeLayout layout = cboType->currentIndex() == 0 ? IntakeLayout::PerCopy : IntakeLayout::PerTitle;
    // Changing the kind of count empties the grid, as rows of one layout do not fit the headings
    // of the other.
    fillGrid(layout, {}, 0);
    // the per-title run adds the two range columns
    vsfDetail->setCols(int(intakeHeadings(layout, false).size()));
    // fillGrid leaves redrawing off; whoever calls it must switch it on again.
    vsfDetail->setRedraw(platform::RedrawMode::On);
}

// Called when a condition that the batch list depends on changes. Clearing the loaded flag makes
// the next tick of the box read the list afresh.
void frmMarcInDate::cancelBatchChoice()
{
    chkBatch->setChecked(false);
    chkBatch_Click();
    m_batchesLoaded = false;
}

void frmMarcInDate::cboWorker_Click()
{
    cancelBatchChoice();
    const bool anyWorker = cboWorker->currentIndex() <= 0;
    // Grouping by worker has no use when the run is limited to one worker.
    optTotal[3]->setEnabled(anyWorker);
    if (!anyWorker && optTotal[3]->isChecked()) {
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is
        // lifted for that one step. Afterwards no option is checked, which applyGrouping treats as
        // no grouping.
        m_totalGroup->setExclusive(false);
        optTotal[3]->setChecked(false);
        m_totalGroup->setExclusive(true);
    }
}

void frmMarcInDate::cboLocation_Click()
{
    if (cboLocation->currentIndex() == cboLocation->count() - 1) {
        auto *dialog = new frmMultiSelectLoca(this);
        // Starts the dialog from the former pick. Unless it is confirmed, that pick stays in
        // force.
        dialog->strLocaList = picked().codes;
        dialog->strOperType = u"1"_s;
        dialog->exec();
        if (g_bDialogOK)
            picked() = {g_strLocaSelCodes, g_strLocaSelNames};
    }
    cancelBatchChoice();
}

// Unticked, it closes the panel and frees the query and print buttons. Ticked, it loads the
// batches if needed and opens the panel. Unticking and ticking again therefore brings back the
// same list with its selection, unless a condition changed in between.
void frmMarcInDate::chkBatch_Click()
{
    if (!chkBatch->isChecked()) {
        picBatch->hide();
        cmdStat->setEnabled(true);
        cmdPrint->setEnabled(true);
        return;
    }
    if (!m_batchesLoaded) {
        const std::optional<QString> sql =
            intakeBatchSql(conditions(reports::dayText(*DTPicker1[0]), reports::dayText(*DTPicker1[1])));
        if (!sql) {
            LIB_MsgBox(u"I请选择馆藏地"_s);
        } else {
            g_strSQL = *sql;
            g_nRetCode = qint16(LIB_DB_Select(g_strSQL, m_batchList));
            if (g_nRetCode < 0) {
                LIB_ShowError();
            } else {
                lstBatch->clear();
                for (int r = 2; r < m_batchList.recordCount() + 2; ++r)
                    lstBatch->addItem(m_batchList.text(0, r));
                // Set only after a successful read, so a failed one is tried again at the next
                // tick.
                m_batchesLoaded = true;
            }
        }
    }
    picBatch->show();
    picBatch->raise();
    // Querying and printing wait until the panel is closed by OK, which demands at least one
    // batch, or by Cancel, which unticks the box. A run thus does not start with a half-made
    // choice.
    cmdStat->setEnabled(false);
    cmdPrint->setEnabled(false);
}

void frmMarcInDate::cmdAll_Click()
{
    // The limit itself is refused: 998 batches can all be selected, while 999 clear the selection
    // and bring the message.
    if (lstBatch->count() >= 999) {
        lstBatch->clearSelection();
        LIB_MsgBox(u"I超过最大选择!"_s);
        return;
    }
    lstBatch->selectAll();
}

void frmMarcInDate::cmdOk_Click()
{
    if (lstBatch->selectedItems().isEmpty()) {
        LIB_MsgBox(u"E尚未选择批次!"_s);
        return;
    }
    picBatch->hide();
    cmdStat->setEnabled(true);
    cmdPrint->setEnabled(true);
}

IntakeConditions frmMarcInDate::conditions(const QString &from, const QString &to)
{
    IntakeConditions c;
    c.from = from;
    c.to = to;
    c.docType = cboDocType->currentData().toString();
    const int location = cboLocation->currentIndex();
    // The last entry is tested before the general case, because its index is above 0 too. With two
    // locations the entries are 0 for all, 1 and 2 for a single one, and 3 for the picked set.
    if (location == cboLocation->count() - 1) {
        c.locations = IntakeLocations::Picked;
        c.pickedCodes = picked().codes;
    } else if (location > 0) {
        c.locations = IntakeLocations::One;
        c.location = cboLocation->currentData().toString();
    }
    if (cboWorker->currentIndex() > 0)
        c.worker = cboWorker->currentText();
    if (chkBatch->isChecked()) {
        // List item i comes from result row i + 2, so the second item is read from row 3. This
        // holds as long as the list keeps the order in which chkBatch_Click filled it.
        for (int i = 0; i < lstBatch->count(); ++i)
            if (lstBatch->item(i)->isSelected())
                c.batches << m_batchList.text(0, i + 2);
    }
    c.callNo = txtCallNo->text().trimmed().toUpper();
    c.way = optBmMode[1]->isChecked() ? CataloguingWay::New
        : optBmMode[2]->isChecked()   ? CataloguingWay::Retrospective
                                      : CataloguingWay::All;
    return c;
}

void frmMarcInDate::cmdStat_Click()
{
    // Cleared first, so a run that stops early or finds nothing shows no totals of an earlier one.
    lblSum->clear();
    // A start after the end stops here and leaves the grid as it was. Equal dates pass as a period
    // of one day.
    if (DTPicker1[0]->date() > DTPicker1[1]->date())
        return;
    const QString from = reports::dayText(*DTPicker1[0]);
    const QString to = reports::dayText(*DTPicker1[1]);
    if (cboType->currentIndex() == 0)
        subStatByCopy(from, to);
    else
        subStatByTitle(from, to);
}

void frmMarcInDate::subStatByCopy(const QString &from, const QString &to)
{
    // Held in an optional so that the wait cursor can be ended before a message box opens, not
    // only when the method returns.
    std::optional<platform::ui::WaitCursor> busy(std::in_place);
    const IntakeConditions c = conditions(from, to);
    // Shows the user the trimmed, upper-cased classes that the query really uses.
    txtCallNo->setText(c.callNo);
    const std::optional<QString> condition = intakeCondition(c, IntakeLayout::PerCopy);
    if (!condition) {
        busy.reset();
        LIB_MsgBox(u"I请选择馆藏地"_s);
        return;
    }
    IntakeTotals totals;
    QList<QStringList> rows;
    listIntakeCopies(*condition, rows, totals);
    busy.reset();
    // The outcome is taken from the global code, not from the return value. On failure the former
    // grid content stays.
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return;
    }
    fillGrid(IntakeLayout::PerCopy, rows, int(rows.size()));
    if (totals.titles > 0)
        finishRun(totals);
    else
        vsfDetail->setRedraw(platform::RedrawMode::On);
}

void frmMarcInDate::subStatByTitle(const QString &from, const QString &to)
{
    std::optional<platform::ui::WaitCursor> busy(std::in_place);
    const IntakeConditions c = conditions(from, to);
    txtCallNo->setText(c.callNo);
    const std::optional<QString> condition = intakeCondition(c, IntakeLayout::PerTitle);
    if (!condition) {
        busy.reset();
        LIB_MsgBox(u"I请选择馆藏地"_s);
        return;
    }
    IntakeTotals totals;
    IntakeTitleList list;
    listIntakeTitles(*condition, list, totals);
    busy.reset();
    const bool failed = g_nRetCode < 0;
    // No group count means that nothing was read, so the former grid content is kept. A failure
    // after the count still shows what was gathered, further down.
    if (failed && list.groups < 0) {
        LIB_ShowError();
        return;
    }
    // Sized by the number of groups, not of rows: if 5 groups were found and 3 rows built before a
    // failure, the grid gets 5 data rows and the last two stay blank.
    fillGrid(IntakeLayout::PerTitle, list.rows, std::max(list.groups, 0));
    // Must follow fillGrid, which makes every column visible again.
    vsfDetail->setColHidden(10, cboWorker->currentIndex() > 0);
    if (failed) {
        // A range that could not be read: the rows so far stay, nothing is sorted or totalled.
        vsfDetail->setRedraw(platform::RedrawMode::On);
        LIB_ShowError();
        return;
    }
    if (totals.titles > 0)
        finishRun(totals);
    else
        vsfDetail->setRedraw(platform::RedrawMode::On);
}

// Rebuilds the grid from its headings down and returns with redrawing still off, so that the
// caller can size or hide columns before anything is painted.
void frmMarcInDate::fillGrid(IntakeLayout layout, const QList<QStringList> &rows, int rowCount)
{
    platform::OutlineGrid &grid = *vsfDetail;
    grid.setRedraw(platform::RedrawMode::Off);
    // Old subtotals go first, then all data rows, so that no cell of the former run survives under
    // the new headings.
    grid.subtotal(platform::SubtotalFunction::Clear);
    grid.setRows(1);
    const QStringList headings = intakeHeadings(layout);
    const int cols = int(headings.size());
    grid.setCols(cols);
    grid.setRows(rowCount + 1);
    // The price column of the other layout keeps no format or alignment of its own.
    for (int c = 0; c < cols; ++c) {
        grid.setTextMatrix(0, c, headings.at(c));
        grid.setColHidden(c, false);
        grid.setColFormat(c, QString());
        grid.setColAlignment(c, platform::GridAlignment::General);
    }
    grid.setCellAlignment(platform::GridRange(0, 0, 0, cols - 1), platform::GridAlignment::CenterCenter);
    // A row with fewer cells than there are columns gives empty text for the rest, as value() does
    // not fail on a missing index.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(r + 1, c, rows.at(r).value(c));
    const int price = layout == IntakeLayout::PerCopy ? 6 : 8;
    grid.setColFormat(price, u"#.##"_s);
    grid.setColAlignment(price, platform::GridAlignment::RightCenter);
    // The look-up reads the heading row, so it works only after the headings have been written
    // above.
    grid.setColAlignment(headingColumn(u"册数"_s), platform::GridAlignment::RightCenter);
}

void frmMarcInDate::finishRun(const IntakeTotals &totals)
{
    vsfDetail->autoSize(0, vsfDetail->cols() - 1);
    vsfDetail->setRedraw(platform::RedrawMode::On);
    // Gives the list its basic date order. applyGrouping sorts again only when a grouping is
    // chosen.
    sortOn(headingColumn(u"入藏日期"_s));
    applyGrouping();
    lblSum->setText(intakeTotalsLine(totals));
    const QStringList lines{cboDocType->currentText(),
                            cboLocation->currentIndex() == cboLocation->count() - 1 ? picked().names
                                                                                   : cboLocation->currentText()};
    // Taken down at the time of the run, so the printed heading keeps the conditions of the listed
    // rows even if the controls are changed later.
    m_printLines = {u"起始日期： "_s + reports::dayText(*DTPicker1[0]), u"截至日期： "_s + reports::dayText(*DTPicker1[1]),
                    u"文献类型:  "_s + lines.at(0), u"馆藏地："_s + lines.at(1)};
}

// Columns are looked up by heading because their positions differ between the layouts. The result
// is -1 when the layout lacks the heading.
int frmMarcInDate::headingColumn(const QString &heading) const
{
    for (int c = 0; c < vsfDetail->cols(); ++c)
        if (vsfDetail->textMatrix(0, c) == heading)
            return c;
    return -1;
}

void frmMarcInDate::sortOn(int col)
{
    if (col < 0 || vsfDetail->rows() < 2)
        return;
    // The sort call takes no column; the selection tells it which one. Row 1 is the first below
    // the headings.
    vsfDetail->select(1, col, 1, col);
    vsfDetail->sort(platform::SortSetting::GenericAscending);
}

// Also runs when an option is clicked, regrouping the rows on display without a new query.
void frmMarcInDate::applyGrouping()
{
    // Subtotal rows of the former grouping must go before sorting, or they would be mixed in among
    // the copies.
    vsfDetail->subtotal(platform::SubtotalFunction::Clear);
    const int countCol = headingColumn(u"册数"_s);
    QString heading;
    if (optTotal[1]->isChecked())
        heading = u"入藏日期"_s;
    else if (optTotal[2]->isChecked())
        heading = u"馆藏地"_s;
    else if (optTotal[3]->isChecked() && cboWorker->currentIndex() <= 0)
        heading = u"经手人"_s;
    const int groupCol = heading.isEmpty() ? -1 : headingColumn(heading);
    // With totals only, or with no option checked, the heading is empty and the column -1: the old
    // subtotals are gone and the rows keep their present order.
    if (groupCol < 0 || countCol < 0 || vsfDetail->rows() < 2)
        return;
    // Rows of one group must stand together before subtotals are added. Dates in the order A, B, A
    // would otherwise split A in two.
    sortOn(groupCol);
    vsfDetail->subtotal(platform::SubtotalFunction::Sum, groupCol, countCol, u"##"_s, {}, {}, true, u"册数"_s);
}

void frmMarcInDate::cmdPrint_Click()
{
    platform::OutlineGrid &grid = *vsfDetail;
    // A single row is just the headings, so there is nothing to print.
    if (grid.rows() <= 1)
        return;
    if (grid.rows() >= kLongListingRows) {
        frmPrintExpSelect choice(this);
        choice.exec();
        // The dialog's answer arrives in g_nRetCode: 1 exports the grid to Access, and only 7 lets
        // the method go on to print.
        if (g_nRetCode == 1)
            ExportGridToAccess(grid, 1, this);
        if (g_nRetCode != 7)
            return;
    }
    reports::GridPrint print;
    for (int c = 0; c < grid.cols(); ++c)
        print.columns << c;
    // The type box still tells the layout of the listed rows, because changing it empties the grid
    // through layOutGrid.
    print.keyColumn = intakeKeyColumn(cboType->currentIndex() == 0 ? IntakeLayout::PerCopy : IntakeLayout::PerTitle,
                                      grid.cols());
    // The row keys are MARC record numbers, so the preview may add MARC columns.
    print.simplePrint = 0;
    print.app = kCaption;
    // The title comes first, then the conditions of the run, the totals line and an empty line
    // before the table.
    print.headings = QStringList{kCaption + u' '} + m_printLines + QStringList{lblSum->text(), QString()};
    reports::printGrid(grid, print);
}
