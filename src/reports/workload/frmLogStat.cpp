/*
 * Puts a condition form and a four-column grid into one report window and fills the grid with
 * counted log entries, one row per record of the count. A run reads the dates and conditions from
 * the panel, passes them to countLogEntries and copies the records over. The panel's headings are
 * saved with each successful run and printing uses that copy, so conditions edited afterwards do
 * not reach the print. Printing stays disabled until a run has succeeded.
 */
#include "reports/workload/frmLogStat.h"

#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/workload/LogCounting.h"
#include "reports/workload/LogPanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::workload;

frmLogStat::frmLogStat(QWidget *parent) : ReportFrame(u"日志统计"_s, 7455, 11025, parent)
{
    auto *frame = new QGroupBox(u"查询条件"_s, this);
    auto *grid = new QGridLayout(frame);
    m_panel = new LogPanel(frame);
    const QList<std::pair<QString, QWidget *>> fields{
        {u"起始日期"_s, m_panel->DTPicker1[0]}, {u"截止日期"_s, m_panel->DTPicker1[1]},
        {u"业务类型"_s, m_panel->cboType},      {u"操作类型"_s, m_panel->cboTypeDetail},
        {u"计算机名"_s, m_panel->cboCpt},       {u"工作人员"_s, m_panel->cboWkr}};
    // Two label and field pairs go on each row: index 3 lands in row 1, its label in column 2 and
    // its field in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, frame), i / 2, (i % 2) * 2);
        grid->addWidget(fields.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    setConditions(frame);
    setHelpText(u"指定按操作日期，按操作类型分组列出各类型日志的操作次数。"_s);
    spdShow = new platform::SheetGrid(this);
    spdShow->setOperationMode(platform::SheetOperationMode::ReadOnly);
    setResult(spdShow);
    m_panel->fillAll();
    InitGrid();
    printButton()->setEnabled(false); // nothing to print before a run
}

void frmLogStat::InitGrid()
{
    spdShow->setMaxRows(0);
    spdShow->setMaxCols(4);
    const QStringList headings{u"业务类型"_s, u"操作类型"_s, u"工作人员"_s, u"操作次数"_s};
    for (int c = 0; c < 4; ++c)
        spdShow->setText(c + 1, 0, headings.at(c));
}

void frmLogStat::subRunStat()
{
    platform::ui::WaitCursor busy;
    QueryResult counts;
    // A negative result leaves the old rows, the saved headings and the state of the print button
    // as they were.
    if (countLogEntries(m_panel->from(), m_panel->to(), m_panel->conditions(true), counts) < 0)
        return;
    spdShow->setRedraw(false);
    InitGrid();
    spdShow->setMaxRows(counts.recordCount());
    // Record rows of a query result start at 2, so grid row 1 takes record row 2.
    for (int r = 1; r <= counts.recordCount(); ++r) {
        spdShow->setText(1, r, GetBusinessName(counts.text(0, r + 1)));
        spdShow->setText(2, r, counts.text(1, r + 1));
        spdShow->setText(3, r, counts.text(2, r + 1));
        spdShow->setText(4, r, QString::number(qint64(counts.number(3, r + 1))));
    }
    fitLogColumns(*spdShow, 4);
    spdShow->setRedraw(true);
    // The conditions of this run, for the print heading.
    m_runHeadings = m_panel->printHeadings(u"日志统计"_s);
    printButton()->setEnabled(true);
}

void frmLogStat::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4};
    print.headings = m_runHeadings;
    printGrid(*spdShow, print);
}
