/*
 * Lets the user pick a period and move workers between an available and a chosen list. The
 * constructor reads the workers from the database once into two cached lists, all workers and
 * those with wkr_flag '1'; the check box only switches which of them fills the available list. The
 * buttons and double-clicks all go through moveEntries. Confirming needs at least one chosen
 * worker and sets blnSearch, after which the caller reads chosenWorkers and the period.
 */
#include "reports/workload/frmStatCond.h"

#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "reports/workload/WorkloadPeriod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports::workload;

namespace {

// Builds one of the two flat lists, with the number in column 0 and the name in column 1, the
// order chosenWorkers relies on. Extended selection lets several entries move at once.
QTreeWidget *workerList(QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setHeaderLabels({u"工号"_s, u"姓名"_s});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// Appends the workers that match where to the list. The text of where goes into the SQL as it is,
// so it must bring its own leading space and WHERE, or be empty for no filter. A failed query and
// an empty result both show a message and return false.
bool readWorkers(const QString &where, QList<WorkerEntry> &workers)
{
    g_strSQL = u"SELECT wkr_no, wkr_name FROM lib_worker"_s + where + u" ORDER BY wkr_name"_s;
    QueryResult rows;
    if (LIB_DB_Select(g_strSQL, rows) < 0) {
        LIB_ShowError();
        return false;
    }
    if (rows.recordCount() == 0) {
        LIB_MsgBox(u"ITJ008"_s);
        return false;
    }
    // Records start at row 2: three records are rows 2, 3 and 4.
    for (int r = 2; r < rows.recordCount() + 2; ++r)
        workers.push_back({rows.text(0, r), rows.text(1, r)});
    return true;
}

} // namespace

frmStatCond::frmStatCond(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"设定检索条件及内容"_s);
    // a fixed dialog: without a permitted action named, a window manager offers them all,
    // minimise and maximise included
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    auto *grid = new QGridLayout;
    m_period = new WorkloadPeriod(this);
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(m_period->cobStatType);
    periodRow->addWidget(m_period->timeBox());
    grid->addLayout(periodRow, 0, 0, 1, 3);
    lstForUse = workerList(this);
    lstInUse = workerList(this);
    auto *buttons = new QVBoxLayout;
    cmdAddAll = new QPushButton(u">>"_s, this);
    cmdAdd = new QPushButton(u">"_s, this);
    cmdDel = new QPushButton(u"<"_s, this);
    cmdDelAll = new QPushButton(u"<<"_s, this);
    cmdAddAll->setToolTip(u"全选"_s);
    cmdAdd->setToolTip(u"选择"_s);
    cmdDel->setToolTip(u"退选"_s);
    cmdDelAll->setToolTip(u"全不选"_s);
    buttons->addStretch();
    for (QPushButton *button : {cmdAddAll, cmdAdd, cmdDel, cmdDelAll})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addWidget(lstForUse, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(lstInUse, 1, 2);
    chkSelType = new QCheckBox(u"限定当前有效工作人员"_s, this);
    grid->addWidget(chkSelType, 2, 0, 1, 3);
    cmdSearch = new QPushButton(u"确定(&O)"_s, this);
    cmdReturn = new QPushButton(u"返回(&X)"_s, this);
    cmdSearch->setDefault(true);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdSearch);
    bottom->addWidget(cmdReturn);
    auto *layout = new QVBoxLayout(this);
    // fixed at the size its controls need, which the window manager then neither resizes nor maximises
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(bottom);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { moveEntries(lstForUse, lstInUse, false); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { moveEntries(lstInUse, lstForUse, false); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { moveEntries(lstForUse, lstInUse, true); });
    connect(cmdDelAll, &QPushButton::clicked, this, [this] { moveEntries(lstInUse, lstForUse, true); });
    connect(lstForUse, &QTreeWidget::itemDoubleClicked, this, [this] { moveEntries(lstForUse, lstInUse, false); });
    connect(lstInUse, &QTreeWidget::itemDoubleClicked, this, [this] { moveEntries(lstInUse, lstForUse, false); });
    // The chosen list is emptied first because fillAvailable puts the full set back into the
    // available list; a worker left among the chosen would then stand in both. The clicked signal
    // is not emitted by setChecked.
    connect(chkSelType, &QCheckBox::clicked, this, [this] {
        lstInUse->clear();
        fillAvailable();
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        if (lstInUse->topLevelItemCount() == 0) {
            LIB_MsgBox(u"请选择要统计的工作人员!"_s);
            return;
        }
        blnSearch = true;
        hide();
        done(QDialog::Accepted);
    });
    connect(cmdReturn, &QPushButton::clicked, this, [this] {
        blnSearch = false;
        done(QDialog::Rejected);
    });
    InitWorkerList();
}

// The available list is filled only after both reads succeed; when the first fails, the second is
// not tried.
void frmStatCond::InitWorkerList()
{
    if (!readWorkers(QString(), m_varAllWorkers)) {
        m_varAllWorkers.clear();
        return;
    }
    if (!readWorkers(u" WHERE wkr_flag='1'"_s, m_varCurWorkers)) {
        m_varCurWorkers.clear();
        return;
    }
    fillAvailable();
}

void frmStatCond::fillAvailable()
{
    lstForUse->clear();
    for (const WorkerEntry &worker : chkSelType->isChecked() ? m_varCurWorkers : m_varAllWorkers)
        lstForUse->addTopLevelItem(new QTreeWidgetItem(QStringList{worker.no, worker.name}));
}

void frmStatCond::moveEntries(QTreeWidget *from, QTreeWidget *to, bool all)
{
    // Collected first and moved afterwards, because taking an entry shifts the later ones. If the
    // first two of three were taken inside the loop, removing index 0 would put the second at 0,
    // and the step to index 1 would skip it.
    QList<QTreeWidgetItem *> moved;
    for (int i = 0; i < from->topLevelItemCount(); ++i) {
        if (all || from->topLevelItem(i)->isSelected())
            moved << from->topLevelItem(i);
    }
    for (QTreeWidgetItem *item : moved) {
        // takeTopLevelItem hands the item over without deleting it, and addTopLevelItem gives its
        // ownership to the other list.
        from->takeTopLevelItem(from->indexOfTopLevelItem(item));
        item->setSelected(false);
        to->addTopLevelItem(item);
    }
}

// frmWorker lays its sheets in this order, so the first chosen worker gets sheet 1.
QList<WorkerEntry> frmStatCond::chosenWorkers() const
{
    QList<WorkerEntry> workers;
    for (int i = 0; i < lstInUse->topLevelItemCount(); ++i)
        workers.push_back({lstInUse->topLevelItem(i)->text(0), lstInUse->topLevelItem(i)->text(1)});
    return workers;
}
