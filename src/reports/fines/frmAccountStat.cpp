/*
 * Shows the payments between two days, summed per worker, and prints them. InitAccountStat fills
 * the selection lists, and a check box opens the panel in which its entries are selected.
 * QueryAccountStat turns dates and selections into conditions, has them summed and laid out, and
 * copies the cells into spdBook. The go button depends on both panels being closed, and printing
 * is allowed only after a run has filled the grid.
 */
#include "reports/fines/frmAccountStat.h"

#include "codes/basCodeFunc.h"
#include "core/LibEditGrid.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportPrint.h"
#include "reports/fines/AccountLayout.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::fines;
using platform::SheetRange;

namespace {

constexpr auto kDay = u"yyyy-MM-dd";

bool anySelected(const QListWidget &list)
{
    return !list.selectedItems().isEmpty();
}

} // namespace

frmAccountStat::frmAccountStat(QWidget *parent) : ReportFrame(u"账目统计"_s, 6800, 9600, parent)
{
    setObjectName(u"frmAccountStat"_s);
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *conditions = new QGridLayout(frame);
    auto *span = dateSpan(frame, DTPicker1);
    conditions->addWidget(new QLabel(u"起始日期"_s, frame), 0, 0);
    conditions->addWidget(span, 0, 1, 1, 2);
    span->findChild<QLabel *>()->setText(u"截至日期"_s);
    Check1[0] = new QCheckBox(u"选择工作人员"_s, frame);
    Check1[1] = new QCheckBox(u"选择收费方式"_s, frame);
    Check1[1]->setVisible(false);
    chkGroup = new QCheckBox(u"统计收费项目、方式的分组合计"_s, frame);
    chkGroup->setChecked(true);
    chkHideZero = new QCheckBox(u"不显示数值0"_s, frame);
    chkHideZero->setChecked(true);
    conditions->addWidget(Check1[0], 1, 0);
    conditions->addWidget(Check1[1], 1, 1);
    conditions->addWidget(chkGroup, 2, 0, 1, 2);
    conditions->addWidget(chkHideZero, 2, 2);
    setConditions(frame);
    setHelpText(u"统计给定时间内，某些工作人员处理的账目。\n超期免罚的金额不计算在小计之中。"_s);

    spdBook = new platform::SheetGrid(this);
    spdBook->setOperationMode(platform::SheetOperationMode::ReadOnly);
    spdBook->setMaxCols(3);
    spdBook->setMaxRows(0);
    setResult(spdBook);

    // The order matters: selectionPanel takes its index from whether PicSel[0] is already set, so
    // the worker panel has to be made and stored first.
    PicSel[0] = selectionPanel(lstWorker);
    PicSel[1] = selectionPanel(lstSel2);
    // clicked, unlike toggled, is not emitted by setChecked, so the code can reset a box without
    // running clickCheck.
    for (int i = 0; i < 2; ++i)
        connect(Check1[size_t(i)], &QCheckBox::clicked, this, [this, i] { clickCheck(i); });
    // Comes last because it fills the lists that selectionPanel creates.
    InitAccountStat();
}

QFrame *frmAccountStat::selectionPanel(QListWidget *&list)
{
    // A child of the window that is put in no layout, so it floats over the other widgets where
    // clickCheck moves it.
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(panel);
    list = new QListWidget(panel);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(list);
    auto *buttons = new QHBoxLayout;
    auto *all = new QPushButton(u"全选"_s, panel);
    auto *none = new QPushButton(u"全不选"_s, panel);
    auto *end = new QPushButton(u"确定"_s, panel);
    for (QPushButton *button : {all, none, end})
        buttons->addWidget(button);
    column->addLayout(buttons);
    QListWidget *shown = list;
    connect(all, &QPushButton::clicked, shown, &QListWidget::selectAll);
    connect(none, &QPushButton::clicked, shown, &QListWidget::clearSelection);
    const int index = PicSel[0] ? 1 : 0;
    connect(end, &QPushButton::clicked, this, [this, index] { endSelection(index); });
    panel->resize(260, 240);
    panel->hide();
    return panel;
}

bool frmAccountStat::InitAccountStat()
{
    // A failed or empty look-up returns before anything is changed, so the lists, dates and
    // buttons stay as they are.
    const std::optional<QueryResult> workers = cashierWorkers();
    if (!workers)
        return false;
    if (workers->recordCount() == 0) {
        LIB_MsgBox(u"ITJ008"_s);
        return false;
    }
    m_vWorkers = *workers;
    Check1[0]->setChecked(false);
    goButton()->setEnabled(true);
    printButton()->setEnabled(false);
    lstWorker->clear();
    // Entry k of the list is row k + 2 of m_vWorkers. QueryAccountStat finds the number of a
    // selected worker that way, so the list must keep this order.
    for (int r = 2; r < m_vWorkers.recordCount() + 2; ++r)
        lstWorker->addItem(m_vWorkers.text(1, r) + u"  ("_s + m_vWorkers.text(0, r) + u')');
    // Here entry k is paymentTypes()[k], which QueryAccountStat relies on in the same way.
    lstSel2->clear();
    for (const PaymentCode &type : paymentTypes())
        lstSel2->addItem(type.name);
    DTPicker1[0]->setDate(QDate::currentDate());
    DTPicker1[1]->setDate(QDate::currentDate());
    return true;
}

QString frmAccountStat::GetWorkerNoByName(const QString &name) const
{
    // Column 0 holds the name and column 1 the number. The first of several workers with the same
    // name wins, and an unknown name is returned unchanged.
    for (int r = 2; r < m_vWorkers.recordCount() + 2; ++r) {
        if (m_vWorkers.text(0, r) == name)
            return m_vWorkers.text(1, r);
    }
    return name;
}

void frmAccountStat::updateGo()
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
    // window is not shown yet.
    goButton()->setEnabled(PicSel[0]->isHidden() && PicSel[1]->isHidden());
}

void frmAccountStat::clickCheck(int index)
{
    goButton()->setEnabled(false);
    QFrame *own = PicSel[size_t(index)];
    if (Check1[size_t(index)]->isChecked()) {
        // One panel is open at a time: while the other one is showing, the box just ticked is
        // cleared again.
        if (PicSel[size_t(1 - index)]->isVisible()) {
            Check1[size_t(index)]->setChecked(false);
            own->hide();
        } else {
            // The panel is a child of the window, so the point just under the box is converted to
            // window coordinates.
            const QPoint at = Check1[size_t(index)]->mapTo(this, QPoint(0, Check1[size_t(index)]->height()));
            own->move(at);
            own->show();
            own->raise();
        }
    } else {
        // Only closes the panel. The selection remains in the list, but the query ignores it while
        // the box is unchecked.
        own->hide();
    }
    updateGo();
}

void frmAccountStat::endSelection(int index)
{
    // The panel closes only once something is selected, so that a ticked box does not bring an
    // empty list into the query.
    if (anySelected(*panelList(index))) {
        PicSel[size_t(index)]->hide();
        updateGo();
        return;
    }
    LIB_MsgBox(u"请至少选择一种"_s);
    goButton()->setEnabled(false);
}

void frmAccountStat::clickFreeArea()
{
    // A click beside the panels works like their confirm button but without the message: a panel
    // with nothing selected stays open and keeps the go button off.
    for (int i = 0; i < 2; ++i) {
        if (anySelected(*panelList(i)))
            PicSel[size_t(i)]->hide();
    }
    if (PicSel[0]->isHidden() && PicSel[1]->isHidden())
        goButton()->setEnabled(true);
}

void frmAccountStat::mousePressEvent(QMouseEvent *event)
{
    // Only presses that no child widget accepted arrive here, so clicks on the lists and buttons
    // do not close a panel.
    clickFreeArea();
    ReportFrame::mousePressEvent(event);
}

void frmAccountStat::QueryAccountStat()
{
    const QDate from = DTPicker1[0]->date(), to = DTPicker1[1]->date();
    // Returns before printing is turned off, so the result of the last run stays in the grid and
    // can still be printed.
    if (to < from || PicSel[0]->isVisible() || PicSel[1]->isVisible())
        return;
    printButton()->setEnabled(false);
    // A condition stays nullopt while its box is unchecked, which keeps "no selection asked for"
    // apart from a list of codes.
    AccountConditions conditions{from, to, std::nullopt, std::nullopt};
    if (Check1[0]->isChecked()) {
        QStringList workers;
        for (int k = 0; k < lstWorker->count(); ++k) {
            if (lstWorker->item(k)->isSelected())
                workers << m_vWorkers.text(1, k + 2);
        }
        conditions.workers = workers;
    }
    if (Check1[1]->isChecked()) {
        QStringList types;
        for (int k = 0; k < lstSel2->count(); ++k) {
            if (lstSel2->item(k)->isSelected())
                types << paymentTypes()[size_t(k)].code;
        }
        conditions.types = types;
    }
    std::optional<std::vector<AccountSum>> sums;
    {
        platform::ui::WaitCursor busy;
        sums = sumAccounts(conditions);
    }
    if (!sums) {
        spdBook->setMaxRows(0); // no figures that look counted
        return;
    }
    // A run without the worker box covers all workers. The list is set to match, so the panel
    // opens with everyone selected the next time the box is ticked.
    if (!Check1[0]->isChecked())
        lstWorker->selectAll();
    const AccountGrid laid = layoutAccounts(*sums, {chkHideZero->isChecked(), chkGroup->isChecked()},
                                            [](const QString &worker) { return strGetWorkerName(worker); });
    platform::SheetGrid &grid = *spdBook;
    // Row 0 holds the headings and is not counted by setMaxRows: 2 workers give 6 laid out rows
    // and a last row of 5.
    const int lastRow = int(laid.rows.size()) - 1;
    const int columns = laid.columnCount();
    grid.setRedraw(false);
    grid.setMaxRows(0);
    grid.setMaxCols(columns);
    grid.setMaxRows(lastRow);
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 1; c <= columns; ++c)
            grid.setText(c, r, laid.rows[size_t(r)].at(c - 1));
    }
    grid.setHAlign(SheetRange::block(1, 1, columns, lastRow), platform::HAlign::Left);
    // Has to follow the left alignment of the whole block, which it overrides for the amounts from
    // column 3 and row 3 on; the label rows 1 and 2 stay left.
    grid.setHAlign(SheetRange::block(3, 3, columns, lastRow), platform::HAlign::Right);
    for (int r = 1; r <= lastRow; ++r)
        grid.setBackColor(SheetRange::block(1, r, columns, r), accountRowColor(r));
    LIB_SpreadAutoFitCols(grid, 1);
    grid.setRedraw(true);
    // Stored only once the grid is filled, so that the print names the days of the figures shown
    // even if the pickers are changed afterwards.
    m_runFrom = from.toString(kDay);
    m_runTo = to.toString(kDay);
    printButton()->setEnabled(true);
}

void frmAccountStat::subPrintStat()
{
    GridPrint print;
    for (int c = 1; c <= spdBook->maxCols(); ++c)
        print.columns << c;
    print.centreCells = true;
    // The headings go by position, so the two empty ones at the end hold their places.
    print.headings = {windowTitle(), u"起始日期："_s + m_runFrom, u"截止日期："_s + m_runTo, tableDateLine(),
                      tableWorkerLine(), QString(), QString()};
    printGrid(*spdBook, print);
}
