/*
 * Compares the readers registered in each year of a range with the base before it. subRunStat
 * validates the two year boxes, has countReaderTrend deliver the years, and writes a row for each,
 * with a dash where no ratio exists. The range is then stored as the run's period, which the print
 * heading uses.
 */
#include "reports/readers/frmRedrCount.h"

#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/readers/ReaderCounting.h"
#include "reports/readers/YearStepper.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::readers;

frmRedrCount::frmRedrCount(QWidget *parent)
    : ReaderYearWindow(u"frmRedrCount"_s, u"读者数量动态分析"_s, 5925, 9550, charts::ChartMember::RedrCount, parent)
{
    txtStart = yearBox();
    txtEnd = yearBox();
    QWidget *frame = txtStart->parentWidget();
    QGridLayout *grid = conditionGrid();
    grid->addWidget(new QLabel(u"统计时间"_s, frame), 0, 0);
    grid->addWidget(txtStart, 0, 1);
    grid->addWidget(new QLabel(u"到"_s, frame), 0, 2);
    grid->addWidget(txtEnd, 0, 3);
    setHelpText(u"统计设定时间范围内各年度的注册读者人数,上年读者基数,注册人数与上年基数的比率.\n"
                u"上年读者基数:指定年度以前注册的当年有效读者总数."_s);

    spdRedrCount = makeGrid({u"年度"_s, u"注册读者人数"_s, u"上年读者基数"_s, u"比率"_s});
    for (int c = 1; c <= 4; ++c)
        spdRedrCount->setColWidth(c, c == 1 ? 10 : 16);

    // Shared by both boxes, so stepping either one turns the go button on again after a rejected
    // range or a failed count.
    const auto enableGo = [this] {
        goButton()->setEnabled(!txtStart->text().isEmpty() && !txtEnd->text().isEmpty());
    };
    connect(txtStart, &YearStepper::textChanged, this, enableGo);
    connect(txtEnd, &YearStepper::textChanged, this, enableGo);
    connect(txtStart->txtYear, &QLineEdit::returnPressed, txtEnd->txtYear, qOverload<>(&QWidget::setFocus));
}

void frmRedrCount::subRunStat()
{
    const QString start = txtStart->text();
    const QString end = txtEnd->text();
    // The years are compared as text, which orders four-digit years correctly: "2023" comes before
    // "2024". Equal years pass and give a range of one year.
    if (end < start || start.size() < 4 || end.size() < 4) {
        LIB_MsgBox(u"ETJ005"_s);
        goButton()->setEnabled(false);
        txtStart->txtYear->setFocus();
        return;
    }
    std::vector<TrendYear> years;
    {
        platform::ui::WaitCursor busy;
        // On failure the grid keeps the former run, and the go button stays off until a year is
        // stepped.
        if (!countReaderTrend(start.toInt(), end.toInt(), years)) {
            goButton()->setEnabled(false);
            return;
        }
    }
    platform::SheetGrid &grid = *spdRedrCount;
    grid.setRedraw(false);
    const int rows = int(years.size());
    grid.setMaxRows(0);
    grid.setMaxRows(rows);
    // Column 4 is left out because its format is chosen per row below.
    grid.setNumberFormat(platform::SheetRange::block(2, 1, 3, rows), 0, -1e12, 1e12);
    for (int r = 1; r <= rows; ++r) {
        const TrendYear &year = years[size_t(r - 1)];
        grid.setText(1, r, QString::number(year.year));
        grid.setValue(2, r, year.registered);
        grid.setValue(3, r, year.base);
        // A base of 0 would make the division meaningless, so the cell is turned into a text cell
        // and shows a dash in place of a percentage.
        if (year.base != 0) {
            grid.setPercentFormat(platform::SheetRange::cell(4, r), 2);
            grid.setValue(4, r, year.registered / year.base);
        } else {
            grid.setTextType(platform::SheetRange::cell(4, r));
            grid.setText(4, r, u"-"_s);
        }
    }
    grid.setHAlign(platform::SheetRange::block(1, 1, 4, rows), platform::HAlign::Left);
    grid.setRedraw(true);
    // Taken from the texts read at the start of the run, for example "2020 到 2024".
    runShown(start + u" 到 "_s + end);
}

void frmRedrCount::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4};
    // The years of the run that filled the grid, not the boxes as they stand now.
    print.headings = {windowTitle(), u"统计时期："_s + runPeriod(), tableDateLine(), tableWorkerLine()};
    printGrid(*spdRedrCount, print);
}
