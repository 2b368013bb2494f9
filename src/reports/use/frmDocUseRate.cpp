/*
 * Builds a form that compares, for each class of a template, the lendable holdings with those of
 * them lent in a period, and shows the rate. Choosing a template lays out one row per class and a
 * total row, and a run then fills columns 3 to 5. Each successful run copies its conditions and
 * the shown names into the m_run members, from which the printed headings are made. The flag
 * m_hasRun tells the chart whether the grid holds counts, so a new layout clears it and a finished
 * run sets it.
 */
#include "reports/use/frmDocUseRate.h"

#include "codes/basStatItems.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::use;
using platform::SheetRange;

namespace {

QString spanText(const QDate &from, const QDate &to)
{
    return from.toString(u"yyyy-MM-dd"_s) + u"到"_s + to.toString(u"yyyy-MM-dd"_s);
}

} // namespace

frmDocUseRate::frmDocUseRate(QWidget *parent) : ReportFrame(u"文献利用率分析"_s, 7770, 11340, parent)
{
    setObjectName(u"frmDocUseRate"_s);
    m_panel = new ConditionPanel(u"条件"_s, false, this);
    ConditionPanel *p = m_panel;
    cobChose = new QComboBox(p);
    cobChose->addItems({u"按册统计"_s, u"按种统计"_s});
    p->cboLanguage->hide();
    p->place(0, 0, u"统计方式"_s, cobChose);
    p->place(0, 1, u"分类模板"_s, p->cboTemplate);
    p->place(1, 0, u"文献类型"_s, p->cboDocType);
    p->place(1, 1, u"馆 藏 地"_s, p->cobLoca);
    // Index 0 of each date array is the start of the span and index 1 its end; subRunStat reads
    // them in that order.
    p->place(2, 0, u"入藏日期"_s, dateSpan(p, dtpInDate));
    p->place(3, 0, u"借阅日期"_s, dateSpan(p, dtpLendDate));
    setConditions(p);
    setHelpText(u"文献利用率=指定时间段内,某馆藏地的文献借阅册次或种次÷本馆或全馆指定时间内入藏的文献总册或种×100%\n"
                u"文献借阅册次：同一册书或刊，当借阅次数多于一次时，仍计为一册.\n"
                u"文献借阅种次: 某种书只要有一册被借阅过,即为已使用,借阅多次仍计为一次.\n"
                u"可借文献馆藏量只统计流通书库中状态为“可借”的复本."_s);

    spdDocUseRate = new platform::SheetGrid(this);
    spdDocUseRate->setOperationMode(platform::SheetOperationMode::SingleSelect);
    spdDocUseRate->setMaxCols(5);
    spdDocUseRate->setMaxRows(0);
    const QStringList headings{u"类名"_s, u"类号"_s, u"可借文献馆藏量"_s, u"借阅量"_s, u"利用率"_s};
    const double widths[] = {20, 24, 14, 12, 10};
    for (int col = 1; col <= 5; ++col) {
        spdDocUseRate->setText(col, 0, headings.at(col - 1));
        spdDocUseRate->setColWidth(col, widths[col - 1]);
    }
    setResult(spdDocUseRate);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // chooseMode can set the index itself without being called again.
    connect(cobChose, &QComboBox::activated, this, &frmDocUseRate::chooseMode);
    // Connected before load() below, so a templateChosen sent during loading already reaches the
    // grid.
    connect(p, &ConditionPanel::templateChosen, this, &frmDocUseRate::showTemplateClasses);
    chooseMode(0);
    addGraphButton();
    if (!p->load())
        return;
    p->cboDocType->setItemText(0, u"全部"_s);
    p->cobLoca->view()->setMinimumWidth(150);
}

// Can be called from code as well as by the combo box, so it sets the index and the heading of
// column 4 together. Index 0 counts copies; subRunStat counts titles at index 1.
void frmDocUseRate::chooseMode(int index)
{
    cobChose->setCurrentIndex(index);
    spdDocUseRate->setText(4, 0, index == 0 ? u"借阅册次"_s : u"借阅种次"_s);
}

// Lays out the grid for the chosen template: classes in rows 1 to n with name and number ranges,
// and the total in row n + 1. Old text is cleared first, because rows kept by the new size would
// otherwise still show figures of another template.
void frmDocUseRate::showTemplateClasses()
{
    const TemplateSets &sets = m_panel->templateSets();
    platform::SheetGrid &g = *spdDocUseRate;
    const int classes = sets.classCount();
    g.setRedraw(false);
    // An empty grid has no row 1, so there is no block to clear.
    if (g.maxRows() > 0)
        g.clearText(SheetRange::block(1, 1, 5, g.maxRows()));
    g.setMaxRows(classes + 1);
    for (int k = 1; k <= classes; ++k) {
        g.setText(1, k, sets.className(k));
        g.setText(2, k, sets.classRanges(sets.classCode(k), u';'));
    }
    g.setText(1, classes + 1, u"馆藏合计"_s);
    g.setRedraw(true);
    // the chart draws counts only
    m_hasRun = false;
}

void frmDocUseRate::subRunStat()
{
    // The inputs are checked before anything is written or counted.
    const std::optional<CommonConditions> common = m_panel->conditions(QDate::currentDate());
    if (!common || !checkLocationsPicked(common->location))
        return;
    UseRateConditions c;
    c.byTitle = cobChose->currentIndex() == 1;
    c.location = common->location;
    // Entry 0 stands for all document types; for it the code is left empty.
    if (m_panel->cboDocType->currentIndex() > 0)
        c.docTypeCode = strGetDocTypeCode(m_panel->cboDocType->currentText());
    c.inFrom = dtpInDate[0]->date();
    c.inTo = dtpInDate[1]->date();
    c.lendFrom = dtpLendDate[0]->date();
    c.lendTo = dtpLendDate[1]->date();
    c.templateSets = common->templateSets;
    UseRateResult result;
    {
        platform::ui::WaitCursor busy;
        // The in-dates are corrected before the count, and a failed correction stops the count
        // from starting. Either failure returns before m_run changes, so the printed headings keep
        // describing the last successful run.
        if (correctItemInDates() < 0 || countUseRate(c, result) < 0)
            return;
    }
    m_run = c;
    m_runDocType = m_panel->cboDocType->currentText();
    m_runTemplate = m_panel->cboTemplate->currentText();
    platform::SheetGrid &g = *spdDocUseRate;
    const int classes = int(result.classes.size());
    g.setRedraw(false);
    // The rows are sized again from the result, so that the total always lands directly below the
    // last counted class.
    g.setMaxRows(classes + 1);
    const auto show = [&g](int row, const UseRateFigures &f) {
        g.setNumberFormat(SheetRange::block(3, row, 4, row), 0, -1e15, 1e15);
        g.setValue(3, row, double(f.holdings));
        g.setValue(4, row, double(f.loans));
        // The rate is stored as a fraction and shown as a percentage: 50 loans of 200 holdings
        // give 0.25, shown as 25.00%. Without holdings there is nothing to divide by, so the cell
        // becomes text with a dash; the type is set in both branches because an earlier run may
        // have left the other one.
        if (f.holdings != 0) {
            g.setPercentFormat(SheetRange::cell(5, row), 2);
            g.setValue(5, row, double(f.loans) / double(f.holdings));
        } else {
            g.setTextType(SheetRange::cell(5, row));
            g.setText(5, row, u"-"_s);
        }
    };
    for (int k = 0; k < classes; ++k)
        show(k + 1, result.classes.at(k));
    show(classes + 1, result.total);
    g.setHAlign(SheetRange::block(1, 1, 5, classes + 1), platform::HAlign::Left);
    g.setRedraw(true);
    m_hasRun = true;
    printButton()->setEnabled(true);
    graphButton()->setEnabled(true);
}

void frmDocUseRate::showGraph()
{
    charts::ShowChart(charts::ChartMember::DocUseRate, *this);
}

void frmDocUseRate::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5};
    // The conditions of the run that filled the grid.
    print.headings = {windowTitle() + (m_run.byTitle ? u"(按种统计)"_s : u"(按册统计)"_s),
                      u"文献类型："_s + m_runDocType,
                      u"馆藏地："_s + m_run.location.text,
                      tableDateLine(),
                      tableWorkerLine(),
                      u"入藏时间："_s + spanText(m_run.inFrom, m_run.inTo) + u"   借阅区间："_s
                          + spanText(m_run.lendFrom, m_run.lendTo),
                      u"分类模板： "_s + m_runTemplate};
    printGrid(*spdDocUseRate, print);
}
