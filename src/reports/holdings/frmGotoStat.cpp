/*
 * Counts transferred copies per source and destination location and lists them on a sheet with a
 * closing total row. The constructor builds the two location boxes, the check box and the
 * headings; subRunStat() turns them into conditions, lets countTransfers() do the counting and
 * then fills the sheet. Printing is switched off when a count starts and comes back only once the
 * sheet is filled.
 */
#include "reports/holdings/frmGotoStat.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"
#include "reports/holdings/HoldingsGrid.h"
#include "reports/holdings/TransferCounting.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::holdings;

frmGotoStat::frmGotoStat(QWidget *parent)
    : HoldingsDateFrame(u"调拨统计"_s, 7200, 10500, u"限定调拨日期"_s, u"调拨日期"_s, u"调拨统计"_s, parent)
{
    cobLocaOld = addLocationList(u"原 馆 藏 地"_s, 0);
    cobLocaNew = addLocationList(u"新 馆 藏 地"_s, 2);
    chkLocaNoChange = new QCheckBox(u"剔除仅修改书刊状态，未更改馆藏地的记录"_s, chkIndate->parentWidget());
    chkLocaNoChange->setChecked(true);
    conditionGrid()->addWidget(chkLocaNoChange, 2, 0, 1, 4);
    setHelpText(u"统计调拨情况"_s);
    spdBookStat->setMaxCols(5);
    spdBookStat->setMaxRows(0);
    const QStringList headings{u"原馆藏地"_s, u"新馆藏地"_s, u"种"_s, u"册"_s, u"价"_s};
    for (int c = 1; c <= 5; ++c)
        spdBookStat->setText(c, 0, headings.at(c - 1));
}

void frmGotoStat::subRunStat()
{
    // Reversed dates only matter while they limit the run.
    if (chkIndate->isChecked() && DTPicker1[0]->date() > DTPicker1[1]->date())
        return;
    TransferConditions c{dateLimit()};
    c.dropUnmoved = chkLocaNoChange->isChecked();
    c.sourceCode = cobLocaOld->currentData().toString();
    c.destinationCode = cobLocaNew->currentData().toString();
    // Emptied before the count, so that a failed one leaves neither rows of the previous run nor a
    // usable print button.
    spdBookStat->setMaxRows(0);
    printButton()->setEnabled(false);
    TransferCount count;
    {
        platform::ui::WaitCursor busy;
        if (countTransfers(c, count) != Outcome::Counted)
            return;
    }
    // Kept only after a successful count, with the location names as they stood in the boxes for
    // this run.
    keepRun(c, u"馆藏地："_s + cobLocaOld->currentText() + u"->"_s + cobLocaNew->currentText());
    // One row more than the pairs counted, for the total; with no transfers the sheet still shows
    // the total row alone.
    const int rows = int(count.rows.size()) + 1;
    spdBookStat->setRedraw(false);
    spdBookStat->setMaxRows(rows);
    spdBookStat->setNumberFormat(platform::SheetRange::block(3, 1, 4, rows), 0, -1e12, 1e12);
    spdBookStat->setNumberFormat(platform::SheetRange::block(5, 1, 5, rows), 2, -1e12, 1e12);
    // Row 0 of the sheet holds the headings, so list entry i goes to sheet row i + 1.
    for (int i = 0; i < count.rows.size(); ++i) {
        const TransferRow &row = count.rows[i];
        spdBookStat->setText(1, i + 1, strGetLocaName(row.source));
        spdBookStat->setText(2, i + 1, strGetLocaName(row.destination));
        spdBookStat->setValue(3, i + 1, row.titles);
        spdBookStat->setValue(4, i + 1, row.copies);
        spdBookStat->setValue(5, i + 1, row.price);
    }
    spdBookStat->setText(1, rows, u"合计"_s);
    spdBookStat->setValue(3, rows, double(count.titles));
    spdBookStat->setValue(4, rows, double(count.copies));
    spdBookStat->setValue(5, rows, count.price);
    spdBookStat->setHAlign(platform::SheetRange::block(3, 1, 5, rows), platform::HAlign::Right);
    fitColumns(*spdBookStat, {1, 2, 3, 4, 5});
    spdBookStat->setRedraw(true);
    printButton()->setEnabled(true);
}
