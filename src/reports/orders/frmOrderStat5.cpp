/*
 * Lists one subscriber's order lines in the shared window, with two linked conditions: choosing a
 * subscriber reloads the funds offered. A run reads the codes stored behind both boxes, passes
 * them to countSubscriberDetail with the dates, and remembers the subscriber's name for the print
 * headings.
 */
#include "reports/orders/frmOrderStat5.h"

#include "reports/orders/OrderDetailCounting.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::orders;

namespace {

OutlineSpec detailSpec()
{
    OutlineSpec s;
    s.caption = u"订户订购明细"_s;
    s.startLabel = u"起始日"_s;
    s.endLabel = u"截止日"_s;
    s.description = u"    订购统计统一以目录中记录的最早订购日期为该目录的订购日期进行统计。本项目统计指定订户、经费的订购明细。"_s;
    s.headings = {QString(),      u"经费来源"_s, u"书商"_s,   u"订购目录"_s, u"征订号"_s,
                  u"类号"_s,      u"题名"_s,     u"责任者"_s, u"出版社"_s,   u"出版年"_s,
                  u"ISBN"_s,      u"每套册数"_s, u"每套单价"_s, u"套数"_s,   u"总价"_s};
    s.widths = {{0, 200}, {1, 1800}, {4, 1200}};
    // Drops the blank heading of column 0, so the printed titles start with the fund.
    s.printHeadings = s.headings.mid(1);
    s.app = s.caption;
    s.title = s.caption;
    s.exitButton = true;
    s.outlined = false;
    s.leftAligned = {};
    return s;
}

} // namespace

frmOrderStat5::frmOrderStat5(QWidget *parent) : OrderOutlineFrame(detailSpec(), parent)
{
    setObjectName(u"frmOrderStat5"_s);
    m_location = new QComboBox(this);
    for (int r = 2; r < g_arrOperLocation1.recordCount() + 2; ++r)
        m_location->addItem(g_arrOperLocation1.text(1, r), g_arrOperLocation1.text(0, r));
    m_fund = new QComboBox(this);
    addCondition(u"订  户"_s, m_location);
    addCondition(u"经费项目"_s, m_fund);
    // The activated signal comes from a user's choice, not from setCurrentIndex, which is why the
    // constructor calls loadFunds itself after selecting the first subscriber.
    connect(m_location, &QComboBox::activated, this, &frmOrderStat5::loadFunds);
    lblSubtotal().clear();
    if (m_location->count() > 0) {
        m_location->setCurrentIndex(0);
        loadFunds();
    }
}

// Rebuilds the fund list for the chosen subscriber. When the query gives no value the method
// returns before clearing, so the previous entries stay.
void frmOrderStat5::loadFunds()
{
    const std::optional<QStringList> funds = subscriberFunds(m_location->currentData().toString());
    if (!funds)
        return;
    m_fund->clear();
    m_fund->addItem(u"<不限定经费来源>"_s, QString());
    for (const QString &code : *funds)
        m_fund->addItem(strGetFundSrcName(code), code);
    m_fund->setCurrentIndex(0);
}

OrderRows frmOrderStat5::count(const QString &from, const QString &to)
{
    // Both boxes stay locked until the name has been read below, so the remembered subscriber is
    // the one that was counted.
    m_location->setEnabled(false);
    m_fund->setEnabled(false);
    OrderRows rows = countSubscriberDetail(m_location->currentData().toString(), m_fund->currentData().toString(),
                                           from, to);
    // On failure the caller still gets the rows object, with counted false, after the window was
    // told to close.
    if (!rows.counted) {
        close();
        return rows;
    }
    m_runLocation = m_location->currentText();
    raise();
    m_location->setEnabled(true);
    m_fund->setEnabled(true);
    return rows;
}

// Takes the subscriber from the last successful run, not from the box, which may have been changed
// since.
QStringList frmOrderStat5::headingLines() const
{
    return {u"订户订购明细"_s,
            u"起始日期："_s + shortDate(runFrom()),
            u"截止日期："_s + shortDate(runTo()),
            reports::tableDateLine(),
            reports::tableWorkerLine(),
            u"订户："_s + m_runLocation,
            QString()};
}
