/*
 * Sets up the shared outline frame for the orders per vendor: vendorSpec gives the texts, columns
 * and sums, and count passes the period on to countVendorOrders. The column numbers in the spec
 * refer to the positions in `headings`, so the two change together.
 */
#include "reports/orders/frmOrderStat1.h"

#include "reports/orders/OrderCounting.h"

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::orders;

namespace {

OutlineSpec vendorSpec()
{
    OutlineSpec s;
    s.caption = u"书商订购统计(按时间)"_s;
    s.startLabel = u"开始日期"_s;
    s.endLabel = u"截止日期"_s;
    s.description = u"    订购统计统一以目录中记录的最早订购日期为该目录的订购日期进行统计。本项目统计各个书商订购情况，"
                    u"根据设置的书商折扣率计算预估实洋，未设置的折扣率计为1。点击详细可查看该书商所有目录信息。"_s;
    s.headings = {QString(), u"书商"_s, u"订购日期"_s, u"目录号"_s, u"征订(种)"_s, u"订购(种)"_s, u"适藏率(%)"_s,
                  u"订购(套)"_s, u"复本率"_s, u"码洋"_s, u"预估实洋"_s};
    s.widths = {{0, 480}, {1, 1800}, {2, 2400}, {3, 1245}};
    s.printHeadings = {u"书商"_s, u"订购起始日"_s, u"目录号"_s, u"征订(种)"_s, u"订购(种)"_s, u"适藏率(%)"_s,
                       u"订购(套)"_s, u"复本率"_s, u"价格(元)"_s, u"预估实洋"_s};
    s.countCol = 3;
    // Titles offered, titles ordered and sets add up; the rates in columns 6 and 8 do not, so they
    // are left out.
    s.countSums = {4, 5, 7};
    s.moneySums = {9, 10};
    s.moneyFormat = u"0.00"_s;
    s.copyRateTitlesCol = 5;
    s.app = s.caption;
    s.title = u"订购统计（按时间）"_s;
    return s;
}

} // namespace

frmOrderStat1::frmOrderStat1(QWidget *parent) : OrderOutlineFrame(vendorSpec(), parent)
{
    setObjectName(u"frmOrderStat1"_s);
}

OrderRows frmOrderStat1::count(const QString &from, const QString &to)
{
    return countVendorOrders(from, to);
}
