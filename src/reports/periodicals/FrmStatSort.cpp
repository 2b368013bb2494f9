/*
 * Counts one year's periodical orders by class in two ways, each on its own tab: by call number,
 * using the sets of the chosen template, and by class number. A run does both counts in turn, and
 * either can fail or come back empty without stopping the other. showShares fills the grid for
 * both and lets it add a subtotal per class. Each tab keeps the year of the result it shows, which
 * the printed title uses, and the print button follows the current tab.
 */
#include "reports/periodicals/FrmStatSort.h"

#include "codes/basCodeFunc.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbFormat.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportTemplates.h"
#include "reports/periodicals/ClassListCounting.h"
#include "reports/periodicals/PeriodicalPanel.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace reports::periodicals {

namespace {

// Seven headings stand in a new grid; the first result replaces them with the eight below, which
// add the total price.
constexpr std::array<const char16_t *, 7> kLoadHeadings = {u"类名", u"类号", u"刊名", u"订户", u"复本数", u"年价", u"说明"};
constexpr std::array<const char16_t *, 8> kRunHeadings = {u"类名",   u"类号", u"刊名", u"订户",
                                                         u"复本数", u"年价", u"总价", u"附注"};
constexpr std::array<int, 8> kWidths = {1200, 1200, 2800, 1900, 800, 1000, 1100, 1500};

// The column count is taken from the array's size, so headings and columns cannot get out of step.
template <std::size_t N>
void setHeadings(platform::OutlineGrid &grid, const std::array<const char16_t *, N> &headings)
{
    grid.setCols(int(N));
    for (int c = 0; c < int(N); ++c)
        grid.setTextMatrix(0, c, QString::fromUtf16(headings[std::size_t(c)]));
    grid.setCellAlignment({0, 0, 0, int(N) - 1}, platform::GridAlignment::CenterCenter);
}

// rows() includes the fixed heading row, so a new grid has 1 row; updatePrint relies on this to
// recognise an empty grid.
platform::OutlineGrid *newGrid(QWidget *parent)
{
    auto *grid = new platform::OutlineGrid(parent);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    setHeadings(*grid, kLoadHeadings);
    // The eighth width is left out because a new grid has only seven columns; showShares sets it
    // once the eighth exists.
    for (int c = 0; c < int(kWidths.size()) - 1; ++c)
        grid->setColWidth(c, kWidths[std::size_t(c)]);
    grid->setWordWrap(true);
    grid->setFocusRect(false);
    grid->setHighlight(platform::HighlightMode::Never);
    grid->setSubtotalPosition(platform::SubtotalPosition::Below);
    grid->setExtendLastCol(true);
    return grid;
}

} // namespace

FrmStatSort::FrmStatSort(QWidget *parent) : ReportFrame(u"年度分类订购清单"_s, 7575, 11235, parent)
{
    m_panel = new PeriodicalPanel(true, this);
    cboTemplate = new QComboBox(m_panel);
    cboTemplate->setMinimumContentsLength(14);
    m_panel->addRow(u"分类模板："_s, cboTemplate);
    setConditions(m_panel);
    setHelpText(u"可以选择订购年度，发行商以及语种等限定条件，统计出限定条件下按照选择的分类模板分类的的订购信息。"_s);
    exitButton()->setText(u"退出(&C) "_s);

    sstType = new QTabWidget(this);
    vsfCataModel = newGrid(sstType);
    vsfCataKindNo = newGrid(sstType);
    sstType->addTab(vsfCataModel, u"按索书号统计结果"_s);
    sstType->addTab(vsfCataKindNo, u"按分类号统计结果"_s);
    setResult(sstType);

    m_panel->InitPublList();
    if (m_panel->InitYearList() < 0) {
        // Without the order years the window cannot count anything: reported, then closed.
        LIB_ShowError();
        // The window is still being constructed here, so the close is queued for the event loop
        // instead of being called directly.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (!loadTemplateList(cboTemplate))
        LIB_ShowError(); // the list stays empty: every call number counts as another scheme's
    else if (cboTemplate->count() > 0)
        chooseTemplate(0);
    m_panel->InitDocLangList();
    connect(cboTemplate, &QComboBox::activated, this, &FrmStatSort::chooseTemplate);
    connect(sstType, &QTabWidget::currentChanged, this, &FrmStatSort::updatePrint);
}

// If the template cannot be loaded, the box goes back to the entry whose sets are still in
// m_template, so that the name shown and the sets counted agree. Setting the index in code does
// not emit activated, so the slot is not entered again.
void FrmStatSort::chooseTemplate(int index)
{
    std::optional<TemplateSets> sets = templateNamed(cboTemplate->itemText(index));
    if (!sets) {
        cboTemplate->setCurrentIndex(m_templateIndex);
        return;
    }
    m_template = std::move(*sets);
    m_templateIndex = index;
    cboTemplate->setCurrentIndex(index);
}

// Both tabs are counted whichever one is showing; the print button is updated last, when both
// grids are final.
void FrmStatSort::subRunStat()
{
    StatByCallNo();
    StatByKindNo();
    updatePrint();
}

// A failed or empty count returns before the year and the grid are touched, so a former result
// stays visible with its own year.
void FrmStatSort::StatByCallNo()
{
    const PanelChoice choice = m_panel->choice();
    QList<ClassShare> shares;
    {
        // The inner block ends the wait cursor before the message box below can open.
        platform::ui::WaitCursor busy;
        if (countSharesByCallNo(choice, m_template, shares) < 0)
            return;
    }
    if (shares.isEmpty()) {
        LIB_MsgBox(u"EQK132"_s);
        return;
    }
    m_runYear[0] = choice.year;
    showShares(*vsfCataModel, shares);
}

// Works like StatByCallNo but needs no template. Its year goes into slot 1, which subPrintStat
// picks by the tab.
void FrmStatSort::StatByKindNo()
{
    const PanelChoice choice = m_panel->choice();
    QList<ClassShare> shares;
    {
        platform::ui::WaitCursor busy;
        if (countSharesByKindNo(choice, shares) < 0)
            return;
    }
    if (shares.isEmpty()) {
        LIB_MsgBox(u"EQK132"_s);
        return;
    }
    m_runYear[1] = choice.year;
    showShares(*vsfCataKindNo, shares);
}

void FrmStatSort::showShares(platform::OutlineGrid &grid, const QList<ClassShare> &shares)
{
    platform::ui::WaitCursor busy;
    grid.setRedraw(platform::RedrawMode::Off);
    // Merging and the former subtotals are removed before the rows are rebuilt, so that the new
    // lines go into a plain grid.
    grid.setMergeCells(platform::MergeMode::Never);
    grid.subtotal(platform::SubtotalFunction::Clear);
    grid.setRows(1);
    setHeadings(grid, kRunHeadings);
    grid.setRows(1 + int(shares.size()));
    int row = 0;
    for (const ClassShare &share : shares) {
        ++row;
        // The order follows kRunHeadings. The total price is worked out here: 3 copies at 120 give
        // 360.
        const QString cells[] = {share.className,
                                 share.classNo,
                                 share.title,
                                 strGetLocaName(share.location),
                                 platform::vbStr(share.copies),
                                 platform::vbStr(share.price),
                                 platform::vbStr(share.price * share.copies),
                                 share.remark};
        for (int c = 0; c < 8; ++c)
            grid.setTextMatrix(row, c, cells[c]);
    }
    // class numbers such as 82 or 5 are texts here, never right-aligned as numbers
    for (int c = 0; c < grid.cols(); ++c)
        grid.setColAlignment(c, c >= 4 && c <= 6 ? platform::GridAlignment::RightCenter
                                                 : platform::GridAlignment::LeftCenter);
    grid.setColWidth(7, kWidths[7]);
    // The rows come in their class order; each class ends in one bold subtotal row.
    grid.setMergeCol(0, true);
    grid.setMergeCol(1, true);
    grid.setMergeCells(platform::MergeMode::Free);
    // All three calls group by column 0: the first counts the rows, the others sum copies and
    // total price. A class with rows of 2, 1 and 4 copies shows 3 in column 2 and 7 in column 4.
    // The grouping depends on the rows of a class standing together, so the order of shares must
    // be kept.
    grid.subtotal(platform::SubtotalFunction::Count, 0, 2, u"##"_s, {}, {}, true, u"总计"_s);
    grid.subtotal(platform::SubtotalFunction::Sum, 0, 4, u"##"_s, {}, {}, true, u"总计"_s);
    grid.subtotal(platform::SubtotalFunction::Sum, 0, 6, u"########.##"_s, {}, {}, true, u"总计"_s);
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.isSubtotal(r))
            grid.setCellAlignment({r, 2}, platform::GridAlignment::RightCenter); // the count of the class's rows
    }
    // Row heights are fitted last because wrapped text depends on the final cell texts and column
    // widths.
    grid.setAutoSizeMode(platform::AutoSizeMode::RowHeight);
    grid.autoSize(0, grid.cols() - 1);
    grid.setRedraw(platform::RedrawMode::On);
}

void FrmStatSort::updatePrint()
{
    // The cast holds as long as every page of the tab widget is an OutlineGrid; a page of another
    // type would break it.
    const auto *grid = static_cast<const platform::OutlineGrid *>(sstType->currentWidget());
    printButton()->setEnabled(grid->rows() > 1);
}

void FrmStatSort::subPrintStat()
{
    // The tab number selects the grid, the year and the heading together, so a printout cannot mix
    // the two results.
    const int tab = sstType->currentIndex() == 0 ? 0 : 1;
    const platform::OutlineGrid &grid = tab == 0 ? *vsfCataModel : *vsfCataKindNo;
    GridPrint print;
    print.columns = {0, 1, 2, 3, 4, 5, 6, 7};
    // Columns count from 0 in this grid, so -1 names none of them: these rows carry no key column.
    print.keyColumn = -1;
    print.simplePrint = 1;
    // The report key is always set, so that the preview never offers another report's layouts.
    print.app = m_runYear[std::size_t(tab)] + windowTitle();
    print.headings = {print.app,
                      u"统计类型："_s + (tab == 0 ? u"按索书号统计"_s : u"按分类号统计"_s),
                      QString(),
                      QString(),
                      QString(),
                      tableLine(),
                      QString()};
    printGrid(grid, print);
}

} // namespace reports::periodicals
