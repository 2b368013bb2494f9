/*
 * Gives the shared outline window a column layout, a vendor condition and the overdue count that
 * fills it. The layout is built once and handed to the base constructor. A run passes the chosen
 * vendor code and the dates to countOverdueOrders, whose callback drives the progress window. The
 * layout and fillSubtotal address columns by number, so moving a heading means changing both.
 */
#include "reports/orders/frmOrderStat3.h"

#include "reports/orders/OrderCounting.h"

#include "codes/basCF_TJinit.h"
#include "core/LibMessage.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbFormat.h"
#include "platform/ui/DoEvents.h"
#include "shell/clsProgressBar.h"

#include <QComboBox>
#include <QLabel>

#include <memory>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::orders;

namespace {

OutlineSpec overdueSpec()
{
    OutlineSpec s;
    s.caption = u"订购逾期未到统计"_s;
    s.widthTwips = 14000;
    s.heightTwips = 9000;
    s.startLabel = u"订购起始日"_s;
    s.endLabel = u"订购截止日"_s;
    s.description = u"    订购统计统一以目录中记录的最早订购日期为该目录的订购日期进行统计。本项目统计订购书目逾期未到情况。"
                    u"根据设置的书商折扣率计算预估实洋，未设置的折扣率计为1。"_s;
    s.headings = {QString(), u"书商"_s, u"订购日期（起始日）"_s, u"订购目录号"_s, u"订购(种)"_s, u"未到(种)"_s,
                  u"退订(种)"_s, u"未到率(%)"_s, u"订购码洋"_s, u"未到码洋"_s, u"预估未到实洋"_s};
    s.widths = {{0, 300}, {1, 2100}, {2, 1800}, {3, 1500}, {8, 1500}, {9, 1500}, {10, 1800}};
    s.printHeadings = {u"书商"_s, u"订购起始日"_s, u"征订目录号"_s, u"订购(种)"_s, u"未到(种)"_s, u"退订(种)"_s,
                       u"未到率(%)"_s, u"订购码洋"_s, u"未到码洋"_s, u"预估未到实洋"_s};
    // Counted from the blank column 0. The rate in column 7 is in neither sum list, because
    // percentages do not add up; fillSubtotal works it out instead.
    s.countCol = 3;
    s.countSums = {4, 5, 6};
    s.moneySums = {8, 9, 10};
    s.moneyFormat = u"#.##"_s;
    s.app = s.caption;
    s.title = s.caption;
    return s;
}

} // namespace

frmOrderStat3::frmOrderStat3(QWidget *parent) : OrderOutlineFrame(overdueSpec(), parent)
{
    setObjectName(u"frmOrderStat3"_s);
    m_vendor = new QComboBox(this);
    m_vendor->addItem(u"<不限定发行商>"_s, QString());
    // Data rows of the table start at 2, so the last one is recordCount() + 1.
    for (int r = 2; r < g_arrWorkerPublTbl.recordCount() + 2; ++r)
        m_vendor->addItem(g_arrWorkerPublTbl.text(1, r), g_arrWorkerPublTbl.text(0, r));
    m_vendor->setCurrentIndex(0);
    addCondition(u"书   商"_s, m_vendor);
    lblSubtotal().clear();
}

OrderRows frmOrderStat3::count(const QString &from, const QString &to)
{
    std::unique_ptr<clsProgressBar> progress;
    bool cancelled = false;
    // The window is created on the first callback, so a run without callbacks shows none. That
    // first call sets the maximum without advancing: three calls move the bar twice.
    OrderRows rows = countOverdueOrders(m_vendor->currentData().toString(), from, to, [&](int record, int records) {
        if (!progress) {
            progress = std::make_unique<clsProgressBar>();
            progress->setMax(records);
            progress->setTitle(u"正在执行订购逾期未到统计"_s);
            progress->setCountVisible(false);
            progress->Show();
            progress->SetLockSource(this);
        } else {
            progress->ValueAdd(1);
        }
        Q_UNUSED(record);
        // Pending events are handled first, so that a click on Cancel is seen by the Interrupt
        // call that follows.
        platform::ui::doEvents();
        cancelled = progress->Interrupt();
        return !cancelled;
    });
    progress.reset();
    if (cancelled)
        LIB_MsgBox(u"用户已确认退出,您可以在适当时候执行统计操作!"_s);
    raise();
    return rows;
}

void frmOrderStat3::fillSubtotal(int row)
{
    platform::OutlineGrid &grid = vsfOrd();
    // Reads the summed titles in columns 5 and 4 of this row, so the sums must be in place before
    // this runs.
    grid.setTextMatrix(row, 7, notArrivedRate(cellNumber(grid, row, 5), cellNumber(grid, row, 4)));
    for (int c : {9, 10})
        grid.setTextMatrix(row, c, platform::vbFormatNumber(cellNumber(grid, row, c), u"0.00"));
}
