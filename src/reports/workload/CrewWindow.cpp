/*
 * Provides the shared window for workload sheets with one column per worker: a date range, a
 * choice list and two check boxes, each opening a floating selection panel. The Go button is held
 * back while a panel is open, and a run reads the list selections only after the panels are
 * closed. Derived behaviour enters through choose, confirm and runConditions. A run counts first,
 * then lays out the columns and writes the rows, and it keeps its conditions so that printing
 * names the ones the sheet was filled with.
 */
#include "reports/workload/CrewWindow.h"

#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/workload/WorkloadGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reports::workload {

// Index i ties together a check box, its panel, its list and the panel's buttons. List 1 holds the
// job types, as selectedJobTypes relies on.
CrewWindow::CrewWindow(const QString &caption, int heightTwips, int widthTwips, const QString &choiceLabel,
                       const std::array<QString, 2> &checkTexts, const QString &toLabel, QWidget *parent)
    : ReportFrame(caption, heightTwips, widthTwips, parent)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *form = new QGridLayout(frame);
    const QStringList dateLabels{u"起始日期"_s, toLabel};
    for (int i = 0; i < 2; ++i) {
        DTPicker1[size_t(i)] = new QDateEdit(QDate::currentDate(), frame);
        DTPicker1[size_t(i)]->setCalendarPopup(true);
        DTPicker1[size_t(i)]->setDisplayFormat(u"yyyy-MM-dd"_s);
        form->addWidget(new QLabel(dateLabels.at(i), frame), i, 0);
        form->addWidget(DTPicker1[size_t(i)], i, 1);
    }
    cobJobType = new QComboBox(frame);
    form->addWidget(new QLabel(choiceLabel, frame), 0, 2);
    form->addWidget(cobJobType, 0, 3);
    for (int i = 0; i < 2; ++i) {
        Check1[size_t(i)] = new QCheckBox(checkTexts[size_t(i)], frame);
        form->addWidget(Check1[size_t(i)], 1, 2 + i);
    }
    setConditions(frame);
    sheet = new platform::SheetGrid(this);
    sheet->setOperationMode(platform::SheetOperationMode::SingleSelect);
    setResult(sheet);

    for (int i = 0; i < 2; ++i) {
        // The panels are children of the window and not of the condition group, so they can lie
        // over the sheet and are not clipped by the group's frame.
        auto *panel = new QFrame(this);
        panel->setFrameShape(QFrame::Box);
        panel->setAutoFillBackground(true);
        auto *grid = new QGridLayout(panel);
        auto *list = new QListWidget(panel);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        cmdSelAll[size_t(i)] = new QPushButton(u"全选"_s, panel);
        cmdSelNotAll[size_t(i)] = new QPushButton(u"全不选"_s, panel);
        cmdEnd[size_t(i)] = new QPushButton(u"确定"_s, panel);
        grid->addWidget(list, 0, 0, 4, 1);
        grid->addWidget(cmdSelAll[size_t(i)], 0, 1);
        grid->addWidget(cmdSelNotAll[size_t(i)], 1, 1);
        grid->addWidget(cmdEnd[size_t(i)], 3, 1);
        panel->resize(260, 200);
        panel->hide();
        PicSel[size_t(i)] = panel;
        lstSel[size_t(i)] = list;
        connect(cmdSelAll[size_t(i)], &QPushButton::clicked, list, &QListWidget::selectAll);
        connect(cmdSelNotAll[size_t(i)], &QPushButton::clicked, list, &QListWidget::clearSelection);
        // The clicked signal is not sent by setChecked, so tick and untickBoth can clear a box
        // without starting tick again.
        connect(Check1[size_t(i)], &QCheckBox::clicked, this, [this, i] { tick(i); });
        connect(cmdEnd[size_t(i)], &QPushButton::clicked, this, [this, i] {
            // With nothing selected the panel stays open and Go stays off, so a ticked box cannot
            // be confirmed with an empty choice.
            if (lstSel[size_t(i)]->selectedItems().isEmpty()) {
                LIB_MsgBox(u"请至少选择一种"_s);
                goButton()->setEnabled(false);
                return;
            }
            // A false result keeps the panel open, so the user can change the selection and
            // confirm again.
            if (!confirm(i))
                return;
            PicSel[size_t(i)]->hide();
            goButton()->setEnabled(true);
        });
    }
    connect(cobJobType, &QComboBox::activated, this, [this] {
        if (!cobJobType->currentText().trimmed().isEmpty())
            choose(cobJobType->currentText());
    });
}

// Opens or closes the panel of the clicked box. At most one panel is opened at a time: while the
// other one is visible, the new tick is taken back.
void CrewWindow::tick(int index)
{
    goButton()->setEnabled(false);
    QFrame *panel = PicSel[size_t(index)];
    if (Check1[size_t(index)]->isChecked()) {
        if (PicSel[size_t(1 - index)]->isVisible()) {
            Check1[size_t(index)]->setChecked(false);
        } else {
            // The panel is positioned in window coordinates, so the lower left corner of the box
            // is mapped from the box to the window first.
            const QPoint below = Check1[size_t(index)]->mapTo(this, QPoint(0, Check1[size_t(index)]->height()));
            panel->move(below);
            panel->show();
            // Puts the panel above its sibling widgets, among them the sheet, which could
            // otherwise cover it.
            panel->raise();
        }
    } else {
        panel->hide();
    }
    // Go comes back on only if no panel is left open, for example after the box was cleared.
    updateGo();
}

void CrewWindow::updateGo()
{
    goButton()->setEnabled(!PicSel[0]->isVisible() && !PicSel[1]->isVisible());
}

// Clears the boxes and closes the panels but leaves the list selections alone; subRunStat selects
// everything in the list of a clear box anyway.
void CrewWindow::untickBoth()
{
    for (int i = 0; i < 2; ++i) {
        Check1[size_t(i)]->setChecked(false);
        PicSel[size_t(i)]->hide();
    }
    updateGo();
}

void CrewWindow::setChoiceEnabled(bool enabled)
{
    Check1[0]->setEnabled(enabled);
    Check1[1]->setEnabled(enabled);
    goButton()->setEnabled(enabled);
}

void CrewWindow::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < 2; ++i) {
        if (!lstSel[size_t(i)]->selectedItems().isEmpty())
            PicSel[size_t(i)]->hide();
    }
    ReportFrame::mousePressEvent(event);
}

// Each entry shows its text and carries its code in the user role, which selectedData and
// selectedJobTypes read back. Clearing the list also drops the old selection.
void CrewWindow::fillList(int index, const QList<std::pair<QString, QString>> &entries)
{
    QListWidget *list = lstSel[size_t(index)];
    list->clear();
    for (const auto &[text, data] : entries) {
        // Creating the item with the list as its parent already adds it, and the list then owns
        // it.
        auto *item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, data);
    }
}

// Goes through the rows and not through selectedItems, so the codes come in list order, whatever
// order the user clicked them in.
QStringList CrewWindow::selectedData(int index) const
{
    QStringList data;
    const QListWidget *list = lstSel[size_t(index)];
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            data << list->item(i)->data(Qt::UserRole).toString();
    }
    return data;
}

QList<JobGroup> CrewWindow::selectedJobTypes() const
{
    QList<JobGroup> jobs;
    const QListWidget *list = lstSel[1];
    for (int i = 0; i < list->count(); ++i) {
        // The units stay empty here; countCrewSheet looks them up from the job code.
        if (list->item(i)->isSelected())
            jobs.push_back({list->item(i)->data(Qt::UserRole).toString(), list->item(i)->text(), {}});
    }
    return jobs;
}

void CrewWindow::layColumns(const QList<WorkerEntry> &workers)
{
    // Two label columns come first, then one per worker from column 3, then the total: 4 workers
    // take columns 3 to 6 and the total is column 7.
    const int last = int(workers.size()) + 3;
    // Cutting back to the two heading rows, 0 and 1, removes the unit rows of the previous run.
    sheet->setMaxRows(1);
    sheet->setMaxCols(last);
    // The total column gets no text in row 1, so an old name could remain there: after a run with
    // 4 workers, column 6 holds a name, and with 3 workers it becomes the total.
    sheet->clearText(platform::SheetRange::block(1, 0, last, 1));
    sheet->setText(1, 0, u"项目"_s);
    sheet->setText(2, 0, u"种册次"_s);
    sheet->setText(1, 1, u"姓名"_s);
    for (int w = 0; w < workers.size(); ++w) {
        sheet->setText(w + 3, 0, workers.at(w).no);
        sheet->setText(w + 3, 1, workers.at(w).name);
    }
    sheet->setText(last, 0, u"总计"_s);
}

void CrewWindow::subRunStat()
{
    // A run without a choice, with the end before the start or with an open panel ends silently.
    // Equal dates are allowed and count a single day.
    if (cobJobType->currentText().trimmed().isEmpty() || DTPicker1[1]->date() < DTPicker1[0]->date()
        || PicSel[0]->isVisible() || PicSel[1]->isVisible())
        return;
    // A clear box means no restriction, so its whole list is selected. This must happen before
    // runConditions, so that the selection is complete when the conditions are collected.
    for (int i = 0; i < 2; ++i) {
        if (!Check1[size_t(i)]->isChecked())
            lstSel[size_t(i)]->selectAll();
    }
    CrewConditions conditions = runConditions();
    // The dates are set after runConditions and replace whatever it put into these two fields.
    conditions.from = DTPicker1[0]->date().toString(u"yyyy-MM-dd"_s);
    conditions.to = DTPicker1[1]->date().toString(u"yyyy-MM-dd"_s);
    CrewSheet counted;
    platform::ui::WaitCursor busy;
    if (countCrewSheet(conditions, counted) == RunOutcome::Failed)
        return;
    // Stored only after a successful count. After a failure the old sheet and the conditions
    // printed with it still belong together.
    m_run = conditions;
    sheet->setRedraw(false);
    layColumns(conditions.workers);
    // Unit rows start at row 2, below the two heading rows written by layColumns, which therefore
    // has to run first.
    writeUnitRows(*sheet, counted.groups, counted.cells, 2);
    sheet->setHAlign(platform::SheetRange::block(1, 1, sheet->maxCols(), sheet->maxRows()), platform::HAlign::Left);
    sheet->setRedraw(true);
    printButton()->setEnabled(true);
}

void CrewWindow::subPrintStat()
{
    GridPrint print;
    // The number of columns depends on the workers of the last run, so the list is built from the
    // sheet and not fixed.
    for (int col = 1; col <= sheet->maxCols(); ++col)
        print.columns << col;
    print.nameColumns = 2; // the job type and its unit
    // The conditions of the run that filled the sheet.
    print.headings = {m_run.title, u"起始日期："_s + m_run.from, u"截止日期："_s + m_run.to, tableDateLine(),
                      tableWorkerLine()};
    printGrid(*sheet, print);
}

} // namespace reports::workload
