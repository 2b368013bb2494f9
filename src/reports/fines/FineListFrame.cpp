/*
 * Builds the conditions and the empty grid of a money list from its FineListLayout and supplies
 * the steps of a run. beginRun takes a snapshot of the conditions, prepareGrid sizes the grid for
 * the records found, the derived class fills the cells, and finishRun turns the snapshot into
 * print headings and allows printing. The location box is read by position: the first entry means
 * all locations and the last one several, whose pick is kept outside the frame under its object
 * name.
 */
#include "reports/fines/FineListFrame.h"

#include "codes/basCodeFunc.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reports::fines {

namespace {

// The last confirmed pick of "多选馆藏地" of each list, kept while the program runs, also when
// the list's window is closed and opened again.
PickedLocations &keptPick(const QString &window)
{
    // The first use of a name inserts an empty pick, so the caller always gets an entry to write
    // to. Frames with the same object name share one pick, so each list needs its own.
    static QHash<QString, PickedLocations> picks;
    return picks[window];
}

} // namespace

FineListFrame::FineListFrame(const FineListLayout &layout, QWidget *parent)
    : ReportFrame(layout.caption, 7245, 9680, parent), m_layout(layout)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *conditions = new QGridLayout(frame);
    PeriodPanelOptions period;
    period.kindCaption = u"统计时间"_s;
    panel = new PeriodPanel(period, frame);
    conditions->addWidget(panel, 0, 0, 1, 2);
    cobStatItem = new QComboBox(frame);
    cobStatItem->addItems(layout.items);
    conditions->addWidget(new QLabel(layout.itemCaption, frame), 1, 0);
    conditions->addWidget(cobStatItem, 1, 1, Qt::AlignLeft);
    cobLoca = new QComboBox(frame);
    cobLoca->addItem(QString::fromUtf16(kAllLocations));
    // Column 1 is shown and the trimmed column 0 goes along as item data, which location() returns
    // as the code.
    for (int r = 2; r < g_arrOperLocation3.recordCount() + 2; ++r)
        cobLoca->addItem(g_arrOperLocation3.text(1, r), g_arrOperLocation3.text(0, r).trimmed());
    cobLoca->addItem(QString::fromUtf16(kSeveralLocations));
    conditions->addWidget(new QLabel(u"馆藏地"_s, frame), 2, 0);
    conditions->addWidget(cobLoca, 2, 1, Qt::AlignLeft);
    setConditions(frame);
    setHelpText(layout.help);

    auto *result = new QWidget(this);
    auto *column = new QVBoxLayout(result);
    column->setContentsMargins(0, 0, 0, 0);
    grid = new platform::SheetGrid(result);
    grid->setOperationMode(platform::SheetOperationMode::ReadOnly);
    grid->setMaxCols(int(layout.headings.size()));
    grid->setMaxRows(0);
    // Grid columns count from 1 and the headings from 0; row 0 is the heading row.
    for (int c = 1; c <= int(layout.headings.size()); ++c)
        grid->setText(c, 0, layout.headings.at(c - 1));
    column->addWidget(grid, 1);
    lblSpe = new QLabel(u"共选中记录数:"_s, result);
    column->addWidget(lblSpe);
    setResult(result);

    // activated comes only from a choice by the user, and also when the current entry is chosen
    // again, so the several-locations pick can be reopened. setCurrentIndex in the slot does not
    // emit it.
    connect(cobLoca, &QComboBox::activated, this, &FineListFrame::chooseLocation);
}

void FineListFrame::chooseLocation(int index)
{
    cobLoca->setCurrentIndex(index);
    if (index != cobLoca->count() - 1)
        return;
    // A cancelled pick keeps the locations picked before.
    PickedLocations &kept = keptPick(objectName());
    if (std::optional<PickedLocations> picked = pickLocations(kept.codes))
        kept = *picked;
}

LocationChoice FineListFrame::location() const
{
    const int index = cobLoca->currentIndex();
    // Tested before the single locations, because the last entry is also above 0 but carries no
    // code. With 5 locations, index 0 is all, 1 to 5 are single ones and 6 is several.
    if (index == cobLoca->count() - 1) {
        const PickedLocations &kept = keptPick(objectName());
        return {LocationChoice::Several, kept.codes, kept.names};
    }
    if (index > 0)
        return {LocationChoice::One, {cobLoca->currentData().toString()}, cobLoca->currentText()};
    return {LocationChoice::All, {}, cobLoca->currentText()};
}

std::optional<FineListFrame::RunConditions> FineListFrame::beginRun()
{
    // Asked first, so that a refused period leaves the count line and the print button as they
    // were.
    const std::optional<Period> period = panel->period();
    if (!period)
        return std::nullopt;
    lblSpe->setText(u"共选中记录数:"_s);
    printButton()->setEnabled(false);
    // An empty entry box has index -1, which is taken as entry 0.
    RunConditions run{*period, location(), std::max(0, cobStatItem->currentIndex()), cobLoca->currentText()};
    if (!checkLocationsPicked(run.location))
        return std::nullopt;
    return run;
}

int FineListFrame::prepareGrid(std::optional<int> records)
{
    if (!records) {
        grid->setMaxRows(0);
        return 0;
    }
    lblSpe->setText(u"共选中记录数:"_s + QString::number(*records) + u"条"_s);
    if (*records == 0) {
        grid->setMaxRows(0);
        LIB_MsgBox(u"ITJ006"_s);
        return 0;
    }
    // One row more than the records, for the totals: 30 records give 31 rows.
    const int rows = *records + 1;
    // Painting is still off on return, so the code that fills the grid has to turn it on again.
    // The early returns above do not touch it.
    grid->setRedraw(false);
    grid->setMaxRows(0);
    grid->setMaxRows(rows);
    return rows;
}

void FineListFrame::finishRun(const RunConditions &run)
{
    // subPrintStat takes these by position: period, location, entry. The entry text comes from the
    // index in the snapshot, so a later choice in the box does not change the heading.
    m_headings = {u"统计时期 : "_s + run.period.text, u"馆藏地："_s + run.locationText,
                  m_layout.itemHeading + cobStatItem->itemText(run.item)};
    printButton()->setEnabled(true);
}

void FineListFrame::subPrintStat()
{
    if (grid->maxRows() == 0)
        return;
    // The derived class chooses the columns and the row key; the fields set below replace whatever
    // it put in them.
    GridPrint print = listPrint();
    print.app = m_layout.caption;
    print.simplePrint = 0;
    print.centreCells = true;
    print.headings = {m_layout.caption, m_headings.value(0), tableDateLine(), tableWorkerLine(),
                      m_headings.value(1), m_headings.value(2), QString()};
    printGrid(*grid, print);
}

} // namespace reports::fines
