/*
 * Counts copies by current item status and writes them into the grid in one of two shapes, chosen
 * by chkLoca: a row of copies and a row of price sums, or one row per location. A run keeps its
 * conditions for the print, lays the grid out, and then counts, so a count that does not succeed
 * leaves what layOut() made. Row 0 holds the headings and column 1 the row names, which puts
 * status k, counted from 0, in column k + 2.
 */
#include "reports/holdings/FrmBookStat.h"

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/RowNames.h"
#include "reports/holdings/HoldingsGrid.h"
#include "reports/holdings/ItemStatusCounting.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::holdings;

FrmBookStat::FrmBookStat(QWidget *parent)
    : HoldingsDateFrame(u"当前书刊状态统计"_s, 7200, 10500, u"限定入藏时间"_s, u"入藏日期"_s, u"书刊状态统计"_s, parent)
{
    cobLoca = addLocationList(u"馆藏地选择"_s, 0);
    chkLoca = new QCheckBox(u"按馆藏分组显示"_s, chkIndate->parentWidget());
    conditionGrid()->addWidget(chkLoca, 0, 2, 1, 2);
    setHelpText(u"按当前书刊状态分组统计书刊的册,价.\n按馆藏分组显示:按馆藏地分组列出全馆书目状态的册和价,显示方式:册/价."_s);
    // Printing before a run prints the empty layout.
    printButton()->setEnabled(true);
    // The table by location takes no single location, so the list is switched off with it; the two
    // shapes differ in rows and labels, so the grid is laid out anew.
    connect(chkLoca, &QCheckBox::toggled, this, [this](bool on) {
        cobLoca->setEnabled(!on);
        layOut();
    });
    layOut();
    keepRun(dateLimit(), u"馆藏地："_s + cobLoca->currentText());
}

void FrmBookStat::layOut()
{
    spdBookStat->setRedraw(false);
    spdBookStat->setMaxCols(0);
    spdBookStat->setMaxCols(24);
    const bool byLocation = chkLoca->isChecked();
    spdBookStat->setMaxRows(byLocation ? g_arrOperLocation2.recordCount() : 2);
    for (int c = 1; c <= 24; ++c)
        spdBookStat->setColWidth(c, 15);
    if (byLocation) {
        spdBookStat->setColWidth(1, 20);
        spdBookStat->setText(1, 0, u"馆藏地"_s);
        // Records of a query result start at row 2, so grid row 1 takes record row 2.
        for (int r = 1; r <= g_arrOperLocation2.recordCount(); ++r)
            spdBookStat->setText(1, r, g_arrOperLocation2.text(1, r + 1));
    } else {
        spdBookStat->setText(1, 0, u"书刊状态"_s);
        spdBookStat->setText(1, 1, u"册数"_s);
        spdBookStat->setText(1, 2, u"总价"_s);
    }
    // Columns 2 to 24 take entries 0 to 22 of g_arrItemStatus, which must therefore hold at least
    // 23.
    for (int c = 2; c <= 24; ++c)
        spdBookStat->setText(c, 0, g_arrItemStatus.at(size_t(c - 2)).name);
    spdBookStat->setRedraw(true);
}

void FrmBookStat::subRunStat()
{
    if (DTPicker1[0]->date() > DTPicker1[1]->date())
        return;
    StatusConditions c{dateLimit()};
    const bool byLocation = chkLoca->isChecked();
    // Entry 0 of the list stands for all locations and carries no code, so only a later entry sets
    // one.
    if (!byLocation && cobLoca->currentIndex() > 0)
        c.locationCode = cobLoca->currentData().toString();
    keepRun(c, byLocation ? QString() : u"馆藏地："_s + cobLoca->currentText());
    layOut();
    platform::ui::WaitCursor busy;
    if (!byLocation) {
        QList<StatusColumn> columns;
        if (countByStatus(c, columns) != Outcome::Counted)
            return;
        spdBookStat->setRedraw(false);
        spdBookStat->setMaxCols(int(columns.size()) + 1);
        for (int k = 0; k < columns.size(); ++k) {
            spdBookStat->setText(k + 2, 0, strGetItemStatusName(columns[k].code));
            spdBookStat->setText(k + 2, 1, QString::number(columns[k].copies));
            spdBookStat->setText(k + 2, 2, priceSumText(columns[k].price));
        }
        spdBookStat->setRedraw(true);
        return;
    }
    StatusTable table;
    if (countStatusByLocation(c, table) != Outcome::Counted)
        return;
    spdBookStat->setRedraw(false);
    spdBookStat->setMaxRows(int(table.locations.size()));
    spdBookStat->setMaxCols(int(table.statuses.size()) + 1);
    // The location names from layOut() go, since the rows are now those of the count; the headings
    // in row 0 stay outside the block.
    spdBookStat->clearText(platform::SheetRange::block(1, 1, spdBookStat->maxCols(), spdBookStat->maxRows()));
    for (int k = 0; k < table.statuses.size(); ++k)
        spdBookStat->setText(k + 2, 0, strGetItemStatusName(table.statuses[k]));
    for (int r = 0; r < table.locations.size(); ++r) {
        spdBookStat->setText(1, r + 1, locationRowName(table.locations[r]));
        for (int k = 0; k < table.statuses.size(); ++k)
            spdBookStat->setText(k + 2, r + 1, table.cells[r][k]);
    }
    spdBookStat->setRedraw(true);
}
