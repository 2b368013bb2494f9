/*
 * Builds the window that ranks readers by their visits, and runs and prints the count. The
 * condition controls write their captions into the strip of labels above the grid. The count takes
 * the period and location from the controls but the number of readers from m_lTopCount. A finished
 * run copies the location and period labels into m_runLocation and m_runPeriod, so the printed
 * headings describe the rows on show even after the conditions have changed.
 */
#include "reports/rankings/frmRedrCountYL.h"

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "core/LibText.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/PeriodOptionPanel.h"
#include "reports/common/RankingCount.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/rankings/RankingCounting.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports;

// Tall enough for the grid to show the ten readers of the first count.
frmRedrCountYL::frmRedrCountYL(QWidget *parent) : ReportFrame(u"阅览读者排行榜"_s, 8800, 10200, parent)
{
    setObjectName(u"frmRedrCountYL"_s);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    auto *conditions = new QWidget(this);
    auto *column = new QVBoxLayout(conditions);
    column->setContentsMargins(0, 0, 0, 0);
    auto *periodFrame = new QGroupBox(u"统计时间"_s, conditions);
    auto *periodLayout = new QVBoxLayout(periodFrame);
    panel = new PeriodOptionPanel(periodFrame);
    // The value is parsed as yyyy-MM-dd; a text in any other form hands the panel an invalid
    // QDate.
    panel->setSpanDays(QDate::fromString(LIB_GetSysVar(1).toString(), u"yyyy-MM-dd"_s));
    periodLayout->addWidget(panel);
    column->addWidget(periodFrame);
    auto *settings = new QGroupBox(u"参数设定"_s, conditions);
    auto *grid = new QGridLayout(settings);
    cmbLocation = new QComboBox(settings);
    // The entry for all locations carries no data and has to stay at index 0, because subRunStat
    // takes an index above 0 as a chosen location.
    cmbLocation->addItem(QString::fromUtf16(kAllLocations));
    // Records of a query result are read from row 2 on: three records are rows 2, 3 and 4. Column
    // 1 is the text shown, and the trimmed column 0 becomes the item data that subRunStat passes
    // on as the location code.
    for (int r = 2; r < g_arrOperLocation3.recordCount() + 2; ++r)
        cmbLocation->addItem(g_arrOperLocation3.text(1, r), g_arrOperLocation3.text(0, r).trimmed());
    Cmbcount = new QComboBox(settings);
    fillCountList(*Cmbcount);
    grid->addWidget(new QLabel(u"馆 藏 地"_s, settings), 0, 0);
    grid->addWidget(cmbLocation, 0, 1);
    grid->addWidget(new QLabel(u"人数选择"_s, settings), 1, 0);
    grid->addWidget(Cmbcount, 1, 1);
    column->addWidget(settings);
    setConditions(conditions);
    setHelpText(u"优秀读者分析：统计一段时间内到该馆次数最多的读者"_s);

    auto *result = new QGroupBox(u"统计结果"_s, this);
    auto *resultLayout = new QVBoxLayout(result);
    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"统计条件"_s, result));
    LblCount = new QLabel(u"选择10人"_s, result);
    LblLocation = new QLabel(QString::fromUtf16(kAllLocations), result);
    LblTime = new QLabel(panel->periodText(), result);
    for (QLabel *label : {LblCount, LblLocation, LblTime}) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        strip->addWidget(label, 1);
    }
    resultLayout->addLayout(strip);
    spdReader = new platform::SheetGrid(result);
    const QStringList headings{u"到达次数"_s, u"有效证件号"_s, u"读者姓名"_s, u"读者单位"_s, u"读者类型"_s, u"读者等级"_s};
    spdReader->setMaxCols(int(headings.size()));
    spdReader->setMaxRows(0);
    spdReader->setOperationMode(platform::SheetOperationMode::SingleSelect);
    // Row 0 of the sheet holds the headings. Sheet columns count from 1 and the list from 0, so
    // column 1 takes headings.at(0).
    for (int col = 1; col <= int(headings.size()); ++col)
        spdReader->setText(col, 0, headings.at(col - 1));
    spdReader->setNumberFormat(platform::SheetRange::column(1), 0, 0, 1e12);
    resultLayout->addWidget(spdReader, 1);
    setResult(result);

    connect(panel, &PeriodOptionPanel::changed, this, [this] { LblTime->setText(panel->periodText()); });
    // Qt emits activated for a choice by the user only, so the setCurrentIndex calls inside the
    // two slots do not call them again.
    connect(cmbLocation, &QComboBox::activated, this, &frmRedrCountYL::chooseLocation);
    connect(Cmbcount, &QComboBox::activated, this, &frmRedrCountYL::chooseCount);
    LIB_CenterForm(this, 0);
}

// When chosenCount gives no number, m_lTopCount and the label both keep the last accepted one and
// so still agree. They start in step too, at 10 in the header and in the label's first text.
void frmRedrCountYL::chooseCount(int index)
{
    Cmbcount->setCurrentIndex(index);
    const std::optional<qint32> chosen =
        chosenCount(*Cmbcount, index, u"请输入将要统计的人数\n 如: 10,13,45,100 等数字"_s, u"读者排行榜"_s);
    if (!chosen)
        return;
    const qint32 count = *chosen;
    m_lTopCount = count;
    LblCount->setText(u"选择"_s + QString::number(count) + u"人"_s);
}

void frmRedrCountYL::chooseLocation(int index)
{
    cmbLocation->setCurrentIndex(index);
    LblLocation->setText(cmbLocation->itemText(index));
}

void frmRedrCountYL::subRunStat()
{
    rankings::VisitConditions c;
    c.period = panel->period();
    // For all locations the location code is left as constructed.
    if (cmbLocation->currentIndex() > 0)
        c.locationCode = cmbLocation->currentData().toString();
    c.topCount = m_lTopCount;
    QueryResult rows;
    bool counted = false;
    {
        // The cursor object ends with this block, before the message box below can open.
        platform::ui::WaitCursor busy;
        counted = rankings::rankVisits(c, rows);
    }
    // Nothing counted leaves nothing that looks counted.
    spdReader->setMaxRows(0);
    // Both early returns below leave printing disabled; it comes back only when the grid is filled
    // and the labels of the run are copied.
    printButton()->setEnabled(false);
    if (!counted)
        return;
    if (rows.recordCount() == 0) {
        LIB_MsgBox(u"E无所查读者记录!"_s);
        return;
    }
    spdReader->setRedraw(false);
    spdReader->setMaxRows(rows.recordCount());
    for (int row = 1; row <= rows.recordCount(); ++row) {
        // Sheet row 1 takes query row 2, the first record.
        const int r = row + 1;
        spdReader->setValue(1, row, rows.number(0, r));
        spdReader->setText(2, row, rows.text(1, r));
        spdReader->setText(3, row, rows.text(2, r));
        spdReader->setText(4, row, rows.text(3, r));
        // A certificate without a reader has no type and no grade.
        if (!rows.text(2, r).isEmpty() || !rows.text(4, r).isEmpty()) {
            // Columns 4 and 5 of the result are codes, looked up here for the names to show.
            spdReader->setText(5, row, strGetRedrTypeName(rows.text(4, r)));
            spdReader->setText(6, row, strGetLendGrdName(rows.text(5, r)));
        }
    }
    fitColumns(*spdReader, {1, 2, 3, 4, 5, 6}, 60);
    spdReader->setRedraw(true);
    m_runLocation = LblLocation->text();
    m_runPeriod = LblTime->text();
    printButton()->setEnabled(true);
}

// Prints from the copies made by the run, since the labels may already name conditions that have
// not been counted.
void frmRedrCountYL::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6};
    print.centreCells = true;
    print.headings = {windowTitle(),   u"馆藏地："_s + m_runLocation, u"统计时间："_s + m_runPeriod,
                      tableDateLine(), tableWorkerLine(),             QString(),
                      QString()};
    printGrid(*spdReader, print);
}
