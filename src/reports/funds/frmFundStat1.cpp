/*
 * Counts the arrivals of a period for the chosen subscriber, fund and ledger class and shows them
 * in the grid of the base frame. count() keeps the result in m_arrivals, and gridRows() turns it
 * into rows for the grouping chosen at that moment. A change of grouping goes through
 * fillFundArrivalGrid() and reuses the stored result. gridRows() also notes which rows are
 * subtotals, and afterFill() looks these flags up by row position, so both must belong to the same
 * set of rows.
 */
#include "reports/funds/frmFundStat1.h"

#include "reports/funds/FundConditionBoxes.h"

#include "codes/basCF_TJinit.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::funds;

namespace {

const QStringList kHeadings = {QString(),      u"订户"_s, u"经费项目"_s, u"到书种数"_s,     u"到书册数"_s,
                               u"复本率"_s,     u"码洋"_s, u"实洋"_s,     u"经费结余金额"_s, u"说明"_s};

OutlineSpec arrivalSpec()
{
    OutlineSpec s;
    s.caption = u"订户经费到书统计"_s;
    s.widthTwips = 11350;
    s.heightTwips = 6500;
    s.startLabel = u"验收起始日期"_s;
    s.endLabel = u"验收截止日期"_s;
    s.description = u"统计指定验收日期范围内，订户及经费到书种数、册数、码洋、实洋等情况。验收日期为验收批次的创建日期。"
                    u"按复本统计的码洋、实洋。验收时可能未正确录入实洋数据，实洋仅作参考。"
                    u"经费结余金额取自订户经费设置中的当前结余金额。"_s;
    s.headings = kHeadings;
    s.printHeadings = kHeadings.mid(1);
    s.app = u"订购经费到书统计"_s;
    s.title = s.app;
    s.exitButton = true;
    s.outlined = false;
    s.leftAligned = {};
    return s;
}

} // namespace

frmFundStat1::frmFundStat1(QWidget *parent) : OrderOutlineFrame(arrivalSpec(), parent)
{
    setObjectName(u"frmFundStat1"_s);
    m_location = subscriberBox(this);
    m_fund = new QComboBox(this);
    m_classType = classTypeBox(this);
    m_group = new QComboBox(this);
    m_group->addItem(u"订户"_s, int(FundGrouping::Subscriber));
    m_group->addItem(u"经费项目"_s, int(FundGrouping::Fund));
    m_group->addItem(u"不分组"_s, int(FundGrouping::None));
    addCondition(u"订  户"_s, m_location);
    addCondition(u"经费项目"_s, m_fund);
    addCondition(u"总帐类目"_s, m_classType);
    addCondition(u"分组条件"_s, m_group);
    connect(m_location, &QComboBox::activated, this, &frmFundStat1::loadFunds);
    connect(m_group, &QComboBox::activated, this, &frmFundStat1::fillFundArrivalGrid);
    lblSubtotal().clear();
    vsfOrd().setColWidthMin(600);
    vsfOrd().setSelectionMode(platform::SelectionMode::ByRow);

    const std::optional<int> accounts = subscriberAccountCount();
    // The close is queued because the constructor is still running; it takes effect once the event
    // loop is back. m_accounts stays 0 on this path, so count() would return without counting.
    if (!accounts) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    m_accounts = *accounts;
    loadFunds();
}

void frmFundStat1::loadFunds()
{
    const std::optional<QStringList> funds = fundChoices(m_location->currentData().toString());
    if (!funds)
        return;
    m_fund->clear();
    m_fund->addItem(u"<不限定经费项目>"_s, QString());
    // The name is shown and the code travels as item data, which is what count() passes on.
    for (const QString &code : *funds)
        m_fund->addItem(strGetFundSrcName(code), code);
    m_fund->setCurrentIndex(0);
}

FundGrouping frmFundStat1::grouping() const
{
    return FundGrouping(m_group->currentData().toInt());
}

OrderRows frmFundStat1::count(const QString &from, const QString &to)
{
    if (m_accounts < 1)
        return {};
    // These two boxes are enabled again only after a successful count; a failed one closes the
    // window and leaves m_arrivals as it was.
    m_location->setEnabled(false);
    m_fund->setEnabled(false);
    FundArrivals arrivals = countFundArrivals(
        {from, to, m_location->currentData().toString(), m_fund->currentData().toString(),
         m_classType->currentData().toString()});
    if (!arrivals.counted) {
        close();
        return {};
    }
    m_arrivals = std::move(arrivals);
    // Kept as text so that the printed heading names the class of this run even if the box is
    // changed afterwards.
    m_runClassType = m_classType->currentText();
    raise();
    m_location->setEnabled(true);
    m_fund->setEnabled(true);
    return gridRows();
}

OrderRows frmFundStat1::gridRows()
{
    OrderRows rows;
    const std::vector<FundGridRow> grid = fundArrivalGrid(m_arrivals, grouping());
    m_subtotalRows.clear();
    for (const FundGridRow &row : grid) {
        rows.rows.push_back(row.cells);
        m_subtotalRows.push_back(row.subtotal);
    }
    // The totals come from m_arrivals and not from the grid rows, where subtotal rows would be
    // added a second time.
    rows.totalLine = fundTotalLine(m_arrivals.titles, m_arrivals.volumes, m_arrivals.listCents, m_arrivals.netCents);
    rows.secondLine = fundAverageLine(m_arrivals);
    rows.counted = true;
    return rows;
}

void frmFundStat1::fillFundArrivalGrid()
{
    if (m_arrivals.counted)
        fillGrid(gridRows());
}

void frmFundStat1::afterFill()
{
    platform::OutlineGrid &grid = vsfOrd();
    const bool byFund = grouping() == FundGrouping::Fund;
    // The grouping column comes first: by fund, columns 1 and 2 trade headings, and
    // printHeadings() makes the same swap.
    grid.setTextMatrix(0, 1, byFund ? kHeadings.at(2) : kHeadings.at(1));
    grid.setTextMatrix(0, 2, byFund ? kHeadings.at(1) : kHeadings.at(2));
    for (int r = 1; r < grid.rows(); ++r) {
        // Row 0 holds the headings, so grid row 1 uses flag 0; a grid with more data rows than
        // flags would make at() throw.
        grid.setCellFontBold({r, 0, r, grid.cols() - 1}, m_subtotalRows.at(size_t(r - 1)));
        grid.setCellAlignment({r, 3, r, 9}, platform::GridAlignment::RightCenter);
    }
    grid.setColHidden(9, !m_arrivals.anyGift);
    // the bold subtotals need more room than the plain text the widths were fitted to
    grid.autoSize(0, grid.cols() - 1);
}

QStringList frmFundStat1::printHeadings() const
{
    const bool byFund = grouping() == FundGrouping::Fund;
    // Nine headings cover grid columns 1 to 9; without gift items the last is dropped, matching
    // the column hidden in afterFill().
    QStringList headings = kHeadings.mid(1, m_arrivals.anyGift ? 9 : 8);
    if (byFund)
        headings.swapItemsAt(0, 1);
    return headings;
}

QStringList frmFundStat1::headingLines() const
{
    return {u"订购经费到书统计"_s,
            u"起始日期："_s + runFrom().toString(u"yyyy-MM-dd"_s) + u"  截至日期: "_s + runTo().toString(u"yyyy-MM-dd"_s),
            u"总账类目: "_s + m_runClassType,
            tableDateLine(),
            tableWorkerLine(),
            lblSubtotal().text(),
            lblSum2().text()};
}
