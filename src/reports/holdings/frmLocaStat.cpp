/*
 * Counts the holdings by location or by document type and shows titles, copies and both prices per
 * group, closed by a totals row. DoStat() takes the panel's settings, counts, and remembers the
 * run (grouping, conditions and row codes) before it fills the sheet. ShowDrillDown() and
 * subPrintStat() work from that remembered run, not from the boxes, which may have changed since.
 * An event filter on the sheet shares its width out among the columns again at a resize.
 */
#include "reports/holdings/frmLocaStat.h"

#include "codes/basCodeFunc.h"
#include "core/LibMessage.h"
#include "platform/Twips.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/RowNames.h"
#include "reports/holdings/HoldingsCounting.h"
#include "reports/holdings/HoldingsDrillDown.h"
#include "reports/holdings/HoldingsPanel.h"
#include "reports/holdings/HoldingsText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::holdings;

frmLocaStat::frmLocaStat(QWidget *parent)
    : HoldingsStatFrame(u"馆藏分布统计"_s, 8010, 11565,
                        u"指定入藏时间,或者不指定,按馆藏地分组统计全馆图书分布情况.\n新入藏图书:经采访验收入数据库的书刊.\n"
                        u"回溯建库:经回溯建库入数据库的书刊.\n不在馆书目的书刊状态是:书刊修补、破损报废、剔旧报废、"
                        u"赠送出、交换出、丢失、遗失赔偿、下架装订、声明丢失.\n实洋数据仅供参考，很多复本数据中没有实洋。"_s,
                        parent)
    , spdLocaStat(statGrid())
{
    // The order matters: DoStat() reads index 0 as grouping by location and any other as grouping
    // by document type.
    cboChose = new QComboBox(panel);
    cboChose->addItems({u"按馆藏地分组"_s, u"按文献类型分组"_s});
    panel->grid()->addWidget(new QLabel(u"统计类型"_s, panel), 5, 0, Qt::AlignRight);
    panel->grid()->addWidget(cboChose, 5, 1);

    spdLocaStat->setMaxCols(5);
    spdLocaStat->setMaxRows(0);
    const QStringList headings{u"馆藏地"_s, u"种"_s, u"册"_s, u"码洋"_s, u"实洋"_s};
    for (int c = 1; c <= 5; ++c)
        spdLocaStat->setText(c, 0, headings.at(c - 1));
    panel->chkDate->setChecked(true);
    panel->load();

    spdLocaStat->installEventFilter(this);
    connect(bookButton, &QPushButton::clicked, this, [this] { ShowDrillDown(spdLocaStat->activeRow()); });
    connect(spdLocaStat, &platform::SheetGrid::doubleClicked, this, [this](int, int row) { ShowDrillDown(row); });
}

bool frmLocaStat::eventFilter(QObject *watched, QEvent *event)
{
    // A minimized window is skipped, and the event is still passed on to the base class, so the
    // sheet handles its resize as usual.
    if (watched == spdLocaStat && event->type() == QEvent::Resize && !isMinimized())
        spreadColumns();
    return ReportFrame::eventFilter(watched, event);
}

void frmLocaStat::spreadColumns()
{
    const int columns = spdLocaStat->maxCols();
    // For example, a sheet 10750 twips wide with 5 columns gives (10750 - 750) / 5 = 2000 twips
    // each. The lower bound of 1 avoids a division by zero on a sheet without columns.
    const double each = (platform::pixelsToTwips(spdLocaStat->width(), spdLocaStat) - 750) / std::max(columns, 1);
    // A sheet of 750 twips or less has nothing to share out, so the columns keep their widths.
    if (each <= 0)
        return;
    for (int c = 1; c <= columns; ++c)
        spdLocaStat->setColWidth(c, spdLocaStat->twipsToColWidth(int(std::lround(each))));
}

void frmLocaStat::DoStat()
{
    HoldingsSettings settings = panel->settings();
    const Grouping grouping = cboChose->currentIndex() == 0 ? Grouping::Location : Grouping::DocType;
    // The grouping is read once and passed to the conditions, the count and the row names, so that
    // all three agree. Without conditions the method ends here and the sheet keeps its rows.
    const auto cond = runConditions(settings, CondForm::ByLocation, grouping);
    if (!cond)
        return;
    GroupCount count;
    Outcome outcome;
    {
        // The inner block ends the wait cursor before the message box below can open.
        platform::ui::WaitCursor busy;
        outcome = countByGroup(cond->full, grouping, count);
    }
    if (outcome == Outcome::Failed)
        return;
    if (outcome == Outcome::Empty) {
        LIB_MsgBox(u"ITJ006"_s);
        return;
    }
    // Set only after a successful count: a failed or empty run leaves the sheet, the mode and the
    // entries of the previous run together.
    m_OperMode = grouping == Grouping::Location ? u"0"_s : u"1"_s;
    keepRun(*cond, settings);

    const int rows = int(count.rows.size()) + 1;
    spdLocaStat->setRedraw(false);
    spdLocaStat->setMaxRows(rows);
    spdLocaStat->setNumberFormat(platform::SheetRange::block(2, 1, 3, rows), 0, -1e12, 1e12);
    spdLocaStat->setNumberFormat(platform::SheetRange::block(4, 1, 5, rows), 2, -1e12, 1e12);
    int r = 0;
    m_entries.clear();
    for (const GroupRow &row : std::as_const(count.rows)) {
        ++r;
        // Entry r - 1 belongs to sheet row r, which ShowDrillDown() relies on. The last field
        // marks a group whose code is empty.
        m_entries.append({grouping == Grouping::Location ? locationRowName(row.code) : strGetDocTypeName(row.code),
                          row.code, row.code.isEmpty()});
        spdLocaStat->setText(1, r, m_entries.constLast().name);
        spdLocaStat->setValue(2, r, row.figures.titles);
        spdLocaStat->setValue(3, r, row.figures.copies);
        spdLocaStat->setValue(4, r, row.figures.price);
        spdLocaStat->setValue(5, r, row.figures.realPrice);
    }
    spdLocaStat->setText(1, rows, u"馆藏合计"_s);
    // A title can have copies in several groups, so the rows cannot simply be added up. Without a
    // distinct total the cell is blanked, as it may still hold a number of an earlier run.
    if (count.hasTitleTotal)
        spdLocaStat->setValue(2, rows, count.total.titles);
    else
        spdLocaStat->setText(2, rows, QString());
    spdLocaStat->setValue(3, rows, count.total.copies);
    spdLocaStat->setValue(4, rows, count.total.price);
    spdLocaStat->setValue(5, rows, count.total.realPrice);
    spdLocaStat->setHAlign(platform::SheetRange::block(2, 1, 5, rows), platform::HAlign::Right);
    fitColumns(*spdLocaStat, {1, 2, 3, 4, 5});
    spdLocaStat->setRedraw(true);
    if (count.hasTitleTotal)
        showResult();
}

void frmLocaStat::ShowDrillDown(int row)
{
    // Row 0 is the headings and the last row the totals; neither stands for a group. With 3 groups
    // the sheet has 4 rows, and rows 1 to 3 can be opened.
    if (row < 1 || row >= spdLocaStat->maxRows() || !m_bHasResult)
        return;
    DrillDownRequest request = drillRequest(u"frmNewBookLoca"_s, row);
    request.operMode = m_OperMode;
    // The request carries all groups, not just the chosen one. A row without an entry falls back
    // on its name from the sheet, with an empty code.
    for (int r = 1; r < spdLocaStat->maxRows(); ++r)
        request.entries.append(m_entries.value(r - 1, {spdLocaStat->getText(1, r), {}, false}));
    openDrillDown(request);
}

void frmLocaStat::subPrintStat()
{
    GridPrint print;
    // The headings are taken from the kept run, so that the print describes the figures on the
    // sheet even if the panel was changed afterwards.
    print.columns = {1, 2, 3, 4, 5};
    print.headings = {windowTitle() + intakeSuffix(m_run, true), u"入藏日期: "_s + periodText(m_run),
                      u"语种："_s + m_runLanguage, tableDateLine(), tableWorkerLine(), u"文献类型："_s + m_strDocType,
                      u"馆藏地："_s + m_strLocType};
    printGrid(*spdLocaStat, print);
}
