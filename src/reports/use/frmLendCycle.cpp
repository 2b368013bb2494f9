#include "reports/use/frmLendCycle.h"

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::use;

namespace {

int typeCount()
{
    return g_arrRedrTypeStat.hasGrid() ? g_arrRedrTypeStat.recordCount() : 0;
}

} // namespace

frmLendCycle::frmLendCycle(QWidget *parent) : ReportFrame(u"文献外借周期分析 － 分组分析"_s, 7245, 11100, parent)
{
    setObjectName(u"frmLendCycle"_s);
    auto *conditions = new QWidget(this);
    auto *column = new QVBoxLayout(conditions);
    column->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QGroupBox(u"统计条件"_s, conditions);
    auto *box = new QVBoxLayout(frame);
    PeriodPanelOptions options;
    options.yearCaption = u"时间"_s;
    options.withLocation = true;
    options.locationCaption = u"馆藏地"_s;
    m_panel = new PeriodPanel(options, frame);
    m_panel->loadLocations();
    cobBook = new QComboBox(frame);
    cobBook->addItem(u"全部"_s);
    for (int r = 2; r < g_arrDocTypeTbl.recordCount() + 2; ++r)
        cobBook->addItem(g_arrDocTypeTbl.text(1, r));
    m_panel->row()->insertWidget(m_panel->row()->count() - 1, new QLabel(u"文献类型"_s, frame));
    m_panel->row()->insertWidget(m_panel->row()->count() - 1, cobBook);
    box->addWidget(m_panel);
    column->addWidget(frame);

    auto *division = new QGroupBox(u"区间划分"_s, conditions);
    auto *line = new QHBoxLayout(division);
    txtInput = new QLineEdit(division);
    txtInput->setMaximumWidth(80);
    cmdInput = new QPushButton(u">>"_s, division);
    cmdInput->setAutoDefault(false);
    cmdInput->setEnabled(false);
    cmdReset = new QPushButton(u"重置(&R)"_s, division);
    cmdReset->setAutoDefault(false);
    txtDate = new QLineEdit(division);
    txtDate->setReadOnly(true);
    line->addWidget(txtInput);
    line->addWidget(cmdInput);
    line->addWidget(cmdReset);
    line->addWidget(txtDate, 1);
    column->addWidget(division);
    setConditions(conditions);
    setHelpText(u"指定借阅时间和馆藏地,根据读者类型对文献外借周期作动态分析。外借周期:文献借出至归还的时间，即书刊在读者手中停留的时间。"
                u"区间划分:依次输入要划分的天数，每次输入一天数，然后点击 》 键。请先进行区间划分。"_s);

    spdLendCycle = new platform::SheetGrid(this);
    spdLendCycle->setOperationMode(platform::SheetOperationMode::SingleSelect);
    const int types = typeCount();
    spdLendCycle->setMaxCols(types + 2);
    spdLendCycle->setMaxRows(0);
    spdLendCycle->setText(1, 0, u"区间划分"_s);
    for (int k = 1; k <= types; ++k)
        spdLendCycle->setText(k + 1, 0, g_arrRedrTypeStat.text(1, k + 1));
    spdLendCycle->setText(types + 2, 0, u" 合计 "_s);
    spdLendCycle->setColWidth(1, 12);
    setResult(spdLendCycle);

    m_graph = addGraphButton();
    goButton()->setEnabled(false);
    connect(m_graph, &QPushButton::clicked, this, [this] { charts::ShowChart(charts::ChartMember::LendCycle, *this); });
    connect(txtInput, &QLineEdit::textChanged, this, [this](const QString &text) { cmdInput->setEnabled(!text.isEmpty()); });
    connect(txtInput, &QLineEdit::returnPressed, this, &frmLendCycle::addBound);
    connect(cmdInput, &QPushButton::clicked, this, &frmLendCycle::addBound);
    connect(cmdReset, &QPushButton::clicked, this, &frmLendCycle::reset);
}

void frmLendCycle::addBound()
{
    // Whole days from 1 to 32767 only, each above the one before.
    bool ok = false;
    const int bound = txtInput->text().trimmed().toInt(&ok);
    const int last = m_intervals.bounds.isEmpty() ? 0 : m_intervals.bounds.constLast();
    if (!ok || bound < kLowestBound || bound > kHighestBound || bound <= last) {
        LIB_MsgBox(u"ETJ007"_s);
        return;
    }
    m_intervals.bounds.append(bound);
    layRows();
    QStringList labels;
    for (int i = 0; i < m_intervals.count(); ++i)
        labels << u"  "_s + m_intervals.label(i);
    txtDate->setText(labels.join(QString()));
    txtInput->clear();
    txtInput->setFocus();
    goButton()->setEnabled(true);
}

void frmLendCycle::layRows()
{
    // The counts of an earlier run stay in the rows they were counted in until the next run.
    spdLendCycle->setMaxRows(m_intervals.count());
    for (int i = 0; i < m_intervals.count(); ++i)
        spdLendCycle->setText(1, i + 1, m_intervals.label(i));
    m_hasRun = false;
}

void frmLendCycle::reset()
{
    m_intervals = {};
    spdLendCycle->setMaxRows(0);
    txtDate->clear();
    txtInput->clear();
    cmdInput->setEnabled(false);
    goButton()->setEnabled(false);
    m_hasRun = false;
}

void frmLendCycle::subRunStat()
{
    const std::optional<Period> period = m_panel->period();
    if (!period || m_intervals.count() == 0)
        return;
    LendCycleConditions conditions{*period, m_panel->location(), {}};
    if (cobBook->currentIndex() > 0)
        conditions.docTypeCode = g_arrDocTypeTbl.text(0, cobBook->currentIndex() + 1).trimmed();
    printButton()->setEnabled(false);
    m_graph->setEnabled(false);
    LendCycleResult result;
    {
        platform::ui::WaitCursor busy;
        if (countLendCycle(conditions, m_intervals, result) < 0)
            return;
    }
    m_run = conditions;
    m_runDocType = cobBook->currentText();
    const int types = typeCount();
    const int rows = m_intervals.count();
    spdLendCycle->setRedraw(false);
    spdLendCycle->setNumberFormat(platform::SheetRange::block(2, 1, types + 2, rows), 0, 0, 1e12);
    for (int i = 0; i < rows; ++i) {
        for (int k = 0; k < types; ++k)
            spdLendCycle->setValue(k + 2, i + 1, result.counts.at(i).at(k));
        spdLendCycle->setValue(types + 2, i + 1, result.total(i));
    }
    spdLendCycle->setHAlign(platform::SheetRange::block(1, 1, types + 2, rows), platform::HAlign::Left);
    spdLendCycle->setRedraw(true);
    m_hasRun = true;
    printButton()->setEnabled(true);
    m_graph->setEnabled(true);
}

void frmLendCycle::subPrintStat()
{
    GridPrint print;
    for (int col = 1; col <= spdLendCycle->maxCols(); ++col)
        print.columns << col;
    // The conditions of the run that filled the grid.
    print.headings = {windowTitle(), u"统计时期："_s + m_run.period.text, tableDateLine(), tableWorkerLine(), QString(),
                      u"馆藏地："_s + m_run.location.text, u"文献类型："_s + m_runDocType};
    printGrid(*spdLendCycle, print);
}
