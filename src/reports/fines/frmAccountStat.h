#pragma once

// "账目统计": the payments the desk workers took over a range of days, one row per worker with
// a subtotal and the amounts per payment item, per payment type and per item and type.

#include "core/QueryResult.h"
#include "reports/common/ReportFrame.h"

#include <array>

class QFrame;
class QListWidget;

class frmAccountStat final : public reports::ReportFrame
{
    Q_OBJECT

public:
    explicit frmAccountStat(QWidget *parent = nullptr);

    // Reads the workers and fills the lists; false when that failed or found no worker (said).
    bool InitAccountStat();
    void QueryAccountStat();
    // The number of the first worker of that name; the name itself when none has it.
    QString GetWorkerNoByName(const QString &name) const;

    // The box of a selection panel clicked (0 workers, 1 payment types).
    void clickCheck(int index);
    // "确定" of a panel.
    void endSelection(int index);
    // A click on the window's free area.
    void clickFreeArea();

    std::array<QDateEdit *, 2> DTPicker1{};
    std::array<QCheckBox *, 2> Check1{};
    QCheckBox *chkGroup = nullptr;
    QCheckBox *chkHideZero = nullptr;
    std::array<QFrame *, 2> PicSel{};
    QListWidget *lstWorker = nullptr;
    QListWidget *lstSel2 = nullptr;
    platform::SheetGrid *spdBook = nullptr;

protected:
    void subRunStat() override { QueryAccountStat(); }
    void subPrintStat() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QFrame *selectionPanel(QListWidget *&list);
    QListWidget *panelList(int index) const { return index == 0 ? lstWorker : lstSel2; }
    void updateGo();

    QueryResult m_vWorkers;
    QString m_runFrom, m_runTo; // of the run that filled the grid
};
