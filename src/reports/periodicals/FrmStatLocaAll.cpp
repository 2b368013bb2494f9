/*
 * Adds up the copies and money of one year's periodical orders per subscriber or distribution
 * place, one row each, and closes with a total row. A run passes the panel's choice to
 * countDistribution and rebuilds the grid from the result. Printing reads that grid together with
 * the year and view saved by the last successful run, not the current state of the controls.
 */
#include "reports/periodicals/FrmStatLocaAll.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/periodicals/PeriodicalCounting.h"
#include "reports/periodicals/PeriodicalPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace reports::periodicals {

FrmStatLocaAll::FrmStatLocaAll(QWidget *parent) : ReportFrame(u"年度馆藏订购分布统计"_s, 7575, 11235, parent)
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
    m_panel->addRow(QString(), views);
    setConditions(m_panel);
    setHelpText(u"可以选择订购年度，发行商，语种以及类型等限定条件，统计出限定条件下的分布订购信息。"_s);

    spdStatics = new platform::SheetGrid(this);
    spdStatics->setMaxCols(3);
    spdStatics->setText(1, 0, u"订户"_s);
    spdStatics->setText(2, 0, u"复本数"_s);
    spdStatics->setText(3, 0, u"总价"_s);
    spdStatics->setColWidth(0, 5.25);
    spdStatics->setColWidth(1, 41.75);
    spdStatics->setColWidth(2, 16.87);
    spdStatics->setColWidth(3, 20);
    spdStatics->setNumberFormat(platform::SheetRange::column(2), 0, -99999999, 99999999);
    spdStatics->setNumberFormat(platform::SheetRange::column(3), 2, -99999999.99, 99999999.99);
    spdStatics->setMaxRows(0);
    spdStatics->setOperationMode(platform::SheetOperationMode::SingleSelect);
    spdStatics->setSelectionColor(QColor(127, 159, 255));
    setResult(spdStatics);

    m_panel->InitYearList();
    m_panel->InitPublList();
    m_panel->InitDocLangList();
}

void FrmStatLocaAll::subRunStat()
{
    const PanelChoice choice = m_panel->choice();
    // Without a year nothing is counted; the grid and the saved run stay as they were.
    if (choice.year.isEmpty())
        return;
    const bool bySubscriber = optLoca[0]->isChecked();
    platform::ui::WaitCursor busy;
    QList<LocationTotal> rows;
    if (countDistribution(choice, bySubscriber, rows) < 0)
        return;
    // Set only once the count has succeeded, so that a failed run cannot pair new headings with
    // old rows.
    m_run = choice;
    m_runBySubscriber = bySubscriber;
    spdStatics->setMaxRows(0);
    spdStatics->setText(1, 0, bySubscriber ? u"订户"_s : u"分配地"_s);
    // The extra row holds the total. With no result rows it is the only one and shows 0 copies and
    // 0 money.
    spdStatics->setMaxRows(int(rows.size()) + 1);
    double copies = 0;
    double money = 0;
    int row = 0;
    for (const LocationTotal &total : rows) {
        ++row;
        spdStatics->setText(1, row, strGetLocaName(total.location));
        spdStatics->setValue(2, row, total.copies);
        spdStatics->setValue(3, row, total.money);
        // the totals add the values as the grid shows them: whole copies, money in cents
        copies = std::round(copies + std::round(total.copies));
        // Rounding each amount first keeps the total equal to the sum of the visible figures: two
        // amounts of 10.004 show as 10.00 each and total 20.00, while their raw sum 20.008 would
        // show as 20.01.
        money += std::round(total.money * 100) / 100;
    }
    ++row;
    spdStatics->setText(1, row, u"合计"_s);
    spdStatics->setValue(2, row, copies);
    spdStatics->setValue(3, row, money);
    printButton()->setEnabled(true);
}

void FrmStatLocaAll::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3};
    print.app = m_run.year + windowTitle();
    // Taken from the saved run, because the user may have switched the radio buttons since.
    print.titles = {m_runBySubscriber ? u"订户"_s : u"分配地"_s, u"复本总数"_s, u"总价"_s};
    print.headings = {print.app,
                      u"订购年："_s + m_run.year + u" 年 "_s,
                      QString(),
                      m_runBySubscriber ? u"统计类型：按订户"_s : u"统计类型：按分配地"_s,
                      QString(),
                      tableLine(),
                      QString()};
    printGrid(*spdStatics, print);
}

} // namespace reports::periodicals
