/*
 * Drives the window for a year's growth figures per class of a template. The constructor lays out
 * the conditions, fills the lists and shows the first template; choosing a template replaces
 * m_template and rebuilds the class rows from it. A run checks the conditions, counts into a
 * separate result and, on success, rebuilds the rows and writes the figures. It also keeps its
 * conditions in the m_run strings, from which printing takes its headings, so the print button
 * stays disabled until a run succeeds.
 */
#include "reports/newbooks/frmStoreRate.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodControls.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"
#include "reports/common/ReportTemplates.h"
#include "reports/newbooks/GrowthCounting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::newbooks;

namespace {

// The first entry of the location list. location() recognises it by index 0 and not by its text,
// so it must be added before the others.
const QString kAllLocations = u"所有馆藏地"_s;
constexpr int kColumns = 19;

QString captionOf(const QString &type)
{
    return type == u"lt"_s ? u"文献更新指数分析"_s : u"馆藏增长年度统计"_s;
}

} // namespace

frmStoreRate::frmStoreRate(const QString &type, QWidget *parent)
    : ReportFrame(captionOf(type), 7000, 10270, parent), m_type(type)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *grid = new QGridLayout(frame);
    const PeriodControls period = buildPeriodControls(frame);
    txtYear = period.txtYear;
    sbYear = period.sbYear;
    period.cobMonth->hide();
    period.txtStatTime->hide();
    cobLoca = new QComboBox(frame);
    cboDocType = new QComboBox(frame);
    cboTemplate = new QComboBox(frame);
    for (QComboBox *list : {cobLoca, cboDocType, cboTemplate})
        list->setMinimumContentsLength(12);
    grid->addWidget(new QLabel(u"入藏时间"_s, frame), 0, 0, Qt::AlignRight);
    grid->addWidget(period.box, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(u"馆藏地"_s, frame), 0, 2, Qt::AlignRight);
    grid->addWidget(cobLoca, 0, 3);
    grid->addWidget(new QLabel(u"文献类型"_s, frame), 1, 0, Qt::AlignRight);
    grid->addWidget(cboDocType, 1, 1);
    grid->addWidget(new QLabel(u"分类模板"_s, frame), 1, 2, Qt::AlignRight);
    grid->addWidget(cboTemplate, 1, 3);
    setConditions(frame);
    setHelpText(u"统计各馆藏地(所有馆藏地)各文献类型(所有文献类型)指定年度的文献增加比例。"
                u"损失数指书刊状态为丢失的书刊数据。"_s);

    spdStoreRate = new platform::SheetGrid(this);
    spdStoreRate->setOperationMode(platform::SheetOperationMode::SingleSelect);
    setResult(spdStoreRate);
    spdStoreRate->setMaxCols(kColumns);
    spdStoreRate->setMaxRows(10);
    const QStringList headings{u"类名"_s,   u"类号"_s,   u"一月"_s,   u"二月"_s,         u"三月"_s,
                               u"四月"_s,   u"五月"_s,   u"六月"_s,   u"七月"_s,         u"八月"_s,
                               u"九月"_s,   u"十月"_s,   u"十一月"_s, u"十二月"_s,       u"本年度增长册数"_s,
                               u"原馆藏册数"_s, u"年度增长比例"_s, u"当前馆藏总册数"_s, u"损失册数"_s};
    // Grid columns count from 1 and row 0 holds the headings, so column 19 takes headings.at(18).
    for (int c = 1; c <= kColumns; ++c)
        spdStoreRate->setText(c, 0, headings.at(c - 1));
    for (const auto &[col, width] : {std::pair{1, 18.62}, {15, 12.5}, {16, 12.58}, {17, 11.5}, {18, 14.08}})
        spdStoreRate->setColWidth(col, width);
    // The months as narrow as their headings, so that the whole year fits beside the totals.
    for (int col = 3; col <= 14; ++col)
        spdStoreRate->setColWidth(col, 4);

    // If the templates can't be loaded, the other two lists stay empty as well, and DoStat() takes
    // the blank location as its sign to stop.
    if (loadTemplateList(cboTemplate)) {
        if (cboTemplate->count() > 0)
            chooseTemplate(0);
        cobLoca->addItem(kAllLocations);
        // Records start at row 2, so three of them are rows 2, 3 and 4. The text of column 1 is
        // shown; column 0 travels with it as item data and becomes the code in the run's
        // conditions.
        for (int r = 2; r < g_arrOperLocation2.recordCount() + 2; ++r)
            cobLoca->addItem(g_arrOperLocation2.text(1, r), g_arrOperLocation2.text(0, r));
        // Added without item data, so the run receives an empty docTypeCode for this entry.
        cboDocType->addItem(QString::fromUtf16(kAllText));
        for (int r = 2; r < g_arrDocTypeTbl.recordCount() + 2; ++r)
            cboDocType->addItem(g_arrDocTypeTbl.text(1, r), g_arrDocTypeTbl.text(0, r));
    }
    printButton()->setEnabled(false);

    sbYear->setPageStep(1);
    // Taken before the signal is connected, so that the first step is measured from the bar's real
    // starting position.
    m_lastYearPosition = sbYear->value();
    connect(sbYear, &QScrollBar::valueChanged, this, &frmStoreRate::stepYear);
    // activated is emitted when the user chooses and not on setCurrentIndex(), so chooseTemplate()
    // can set the index without being called again.
    connect(cboTemplate, &QComboBox::activated, this, &frmStoreRate::chooseTemplate);
}

void frmStoreRate::stepYear(int position)
{
    stepYearText(*txtYear, position, m_lastYearPosition);
}

void frmStoreRate::chooseTemplate(int index)
{
    cboTemplate->setCurrentIndex(index);
    std::optional<TemplateSets> sets = templateNamed(cboTemplate->itemText(index));
    if (!sets)
        return; // the rows keep the template they show
    m_template = std::move(*sets);
    BuildGrid();
    // The rows no longer show counted figures.
    printButton()->setEnabled(false);
}

// Lays out the rows without figures: 1 to n for the classes of m_template and n + 1 for what has
// no call number, so 22 classes give 23 rows. DoStat() relies on this order.
void frmStoreRate::BuildGrid()
{
    platform::SheetGrid &grid = *spdStoreRate;
    // The earlier state is put back at the end. DoStat() has drawing switched off when it calls
    // this, and it must stay off until the figures are in.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    const int n = m_template.classCount();
    grid.setMaxRows(0);
    grid.setMaxRows(n + 1);
    for (int k = 1; k <= n; ++k) {
        grid.setText(1, k, m_template.className(k));
        grid.setText(2, k, m_template.classRanges(m_template.classCode(k), u';'));
    }
    grid.setText(1, n + 1, u"未分配索书号"_s);
    fitColumns(grid, {1, 2});
    grid.setRedraw(redraw);
}

LocationChoice frmStoreRate::location() const
{
    LocationChoice choice;
    choice.text = cobLoca->currentText();
    // Index 0, all locations, leaves kind and codes at their defaults.
    if (cobLoca->currentIndex() > 0) {
        choice.kind = LocationChoice::One;
        choice.codes = {cobLoca->currentData().toString()};
    }
    return choice;
}

void frmStoreRate::subRunStat()
{
    DoStat();
}

// Whatever can stop the run comes before the first change to the grid or the m_run strings, so an
// abandoned run leaves both as they were.
void frmStoreRate::DoStat()
{
    platform::ui::WaitCursor busy;
    if (correctItemInDates() < 0)
        return;
    if (cobLoca->currentText().trimmed().isEmpty())
        return; // the window's lists were never filled
    GrowthConditions conditions;
    conditions.records = m_type == u"lt"_s ? GrowthRecords::Items : GrowthRecords::Accessions;
    conditions.year = txtYear->text().left(4);
    conditions.docTypeName = cboDocType->currentText();
    conditions.docTypeCode = cboDocType->currentData().toString();
    conditions.location = location();
    GrowthCount count;
    if (!countGrowth(conditions, m_template, count)) {
        // The failure has been reported; the grid keeps the figures of the earlier run.
        printButton()->setEnabled(false);
        return;
    }
    // Copied now because the user may change the fields later while the grid still shows these
    // figures.
    m_runYear = txtYear->text();
    m_runLocation = cobLoca->currentText();
    m_runDocType = cboDocType->currentText();
    m_runTemplate = cboTemplate->currentText();

    platform::SheetGrid &grid = *spdStoreRate;
    const int n = m_template.classCount();
    grid.setRedraw(false);
    BuildGrid();
    grid.setNumberFormat(platform::SheetRange::block(3, 1, kColumns, n + 1), 0, -1e15, 1e15);
    for (int r = 1; r <= n + 1; ++r) {
        // Class r sits at index r - 1 of the result; the extra last row takes the figures without
        // a call number.
        const GrowthFigures &f = r <= n ? count.classes.at(r - 1) : count.noCallNo;
        for (int month = 0; month < 12; ++month)
            grid.setValue(3 + month, r, double(f.months[std::size_t(month)]));
        grid.setValue(15, r, double(f.year));
        grid.setValue(16, r, double(f.before()));
        grid.setValue(18, r, double(f.held));
        grid.setValue(19, r, double(f.lost));
        // A row without a ratio gets a dash. Its cell is made a text cell first, because the
        // number format set above covers column 17 too.
        if (const std::optional<double> ratio = growthRatio(f)) {
            grid.setPercentFormat(platform::SheetRange::cell(17, r), 2);
            grid.setValue(17, r, *ratio);
        } else {
            grid.setTextType(platform::SheetRange::cell(17, r));
            grid.setText(17, r, u"-"_s);
        }
    }
    grid.setHAlign(platform::SheetRange::block(3, 1, kColumns, n + 1), platform::HAlign::Right);
    fitColumns(grid, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    grid.setRedraw(true);
    printButton()->setEnabled(true);
}

// The date and worker lines are made at print time, while the four conditions are those DoStat()
// stored.
void frmStoreRate::subPrintStat()
{
    GridPrint print;
    for (int c = 1; c <= kColumns; ++c)
        print.columns << c;
    print.app = windowTitle();
    print.centreCells = true;
    print.nameColumns = 2; // the class's name and number
    print.headings = {windowTitle(),
                      u"入藏时间："_s + m_runYear,
                      u"馆藏地："_s + m_runLocation,
                      tableDateLine(),
                      tableWorkerLine(),
                      u"文献类型："_s + m_runDocType,
                      u"分类模板："_s + m_runTemplate};
    printGrid(*spdStoreRate, print);
}
