/*
 * Lists one year's periodical orders line by line, split by subscriber or by distribution place,
 * with a totals row at the end. The constructor fills the condition lists, and a run copies the
 * panel's choice, lets countOrderList gather the lines and hands them to showLines. Sorting and
 * printing then work on the filled grid. The choice and the view of the last successful run are
 * kept, so the printed headings still fit the rows after the user has changed the conditions.
 */
#include "reports/periodicals/FrmStatLoca.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/periodicals/PeriodicalCounting.h"
#include "reports/periodicals/PeriodicalPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace reports::periodicals {

namespace {

constexpr int kColumns = 12;

} // namespace

FrmStatLoca::FrmStatLoca(QWidget *parent) : ReportFrame(u"年度馆藏订购清单"_s, 7575, 11235, parent)
{
    m_panel = new PeriodicalPanel(true, this);
    auto *views = new QWidget(m_panel);
    auto *viewRow = new QHBoxLayout(views);
    viewRow->setContentsMargins(0, 0, 0, 0);
    optLoca[0] = new QRadioButton(u"按订户"_s, views);
    optLoca[1] = new QRadioButton(u"按分配地"_s, views);
    optLoca[0]->setChecked(true);
    viewRow->addWidget(optLoca[0]);
    viewRow->addWidget(optLoca[1]);
    cmbLoca = new QComboBox(m_panel);
    m_panel->addRow(QString(), views);
    m_panel->addRow(u"订户/分配地："_s, cmbLoca);
    setConditions(m_panel);
    setHelpText(u"可以选择订购年度，发行商，语种以及类型等限定条件，统计出限定条件下的订购信息。"_s);

    spdTotal = new platform::SheetGrid(this);
    spdTotal->setMaxCols(kColumns);
    const QStringList headings{u"发行商"_s, u"订户"_s, u"分配地"_s, u"征订号"_s, u"刊名"_s,         u"ISSN"_s,
                               u"复本数"_s, u"年价"_s, u"总价"_s,   u"MarcNo<H>"_s, u"FmtAsordNo<H>"_s, u"出版频率"_s};
    const double widths[] = {14, 10, 10, 9, 24, 10, 7, 9, 10, 0, 0, 9};
    for (int col = 1; col <= kColumns; ++col) {
        spdTotal->setText(col, 0, headings.at(col - 1));
        spdTotal->setColWidth(col, widths[col - 1]);
    }
    // Column 3 starts hidden because the subscriber view is preselected; showLines swaps columns 2
    // and 3 on each run. Columns 10 and 11 stay hidden but are needed: 10 is the key column for
    // printing, 11 the sort key behind column 4.
    for (int col : {3, 10, 11})
        spdTotal->setColHidden(col, true);
    spdTotal->setMaxRows(0);
    spdTotal->setOperationMode(platform::SheetOperationMode::SingleSelect);
    spdTotal->setSelectionColor(QColor(127, 159, 255));
    setResult(spdTotal);

    m_panel->InitPublList();
    m_panel->InitYearList();
    // Must follow the publisher and year lists, since it reads the current entry of both.
    InitLocaList();
    m_panel->InitDocLangList();
    // The activated and clicked signals come from user actions only, so filling the lists or
    // checking a button in code does not trigger a reload.
    for (QComboBox *list : {m_panel->cmbYear, m_panel->cmbPubl})
        connect(list, &QComboBox::activated, this, &FrmStatLoca::InitLocaList);
    for (QRadioButton *option : optLoca)
        connect(option, &QRadioButton::clicked, this, &FrmStatLoca::InitLocaList);
    connect(spdTotal, &platform::SheetGrid::clicked, this, [this](int col, int row) {
        if (row == 0 && col >= 1)
            sortByColumn(col);
    });
}

// A failed load returns before the box is cleared, so the former entries stay selectable.
void FrmStatLoca::InitLocaList()
{
    QueryResult codes;
    if (loadLocaList(m_panel->cmbYear->currentText(), m_panel->publCode(), optLoca[0]->isChecked(), codes) < 0)
        return;
    m_arrLocaList = codes;
    cmbLoca->clear();
    cmbLoca->addItem(QString::fromUtf16(kAny));
    // Records are read from index 2: with a recordCount() of 3 the loop takes 2, 3 and 4. The box
    // shows the name and keeps the code as item data, which subRunStat reads back.
    for (int r = 2; r <= codes.recordCount() + 1; ++r)
        cmbLoca->addItem(strGetLocaName(codes.text(0, r)), codes.text(0, r));
    cmbLoca->setCurrentIndex(0);
}

void FrmStatLoca::subRunStat()
{
    const bool bySubscriber = optLoca[0]->isChecked();
    // A count of 1 means that only the "any" entry is there, so no subscriber exists to list. The
    // place view runs without this check.
    if (bySubscriber && cmbLoca->count() <= 1) {
        LIB_MsgBox(u"EQK683"_s);
        return;
    }
    const PanelChoice choice = m_panel->choice();
    // Entry 0 is the "any" entry and carries no code; it is passed on as an empty location.
    const QString location = cmbLoca->currentIndex() > 0 ? cmbLoca->currentData().toString() : QString();
    platform::ui::WaitCursor busy;
    OrderList list;
    if (countOrderList(choice, bySubscriber, location, list) < 0)
        return;
    // Stored only after the count succeeded: a failed run leaves the former rows and their
    // snapshot together.
    m_run = choice;
    m_runBySubscriber = bySubscriber;
    showLines(list, bySubscriber);
    printButton()->setEnabled(true);
}

void FrmStatLoca::showLines(const OrderList &list, bool bySubscriber)
{
    spdTotal->setRedraw(false);
    spdTotal->setMaxRows(0);
    spdTotal->setColHidden(2, !bySubscriber);
    spdTotal->setColHidden(3, bySubscriber);
    // One row more than there are lines, for the totals: 20 lines give 21 rows, with the totals in
    // row 21. sortByColumn and subPrintStat subtract this row again.
    spdTotal->setMaxRows(int(list.lines.size()) + 1);
    const int placeCol = bySubscriber ? 2 : 3;
    int row = 0;
    for (const OrderLine &line : list.lines) {
        ++row;
        spdTotal->setText(1, row, strGetQKPublName(line.publCode));
        spdTotal->setText(placeCol, row, strGetLocaName(line.location));
        spdTotal->setText(4, row, line.asordNo);
        spdTotal->setText(5, row, line.title);
        spdTotal->setText(6, row, line.issn);
        spdTotal->setValue(7, row, line.copies);
        // Both prices are optional; a line without one gets no value in that cell instead of a
        // misleading 0.
        if (line.annualPrice)
            spdTotal->setValue(8, row, *line.annualPrice);
        if (line.totalPrice)
            spdTotal->setValue(9, row, *line.totalPrice);
        spdTotal->setText(10, row, line.marcRecNo);
        spdTotal->setText(11, row, line.fmtAsordNo);
        spdTotal->setText(12, row, line.freqName);
    }
    // Written before row moves on to the totals row, so the corner cell shows the number of data
    // rows.
    spdTotal->setText(0, 0, QString::number(row));
    for (int col : {8, 9})
        spdTotal->setNumberFormat(platform::SheetRange::column(col), 2, -99999999.99, 99999999.99);
    spdTotal->setNumberFormat(platform::SheetRange::column(7), 0, -99999999, 99999999);
    spdTotal->setRedraw(true);
    ++row;
    spdTotal->setText(1, row, u"总计"_s);
    // The totals come ready from the list and are not added up from the cells. The annual price in
    // column 8 gets none.
    spdTotal->setValue(7, row, list.copies);
    spdTotal->setValue(9, row, list.price);
}

void FrmStatLoca::sortByColumn(int col)
{
    // The totals row stays last: only the data rows are sorted.
    const int last = spdTotal->maxRows() - 1;
    // With one data row maxRows() is 2 and last is 1, so there is nothing to order; an unfilled
    // grid gives -1 and stops here too.
    if (last < 2)
        return;
    platform::ui::WaitCursor busy;
    // The direction flips with each sort, whichever column was clicked: after an ascending sort of
    // column 5, a click on column 7 sorts descending.
    const platform::SortOrder order = spdTotal->lastSortOrder() == platform::SortOrder::Ascending
        ? platform::SortOrder::Descending
        : platform::SortOrder::Ascending;
    // The block covers all twelve columns, hidden keys included, so that a line's cells move
    // together. Column 4 is ordered by the formatted number in column 11.
    spdTotal->sortRows(platform::SheetRange::block(1, 1, kColumns, last), col == 4 ? 11 : col, order);
}

void FrmStatLoca::subPrintStat()
{
    GridPrint print;
    // Only the place column that the last run filled is printed, and its title below follows the
    // same flag.
    print.columns = {1, m_runBySubscriber ? 2 : 3, 4, 5, 6, 7, 8, 9, 12};
    print.keyColumn = 10;
    print.simplePrint = 0;
    print.app = m_run.year + windowTitle();
    print.titles = {u"发行商"_s, m_runBySubscriber ? u"订户"_s : u"分配地"_s, u"订购号"_s, u"刊名"_s, u"ISSN"_s,
                    u"复本数"_s, u"年价"_s, u"总价"_s, u"出版频率"_s};
    print.headings = {print.app,
                      u"订购年："_s + m_run.year + u" 年 "_s,
                      u"订购总数："_s + QString::number(spdTotal->maxRows() - 1),
                      u"文献类型："_s + m_run.docTypeText,
                      u"语种："_s + m_run.languageText,
                      tableLine(),
                      QString()};
    printGrid(*spdTotal, print);
}

} // namespace reports::periodicals
