/*
 * Describes the subscriber statistics to the shared outline window and fetches its rows with
 * countSubscriberOrders for the dates the window passes in. There is no further condition, so the
 * two dates alone decide what is counted.
 */
#include "reports/orders/frmOrderStat4.h"

#include "reports/orders/OrderCounting.h"

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::orders;

namespace {

OutlineSpec subscriberSpec()
{
    OutlineSpec s;
    s.caption = u"订户订购统计(按时间)"_s;
    s.startLabel = u"订购起始日"_s;
    s.endLabel = u"订购截止日"_s;
    s.description = u"    订购统计统一以目录中记录的最早订购日期为该目录的订购日期进行统计。本项目统计订户的订购情况。"
                    u"根据设置的书商折扣率计算预估实洋，未设置的折扣率计为1。"_s;
    s.headings = {QString(), u"订户"_s, u"经费项目"_s, u"书商"_s, u"目录号"_s, u"该目录订购起止日"_s, u"订购(种)"_s,
                  u"订购(套)"_s, u"复本率"_s, u"码洋"_s, u"预估实洋"_s};
    s.widths = {{0, 480}, {1, 1800}, {2, 1800}, {3, 1245}, {5, 2400}};
    s.printHeadings = {u"订户"_s, u"经费项目"_s, u"书商"_s, u"目录号"_s, u"该目录订购起止日"_s, u"订购(种)"_s,
                       u"订购(套)"_s, u"复本率"_s, u"价格(元)"_s, u"预估实洋"_s};
    // Column numbers include the blank column 0. The copy rate in column 8 stays out of both sum
    // lists, since adding rates gives no rate; column 6, the titles, is named below as the figure
    // it rests on.
    s.countCol = 4;
    s.countSums = {6, 7};
    s.moneySums = {9, 10};
    s.moneyFormat = u"0.00"_s;
    s.copyRateTitlesCol = 6;
    s.app = u"订户订购统计"_s;
    s.title = u"订户订购统计（按时间）"_s;
    return s;
}

} // namespace

frmOrderStat4::frmOrderStat4(QWidget *parent) : OrderOutlineFrame(subscriberSpec(), parent)
{
    setObjectName(u"frmOrderStat4"_s);
}

OrderRows frmOrderStat4::count(const QString &from, const QString &to)
{
    return countSubscriberOrders(from, to);
}
