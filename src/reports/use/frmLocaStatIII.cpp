/*
 * Counts copies per location through countLocationCopies and shows one row for each, followed by a
 * totals row. Each check box switches on one pair of date pickers, and subRunStat passes a range
 * only for a ticked box, so a clear box means no limit. A run ends by filling the grid and
 * enabling the print button, and subPrintStat then prints the grid as it stands without counting
 * again.
 */
#include "reports/use/frmLocaStatIII.h"

#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/RowNames.h"
#include "reports/use/LocationCopiesCounting.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::use;

frmLocaStatIII::frmLocaStatIII(QWidget *parent) : ReportFrame(u"当前图书借出在馆统计"_s, 7605, 11085, parent)
{
    setObjectName(u"frmLocaStatIII"_s);
    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    chkIndate = new QCheckBox(u"限定入藏时间："_s, frame);
    chkLend = new QCheckBox(u"限定借出时间："_s, frame);
    for (int i = 0; i < 4; ++i) {
        DTPicker1[i] = new QDateEdit(QDate::currentDate(), frame);
        DTPicker1[i]->setCalendarPopup(true);
        DTPicker1[i]->setDisplayFormat(u"yyyy-MM-dd"_s);
        DTPicker1[i]->setEnabled(false);
        DTPicker1[i]->setMinimumWidth(120);
        // Pickers 0 and 1 land in the first row, 2 and 3 in the second: i = 2 gives row 1, column
        // 1. The indexes used in the toggles and in subRunStat rely on this pairing.
        grid->addWidget(DTPicker1[i], i / 2, 1 + i % 2);
    }
    grid->addWidget(chkIndate, 0, 0);
    grid->addWidget(chkLend, 1, 0);
    connect(chkIndate, &QCheckBox::toggled, this, [this](bool on) {
        DTPicker1[0]->setEnabled(on);
        DTPicker1[1]->setEnabled(on);
    });
    connect(chkLend, &QCheckBox::toggled, this, [this](bool on) {
        DTPicker1[2]->setEnabled(on);
        DTPicker1[3]->setEnabled(on);
    });
    setConditions(frame);
    setHelpText(u"统计当前借出未还的图书在全馆中的比例，可限定入藏时间和借出时间。\n借出率= 借出复本/可流通复本"_s);

    spdLocaStatIII = new platform::SheetGrid(this);
    spdLocaStatIII->setOperationMode(platform::SheetOperationMode::SingleSelect);
    spdLocaStatIII->setMaxCols(5);
    spdLocaStatIII->setMaxRows(0);
    const QStringList headings{u"馆藏地"_s, u"可流通复本"_s, u"借出复本"_s, u"在馆复本"_s, u"借出率"_s};
    for (int col = 1; col <= 5; ++col)
        spdLocaStatIII->setText(col, 0, headings.at(col - 1));
    setResult(spdLocaStatIII);
}

void frmLocaStatIII::subRunStat()
{
    std::optional<DateRange> accession;
    std::optional<DateRange> lending;
    if (chkIndate->isChecked())
        accession = DateRange{DTPicker1[0]->date(), DTPicker1[1]->date()};
    if (chkLend->isChecked())
        lending = DateRange{DTPicker1[2]->date(), DTPicker1[3]->date()};
    QList<LocationCopies> rows;
    {
        // The inner block ends the wait cursor before the message for an empty result can appear.
        platform::ui::WaitCursor busy;
        if (countLocationCopies(accession, lending, rows) < 0)
            return;
    }
    // With no rows the grid keeps what it showed before, because it is touched only after this
    // check.
    if (rows.isEmpty()) {
        LIB_MsgBox(u"ITJ006"_s);
        return;
    }
    platform::SheetGrid &g = *spdLocaStatIII;
    g.setRedraw(false);
    g.setMaxRows(0);
    g.setMaxRows(int(rows.size()) + 1);
    // Writes one row, for a location or for the totals. The rate is stored as a fraction and shown
    // by the percent format: 2 lent of 8 lendable gives 0.25.
    const auto show = [&g](int row, const QString &name, int lendable, int lent) {
        g.setText(1, row, name);
        g.setNumberFormat(platform::SheetRange::block(2, row, 4, row), 0, -1e12, 1e12);
        g.setValue(2, row, lendable);
        g.setValue(3, row, lent);
        g.setValue(4, row, lendable - lent);
        if (lendable != 0) {
            g.setPercentFormat(platform::SheetRange::cell(5, row), 2);
            g.setValue(5, row, double(lent) / lendable);
        } else {
            // Without lendable copies there is no rate, and the division must not be reached; the
            // cell becomes text to hold the dash.
            g.setTextType(platform::SheetRange::cell(5, row));
            g.setText(5, row, u"-"_s);
        }
    };
    int lendable = 0;
    int lent = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const LocationCopies &copies = rows.at(r);
        show(r + 1, locationRowName(copies.location), copies.lendable, copies.lent);
        lendable += copies.lendable;
        lent += copies.lent;
    }
    // The total rate comes from the summed copies, not from the mean of the row rates: 5 of 10 and
    // 3 of 30 give 8 of 40, which is 0.2 and not 0.3.
    show(int(rows.size()) + 1, u"合计"_s, lendable, lent);
    g.setHAlign(platform::SheetRange::block(1, 1, 5, g.maxRows()), platform::HAlign::Left);
    g.setRedraw(true);
    printButton()->setEnabled(true);
}

void frmLocaStatIII::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5};
    print.app = windowTitle();
    print.headings = {windowTitle(), tableDateLine(), tableWorkerLine()};
    printGrid(*spdLocaStatIII, print);
}
