#pragma once

// "设定检索条件及内容": the period and the workers of the personal workload sheet. It only
// hides between uses, so its choices stay for the next showing; the sheet reads blnSearch and
// the controls directly.

#include "reports/workload/WorkerCounting.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace reports::workload {
class WorkloadPeriod;
}

class frmStatCond final : public QDialog
{
    Q_OBJECT

public:
    explicit frmStatCond(QWidget *parent = nullptr);

    // The chosen workers in list order.
    QList<reports::workload::WorkerEntry> chosenWorkers() const;
    reports::workload::WorkloadPeriod *period() const { return m_period; }

    bool blnSearch = false;
    QTreeWidget *lstForUse = nullptr;
    QTreeWidget *lstInUse = nullptr;
    QCheckBox *chkSelType = nullptr;
    QPushButton *cmdAddAll = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDel = nullptr;
    QPushButton *cmdDelAll = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdReturn = nullptr;

private:
    void InitWorkerList();
    void fillAvailable();
    // Moves the selected entries (or all) of from to the end of to.
    static void moveEntries(QTreeWidget *from, QTreeWidget *to, bool all);

    reports::workload::WorkloadPeriod *m_period = nullptr;
    QList<reports::workload::WorkerEntry> m_varAllWorkers;
    QList<reports::workload::WorkerEntry> m_varCurWorkers;
};
