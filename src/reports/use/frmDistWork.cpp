/*
 * Compares the loans and returns of chosen locations with those of the whole library, by date or
 * by template class, on one sheet per location. The mode and template choices prepare m_template
 * and the sheet head; the location list decides what is counted. A run counts all chosen locations
 * in one call, then heads and fills a sheet for each, working out the ratios from the cells just
 * written. Printing takes the sheet in view and the period kept from the run. List items and the
 * records of g_arrOperLocation3 are matched by position alone.
 */
#include "reports/use/frmDistWork.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/use/TurnoverCounting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::use;

namespace {

const QString kByDateRefusal = u"I按日期分组统计，不能选时间区间，请重新选择！"_s;
constexpr char16_t kAdhoc[] = u"[自定义]";

} // namespace

frmDistWork::frmDistWork(QWidget *parent) : ReportFrame(u"图书借还周转统计"_s, 7335, 10410, parent)
{
    setObjectName(u"frmDistWork"_s);
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *grid = new QGridLayout(frame);
    PeriodPanelOptions options;
    options.yearCaption = u"借阅时间"_s;
    options.runAfterCancel = true;
    panel = new PeriodPanel(options, frame);
    cobStatMode = new QComboBox(frame);
    // byClass tests for index 1, so the order of these two entries matters.
    cobStatMode->addItems({u"按日期分组统计"_s, u"按类分组统计"_s});
    cobLendMode = new QComboBox(frame);
    // The order follows LendMode, since countLocations casts the index: entry 2 becomes
    // LendMode::Copy.
    cobLendMode->addItems({u"[全部]"_s, u"普通借阅"_s, u"复印借阅"_s});
    cboTemplate = new QComboBox(frame);
    cboTemplate->setMinimumWidth(150);
    chkLoc = new QCheckBox(u"馆藏地选择"_s, frame);
    grid->addWidget(panel, 0, 0, 1, 4);
    grid->addWidget(new QLabel(u"统计方式"_s, frame), 1, 0);
    grid->addWidget(cobStatMode, 1, 1);
    grid->addWidget(new QLabel(u"分类模板"_s, frame), 1, 2);
    grid->addWidget(cboTemplate, 1, 3);
    grid->addWidget(new QLabel(u"借阅方式"_s, frame), 2, 0);
    grid->addWidget(cobLendMode, 2, 1);
    grid->addWidget(chkLoc, 2, 2, 1, 2);
    setConditions(frame);
    setHelpText(u"周转率: 单位时间段内文献还书量与借阅量之比。\n周转率＝还书量 / 借阅量"_s);

    spdDistWork = new platform::SheetGrid(this);
    spdDistWork->setOperationMode(platform::SheetOperationMode::ReadOnly);
    setResult(spdDistWork);
    // The grid's working sheet follows the one on view, so that subPrintStat, which asks for the
    // working sheet, prints what the user sees.
    connect(spdDistWork, &platform::SheetGrid::displayedSheetChanged, this,
            [this](int, int now) { spdDistWork->setSheet(now); });

    picLoc = new QWidget(this);
    picLoc->setAutoFillBackground(true);
    picLoc->setObjectName(u"picLoc"_s);
    auto *locBox = new QGridLayout(picLoc);
    lstLoc = new QListWidget(picLoc);
    lstLoc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdAll = new QPushButton(u"全选"_s, picLoc);
    cmdNone = new QPushButton(u"全不选"_s, picLoc);
    cmdOk = new QPushButton(u"确定"_s, picLoc);
    cmdCancel = new QPushButton(u"取消"_s, picLoc);
    locBox->addWidget(lstLoc, 0, 0, 5, 1);
    locBox->addWidget(cmdAll, 0, 1);
    locBox->addWidget(cmdNone, 1, 1);
    locBox->addWidget(cmdOk, 3, 1);
    locBox->addWidget(cmdCancel, 4, 1);
    // The sizes are in units of 15 to the pixel: 235 by 198 pixels.
    picLoc->resize(3525 / 15, 2970 / 15);
    picLoc->hide();
    // Record row r becomes item r - 2, and subRunStat goes back from item i to row i + 2 for the
    // code. Sorting or filtering this list would pair names with the wrong codes.
    for (int r = 2; r < g_arrOperLocation3.recordCount() + 2; ++r)
        lstLoc->addItem(g_arrOperLocation3.text(1, r));
    // clicked comes from the user only, so the setChecked in tickLocations does not call the slot
    // again.
    connect(chkLoc, &QCheckBox::clicked, this, &frmDistWork::tickLocations);
    connect(cmdAll, &QPushButton::clicked, lstLoc, &QListWidget::selectAll);
    connect(cmdNone, &QPushButton::clicked, lstLoc, &QListWidget::clearSelection);
    connect(cmdOk, &QPushButton::clicked, this, &frmDistWork::acceptLocations);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDistWork::cancelLocations);

    // The test is a function, so it sees the mode at the time it is called, not the one at
    // construction.
    panel->setSpanRefusal([this] { return !byClass(); }, kByDateRefusal);

    g_strSQL = u" SELECT stat_type_name,stat_type_code  FROM   stat_type_code "
               u" WHERE  substr(stat_type_code,1,1) in ('S','U')  ORDER BY stat_type_code "_s;
    const bool listed = LIB_DB_Select(g_strSQL, g_arrStatTypeTbl) >= 0;
    if (listed && g_arrStatTypeTbl.recordCount() > 0) {
        for (int r = 2; r < g_arrStatTypeTbl.recordCount() + 2; ++r)
            cboTemplate->addItem(g_arrStatTypeTbl.text(0, r));
        // The self-defined entry comes last and only after listed templates; with a failed or
        // empty query the box stays empty, which the count tests before chooseTemplate allow for.
        cboTemplate->addItem(QString::fromUtf16(kAdhoc));
    }
    connect(cobStatMode, &QComboBox::activated, this, &frmDistWork::chooseStatMode);
    connect(cboTemplate, &QComboBox::activated, this, &frmDistWork::chooseTemplate);
    cboTemplate->setEnabled(false);
    // activated is not emitted for a change made in code, so the first template and the first mode
    // are set by direct calls. The mode is still by date here, so the template is loaded without
    // its classes being shown.
    if (listed && cboTemplate->count() > 0)
        chooseTemplate(0);
    chooseStatMode(0);
}

bool frmDistWork::byClass() const
{
    return cobStatMode->currentIndex() == 1;
}

// Goes back to a single empty sheet, because the headings and the rows of the two modes differ.
// setSheetHead removes the rows, so the template is chosen again afterwards to bring back its
// classes; with the self-defined entry current, this asks for the classes anew.
void frmDistWork::chooseStatMode(int index)
{
    cobStatMode->setCurrentIndex(index);
    spdDistWork->setSheetCount(1);
    setSheetHead(1);
    cboTemplate->setEnabled(byClass());
    if (byClass() && cboTemplate->count() > 0)
        chooseTemplate(cboTemplate->currentIndex());
}

void frmDistWork::chooseTemplate(int index)
{
    cboTemplate->setCurrentIndex(index);
    const QString name = cboTemplate->itemText(index);
    if (name == QString::fromUtf16(kAdhoc)) {
        // A dialog that ends without a choice leaves an empty set instead of the previous
        // template.
        m_template = chooseAdhocTemplate().value_or(TemplateSets{});
        m_template.name = name;
    } else {
        const QString code = strGetStatTypeCode(name);
        // The sets are taken from the current template only after a load that succeeded; otherwise
        // just the name and code are kept.
        m_template = LoadStatTemplate(code) < 0 ? TemplateSets{name, code, {}, {}, {}}
                                                : TemplateSets::current(name, code);
    }
    if (byClass())
        showTemplateClasses();
}

// Makes the given sheet the working one and drops its rows, so it has to run before any row is
// written. The nine columns are the same in both modes but for the first two.
void frmDistWork::setSheetHead(int sheet)
{
    platform::SheetGrid &g = *spdDistWork;
    g.setSheet(sheet);
    g.setMaxRows(0);
    g.setMaxCols(9);
    const double w = g.twipsToColWidth(g.width() * 15);
    const bool cls = byClass();
    const QStringList headings{cls ? u"类名"_s : u"日期"_s, cls ? u"类号"_s : u"星期"_s, u"借出文献"_s,
                               u"全馆借出文献"_s, u"借出比例"_s, u"归还文献"_s, u"全馆归还文献"_s,
                               u"归还比例"_s, u"文献周转率"_s};
    const QList<double> widths{cls ? w / 4 : w / 8, cls ? w / 6 : w / 9, w / 9, w / 8, w / 9, w / 9, w / 8, w / 9,
                               w / 9};
    for (int col = 1; col <= 9; ++col) {
        g.setText(col, 0, headings.at(col - 1));
        g.setColWidth(col, widths.at(col - 1));
    }
    g.setRowHeight(0, 15);
    g.setColWidth(0, 5);
    // the shares of the grid's width, widened where a heading needs more
    fitColumns(g, {1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Sizes the sheet to one row per class and blanks all nine columns, figures included; fillSheet
// therefore calls it before it writes the counts.
void frmDistWork::showTemplateClasses()
{
    platform::SheetGrid &g = *spdDistWork;
    const int classes = m_template.classCount();
    g.setMaxRows(classes);
    g.clearText(platform::SheetRange::block(1, 1, 9, classes));
    for (int k = 1; k <= classes; ++k) {
        g.setText(1, k, m_template.className(k));
        g.setText(2, k, m_template.classRanges(m_template.classCode(k), u';'));
    }
}

// Also serves the cancel path, hence the setChecked. The go button stays off while the list is
// open and comes back through acceptLocations or cancelLocations.
void frmDistWork::tickLocations(bool ticked)
{
    chkLoc->setChecked(ticked);
    picLoc->setVisible(ticked);
    if (ticked) {
        // The list lies over the grid, 218 - 6 = 212 pixels from its left edge, and is raised to
        // be drawn above it.
        picLoc->move(spdDistWork->geometry().topLeft() + QPoint(3270 / 15 - 90 / 15, 0));
        picLoc->raise();
    }
    goButton()->setEnabled(!ticked);
}

// Closes the list but leaves chkLoc ticked, which subRunStat takes as the sign that locations were
// chosen. With nothing selected the list stays open, so a run has at least one location.
void frmDistWork::acceptLocations()
{
    if (lstLoc->selectedItems().isEmpty()) {
        LIB_MsgBox(u"E尚未选择馆藏地!"_s);
        return;
    }
    picLoc->hide();
    goButton()->setEnabled(true);
}

void frmDistWork::cancelLocations()
{
    // Unticks the box, so subRunStat refuses to run until the list is opened again; the selection
    // in the list itself is kept.
    tickLocations(false);
}

bool frmDistWork::countLocations(const QStringList &locations, const Period &period,
                                 QList<QList<TurnoverCounts>> &rows)
{
    if (byClass()) {
        // The loan mode enters the count by class only; countTurnoverByDate takes none.
        const auto mode = static_cast<LendMode>(cobLendMode->currentIndex());
        return countTurnoverByClass(locations, period, mode, m_template, rows) == 0;
    }
    return countTurnoverByDate(locations, period, rows) == 0;
}

void frmDistWork::fillSheet(const QList<TurnoverCounts> &rows, const Period &period)
{
    platform::SheetGrid &g = *spdDistWork;
    if (byClass()) {
        showTemplateClasses();
        // rows counts from 0 and the sheet from 1, row 0 being the heading; the second bound keeps
        // the figures within the class rows.
        for (int k = 0; k < rows.size() && k < g.maxRows(); ++k) {
            const TurnoverCounts &c = rows.at(k);
            g.setValue(3, k + 1, double(c.lentHere));
            g.setValue(4, k + 1, double(c.lentAll));
            g.setValue(6, k + 1, double(c.returnedHere));
            g.setValue(7, k + 1, double(c.returnedAll));
        }
    } else {
        const int n = int(rows.size());
        // One row more than the dates, for the totals.
        g.setMaxRows(n + 1);
        const QDate first(period.year.toInt(), period.kind == PeriodKind::Year ? 1 : period.month.toInt(), 1);
        g.setNumberFormat(platform::SheetRange::block(3, 1, 4, n), 0, -1e12, 1e12);
        g.setNumberFormat(platform::SheetRange::block(6, 1, 7, n), 0, -1e12, 1e12);
        TurnoverCounts total;
        for (int i = 1; i <= n; ++i) {
            if (period.kind == PeriodKind::Year) {
                g.setText(1, i, first.addMonths(i - 1).toString(u"yyyy-MM"_s));
            } else {
                const QDate day = first.addDays(i - 1);
                g.setText(1, i, day.toString(u"yyyy-MM-dd"_s));
                // Qt numbers Monday 1 to Sunday 7, while the name is asked for with Sunday as 1:
                // Sunday gives 7 % 7 + 1 = 1, Monday 2, Saturday 7. A year's rows leave this
                // column blank.
                g.setText(2, i, strWeekDayName(day.dayOfWeek() % 7 + 1));
            }
            const TurnoverCounts &c = rows.at(i - 1);
            g.setValue(3, i, double(c.lentHere));
            g.setValue(4, i, double(c.lentAll));
            g.setValue(6, i, double(c.returnedHere));
            g.setValue(7, i, double(c.returnedAll));
            total.lentHere += c.lentHere;
            total.lentAll += c.lentAll;
            total.returnedHere += c.returnedHere;
            total.returnedAll += c.returnedAll;
        }
        g.setText(1, n + 1, period.kind == PeriodKind::Year ? u"年度合计"_s : u"月度合计"_s);
        g.setValue(3, n + 1, double(total.lentHere));
        g.setValue(4, n + 1, double(total.lentAll));
        g.setValue(6, n + 1, double(total.returnedHere));
        g.setValue(7, n + 1, double(total.returnedAll));
    }
    // The shares and the turnover: a percentage, or "-" where the divisor is 0.
    const auto ratio = [&g](int col, int row, double part, double whole) {
        if (whole != 0) {
            g.setPercentFormat(platform::SheetRange::cell(col, row), 2);
            // The cell holds the fraction and the format makes it a percentage: 3 of 8 is stored
            // as 0.375 and shown as 37.50%.
            g.setValue(col, row, part / whole);
        } else {
            g.setTextType(platform::SheetRange::cell(col, row));
            g.setText(col, row, u"-"_s);
        }
    };
    // Runs after all counts are in place, the total row included, whose ratios thus come from the
    // sums and are no average: 1 of 2 and 1 of 8 give 2 of 10, 20%. Column 9 divides the
    // location's returns by its own loans.
    for (int r = 1; r <= g.maxRows(); ++r) {
        if (!g.getText(3, r).isEmpty())
            ratio(5, r, g.value(3, r), g.value(4, r));
        if (!g.getText(6, r).isEmpty())
            ratio(8, r, g.value(6, r), g.value(7, r));
        ratio(9, r, g.value(6, r), g.value(3, r));
    }
    if (g.maxRows() > 0) {
        g.setHAlign(platform::SheetRange::block(1, 1, 2, g.maxRows()), platform::HAlign::Left);
        g.setHAlign(platform::SheetRange::block(3, 1, 9, g.maxRows()), platform::HAlign::Right);
    }
}

void frmDistWork::subRunStat()
{
    if (!byClass() && panel->kind() == PeriodKind::Span) {
        LIB_MsgBox(kByDateRefusal);
        return;
    }
    if (!chkLoc->isChecked()) {
        LIB_MsgBox(u"I请选择馆藏地！"_s);
        return;
    }
    const std::optional<Period> period = panel->period();
    if (!period)
        return;
    // Kept for the print heading, so that a later change in the panel does not relabel figures
    // already counted.
    m_runPeriod = *period;
    printButton()->setEnabled(false);
    platform::SheetGrid &g = *spdDistWork;
    platform::ui::WaitCursor busy;
    g.setRedraw(false);
    g.setSheetCount(1);
    QStringList locations;
    for (int i = 0; i < lstLoc->count(); ++i) {
        if (lstLoc->item(i)->isSelected())
            locations << g_arrOperLocation3.text(0, i + 2);
    }
    QList<QList<TurnoverCounts>> counted;
    // All locations go into one call, so the history is read for the period once and not again for
    // every sheet.
    const bool complete = countLocations(locations, *period, counted);
    int k = 0;
    for (int i = 0; i < lstLoc->count() && complete; ++i) {
        if (lstLoc->item(i)->isSelected()) {
            // k counts the selected items in the order in which locations was filled, so it names
            // both the sheet and the result: with items 0 and 3 selected, item 3 gets sheet 2 and
            // counted.at(1).
            ++k;
            g.setSheetCount(k);
            g.setSheet(k);
            g.setSheetName(k, lstLoc->item(i)->text());
            setSheetHead(k);
            fillSheet(counted.at(k - 1), *period);
        }
        fitColumns(g, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    if (complete && g.sheetCount() > 1) {
        // Filling leaves the last sheet as the working one; both the working and the shown sheet
        // go back to the first.
        g.setSheet(1);
        g.setActiveSheet(1);
    }
    g.setRedraw(true);
    // Printing is possible only after a complete count.
    printButton()->setEnabled(complete);
}

void frmDistWork::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    print.app = windowTitle();
    print.headings = {windowTitle(),
                      u"馆藏地："_s + spdDistWork->sheetName(spdDistWork->sheet()),
                      u"统计时间："_s + m_runPeriod.text,
                      tableDateLine(),
                      tableWorkerLine(),
                      QString(),
                      QString()};
    printGrid(*spdDistWork, print);
}
