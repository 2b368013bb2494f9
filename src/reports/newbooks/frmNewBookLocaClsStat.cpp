/*
 * Counts new books by the classes of a classification template, for all locations, one, or several
 * picked ones. The chosen template lays out the rows first, and a run then fills them with
 * figures. The run copies its condition, template and heading texts into the m_run fields, from
 * which printing and the title list work, while m_template follows the combo box. Rows keep a
 * fixed order that several methods rely on: the classes, then the copies without a call number,
 * then the totals.
 */
#include "reports/newbooks/frmNewBookLocaClsStat.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportTemplates.h"
#include "reports/holdings/HoldingsDrillDown.h"
#include "reports/holdings/HoldingsGrid.h"
#include "reports/newbooks/NewBookCounting.h"
#include "reports/newbooks/NewBookPanel.h"

#include <QComboBox>
#include <QScrollBar>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::newbooks;

namespace {

// Added as the last entry of cobLoca; the code recognises it by that position, not by its text.
const QString kSeveral = u"多选馆藏地"_s;

} // namespace

frmNewBookLocaClsStat::frmNewBookLocaClsStat(QWidget *parent)
    : ReportFrame(u"新书分配统计 － 按分类统计"_s, 7470, 11070, parent)
{
    spdNewBookLocaClsStat = new platform::SheetGrid(this);
    spdNewBookLocaClsStat->setOperationMode(platform::SheetOperationMode::SingleSelect);
    panel = new NewBookPanel(spdNewBookLocaClsStat, this);
    cboTemplate = new QComboBox(panel);
    cobLoca = new QComboBox(panel);
    panel->grid()->addWidget(new QLabel(u"分类模板"_s, panel), 2, 0, Qt::AlignRight);
    panel->grid()->addWidget(cboTemplate, 2, 1);
    panel->grid()->addWidget(new QLabel(u"馆藏地"_s, panel), 2, 2, Qt::AlignRight);
    panel->grid()->addWidget(cobLoca, 2, 3);
    setConditions(panel);
    setHelpText(u"按典藏交接批次日期,指定交接批次,分类统计某个或全部馆藏地新书分配的种,册,总价(不包括回溯建库),\n"
                u"可以指定某一或多个交接批次,不选表示限定这段时间入藏的所有新书。\n"
                u"双击列表各行可查看该类的详细书目。"_s);
    setResult(spdNewBookLocaClsStat);
    bookButton = addButton(u"细目(&B) "_s);
    bookButton->setEnabled(false);
    printButton()->setEnabled(false);
    spdNewBookLocaClsStat->setMaxCols(5);
    spdNewBookLocaClsStat->setMaxRows(0);
    const QStringList headings{u"类名"_s, u"类号"_s, u"种"_s, u"册"_s, u"总价"_s};
    for (int c = 1; c <= 5; ++c)
        spdNewBookLocaClsStat->setText(c, 0, headings.at(c - 1));

    // Entry 0 stands for all locations and the last for several picked ones. With 3 locations in
    // the table, they take entries 1 to 3 and the picker takes entry 4. Anything added after it
    // would break the tests on the last index.
    cobLoca->addItem(u"所有馆藏地"_s);
    for (int r = 2; r < g_arrOperLocation2.recordCount() + 2; ++r)
        cobLoca->addItem(g_arrOperLocation2.text(1, r), g_arrOperLocation2.text(0, r));
    cobLoca->addItem(kSeveral);
    panel->loadCodeLists();
    // The first template is chosen by a direct call, since activated is sent only for a choice by
    // the user. This also gives the grid its rows before the first run.
    if (loadTemplateList(cboTemplate) && cboTemplate->count() > 0)
        chooseTemplate(0);

    connect(cboTemplate, &QComboBox::activated, this, &frmNewBookLocaClsStat::chooseTemplate);
    connect(cobLoca, &QComboBox::activated, this, &frmNewBookLocaClsStat::chooseLocation);
    connect(panel, &NewBookPanel::pickerShown, goButton(), [this](bool open) { goButton()->setEnabled(!open); });
    const auto bookOff = [this] { bookButton->setEnabled(false); };
    connect(panel->cboDocType, &QComboBox::activated, bookButton, bookOff);
    connect(panel->period->cobMonth, &QComboBox::activated, bookButton, bookOff);
    connect(panel->period->sbYear, &QAbstractSlider::valueChanged, bookButton, bookOff);
    connect(bookButton, &QPushButton::clicked, this, [this] { ShowDetail(spdNewBookLocaClsStat->activeRow()); });
    connect(spdNewBookLocaClsStat, &platform::SheetGrid::doubleClicked, this, [this](int, int row) { ShowDetail(row); });
}

// Loads the named template and lays out its rows. setCurrentIndex() does not send activated, so
// the call does not come back here.
void frmNewBookLocaClsStat::chooseTemplate(int index)
{
    cboTemplate->setCurrentIndex(index);
    bookButton->setEnabled(false);
    std::optional<TemplateSets> sets = templateNamed(cboTemplate->itemText(index));
    if (!sets)
        return; // the rows keep the template they show
    m_template = std::move(*sets);
    BuildGrid();
}

void frmNewBookLocaClsStat::chooseLocation(int index)
{
    cobLoca->setCurrentIndex(index);
    // activated is also sent when the same entry is chosen again, so the user can reopen the
    // picker to change the selection. If the picker returns nothing, the codes and names picked
    // before stay as they were.
    if (index == cobLoca->count() - 1) {
        if (std::optional<PickedLocations> picked = pickLocations(m_strLocaCodes, u"2"_s)) {
            m_strLocaCodes = picked->codes;
            m_strLocaNames = picked->names;
        }
    }
    bookButton->setEnabled(false);
}

// Translates the combo box position into a location choice. The last entry takes the picked codes,
// an entry between takes the single code stored as its data, and entry 0 sets only the text and
// leaves kind and codes at their defaults.
LocationChoice frmNewBookLocaClsStat::location() const
{
    LocationChoice choice;
    const int index = cobLoca->currentIndex();
    if (index == cobLoca->count() - 1) {
        choice.kind = LocationChoice::Several;
        choice.codes = m_strLocaCodes;
        choice.text = m_strLocaNames;
    } else if (index > 0) {
        choice.kind = LocationChoice::One;
        choice.codes = {cobLoca->currentData().toString()};
        choice.text = cobLoca->currentText();
    } else {
        choice.text = cobLoca->currentText();
    }
    return choice;
}

// Lays out the rows for m_template. With 22 classes, rows 1 to 22 are the classes, row 23 the
// copies without a call number and row 24 the totals. DoStat() and ShowDetail() count on this
// order, so a change here has to be made there too.
void frmNewBookLocaClsStat::BuildGrid()
{
    platform::SheetGrid &grid = *spdNewBookLocaClsStat;
    const int n = m_template.classCount();
    grid.setMaxRows(n + 2);
    holdings::showClassRanges(grid, m_template, 5);
    grid.setText(1, n + 1, u"未分配索书号"_s);
    grid.setText(1, n + 2, u"馆藏合计"_s);
    fitColumns(grid, {1, 2, 3, 4, 5});
}

void frmNewBookLocaClsStat::subRunStat()
{
    DoStat();
}

// Runs the count and fills the rows. The rows come from the template and not from the result, so a
// class without new books keeps its row.
void frmNewBookLocaClsStat::DoStat()
{
    const std::optional<Period> period = panel->IsPeriodValid();
    if (!period)
        return;
    NewBookConditions conditions{panel->common(*period), panel->chosenBatches()};
    conditions.common.location = location();
    // Checked before the count, so a run that stops here leaves the earlier figures and their
    // snapshot alone.
    if (!checkLocationsPicked(conditions.common.location))
        return;
    const QString cond = newBookCondition(conditions);
    NewBookClassCount count;
    {
        platform::ui::WaitCursor busy;
        if (!countNewBooksByClass(cond, m_template, count)) {
            // The failure has been reported; figures of an earlier run go with it.
            BuildGrid();
            m_bQueried = false;
            bookButton->setEnabled(false);
            printButton()->setEnabled(false);
            return;
        }
    }
    // Taken only after a successful count. The template is copied as well, because the user may
    // choose another one while this result is still the last run.
    m_strSQLCond = cond;
    m_runTemplate = m_template;
    m_runPeriod = panel->strGetPeriodText();
    m_runStatTime = panel->period->txtStatTime->text();
    m_runDocType = panel->cboDocType->currentText();
    m_runLanguage = panel->cboLanguage->currentText();
    m_runLocation = conditions.common.location.text;
    m_runBatches = quotedBatchList(conditions.batches);

    platform::SheetGrid &grid = *spdNewBookLocaClsStat;
    const int n = m_template.classCount();
    grid.setRedraw(false);
    // Lays the rows out again for the template just counted, with redrawing off so that the
    // half-filled grid is not seen.
    BuildGrid();
    const auto fill = [&grid](int row, const NewBookFigures &f) {
        grid.setValue(3, row, double(f.titles));
        grid.setValue(4, row, double(f.copies));
        grid.setValue(5, row, f.price);
    };
    // Grid rows count from 1 and the classes of the result from 0, so row k takes element k - 1.
    // value() gives default figures if the result has fewer elements than the template has
    // classes.
    for (int k = 1; k <= n; ++k)
        fill(k, count.classes.value(k - 1));
    fill(n + 1, count.noCallNo);
    fill(n + 2, count.total);
    grid.setNumberFormat(platform::SheetRange::block(3, 1, 4, n + 2), 0, -1e15, 1e15);
    grid.setNumberFormat(platform::SheetRange::block(5, 1, 5, n + 2), 2, -1e15, 1e15);
    grid.setHAlign(platform::SheetRange::block(3, 1, 5, n + 2), platform::HAlign::Right);
    if (grid.activeRow() < 1)
        grid.setActiveCell(1, 1);
    // BuildGrid() fitted the columns before the figures were in, so they are measured once more
    // with them.
    fitColumns(grid, {1, 2, 3, 4, 5});
    grid.setRedraw(true);
    m_bQueried = true;
    bookButton->setEnabled(true);
    printButton()->setEnabled(true);
}

void frmNewBookLocaClsStat::ShowDetail(int row)
{
    // Works from the template of the run, since m_template may have changed after it. With 22
    // classes, rows 1 to 23 open a list; row 24, the totals, does not.
    const int n = m_runTemplate.classCount();
    if (!m_bQueried || row < 1 || row > n + 1)
        return;
    m_strDocType = m_runDocType;
    m_strStatTime = m_runStatTime;
    holdings::DrillDownRequest request{u"frmNewBookCls"_s, u"new"_s, row, QString(), m_strSQLCond, m_strStatTime,
                                       m_strDocType, m_runLocation, {}, m_runTemplate};
    // The entries follow the order of the grid, so entry row - 1 is the chosen one. The entry
    // after the classes has no code, and its flag marks it as the copies without a call number.
    for (int k = 1; k <= n; ++k)
        request.entries.append({m_runTemplate.className(k), m_runTemplate.classCode(k), false});
    request.entries.append({u"未分配索书号"_s, {}, true});
    holdings::openDrillDown(request);
}

void frmNewBookLocaClsStat::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5};
    print.app = u"入藏图书分布统计"_s;
    // These texts belong to the run, so a template, location or language chosen after it does not
    // appear above figures it was not used for.
    print.headings = {u"入藏图书分布统计"_s,
                      u"统计时期 : "_s + m_runPeriod,
                      u"文献类型: "_s + m_runDocType,
                      tableDateLine(),
                      tableWorkerLine(),
                      u"馆藏地："_s + m_runLocation,
                      u"分类模板： "_s + m_runTemplate.name + u"语种："_s + m_runLanguage + m_runBatches};
    printGrid(*spdNewBookLocaClsStat, print);
}
