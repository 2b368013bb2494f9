/*
 * Lists the arrivals of a period order by order and lets the user narrow them to several funds in
 * a panel laid over the grid. Ticking m_chkFund opens the panel and loads the funds of the current
 * subscriber unless they are already loaded; confirming keeps the tick and cancelling removes it.
 * The run and print buttons are disabled while the panel is open, and leavePanel() enables them
 * again. A change of subscriber, ledger class or date drops the restriction. count() passes on the
 * codes that chosenFunds() collects from the selected entries.
 */
#include "reports/funds/frmFundStat2.h"

#include "reports/funds/FundArrivalCounting.h"
#include "reports/funds/FundConditionBoxes.h"
#include "reports/funds/FundDetailCounting.h"

#include "codes/basCF_TJinit.h"
#include "core/LibMessage.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/common/ReportPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::funds;

namespace {

OutlineSpec detailSpec()
{
    OutlineSpec s;
    s.caption = u"订户经费到书明细"_s;
    s.widthTwips = 10400;
    s.heightTwips = 6500;
    s.startLabel = u"起始日"_s;
    s.endLabel = u"截止日"_s;
    s.description = u"指定时间内，某个经费或所有订户某个或不限定经费到书明细单。可以选择某个总帐类目或不限定总帐类目。"_s;
    s.headings = {QString(),   u"订户"_s,   u"经费来源"_s, u"征订号"_s, u"题名"_s, u"责任者"_s, u"ISBN"_s,
                  u"出版社"_s, u"册数"_s,   u"均价"_s,     u"码洋"_s,   u"实洋"_s, u"书商"_s,   u"MARC号"_s};
    s.widths = {{0, 200}, {1, 1400}, {2, 1800}, {3, 1200}};
    // The twelve printed headings cover grid columns 1 to 12; the MARC number in column 13 is not
    // among them and is named as the key column instead.
    s.printHeadings = s.headings.mid(1, 12);
    s.printKeyCol = 13;
    s.simplePrint = 0;
    s.app = s.caption;
    s.title = s.caption;
    s.exitButton = true;
    s.outlined = false;
    s.leftAligned = {};
    return s;
}

} // namespace

frmFundStat2::frmFundStat2(QWidget *parent) : OrderOutlineFrame(detailSpec(), parent)
{
    setObjectName(u"frmFundStat2"_s);
    m_location = subscriberBox(this);
    m_chkFund = new QCheckBox(u"限定经费项目"_s, this);
    m_classType = classTypeBox(this);
    addCondition(u"订  户"_s, m_location);
    addCondition(QString(), m_chkFund);
    addCondition(u"总帐类目"_s, m_classType);
    lblSubtotal().clear();

    m_panel = new QFrame(this);
    m_panel->setObjectName(u"picBatch"_s);
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setAutoFillBackground(true);
    auto *panel = new QGridLayout(m_panel);
    m_funds = new QListWidget(m_panel);
    m_funds->setSelectionMode(QAbstractItemView::ExtendedSelection);
    panel->addWidget(m_funds, 0, 0, 4, 1);
    const QList<std::pair<QString, QString>> buttons = {
        {u"cmdAll"_s, u"全选"_s}, {u"cmdNone"_s, u"全不选"_s}, {u"cmdOk"_s, u"确定"_s}, {u"cmdCancel"_s, u"取消"_s}};
    // The object names are the keys panelButton() searches for, so they must be set before the
    // connections below are made.
    for (int i = 0; i < buttons.size(); ++i) {
        auto *b = new QPushButton(buttons.at(i).second, m_panel);
        b->setObjectName(buttons.at(i).first);
        b->setAutoDefault(false);
        panel->addWidget(b, i, 1);
    }
    m_panel->hide();

    connect(m_chkFund, &QCheckBox::toggled, this, &frmFundStat2::fundRestrictionToggled);
    connect(m_location, &QComboBox::activated, this, &frmFundStat2::dropFundRestriction);
    connect(m_classType, &QComboBox::activated, this, &frmFundStat2::dropFundRestriction);
    for (int i = 0; i < 2; ++i)
        connect(&dtpTime(i), &QDateEdit::userDateChanged, this, &frmFundStat2::dropFundRestriction);
    connect(&panelButton(u"cmdAll"_s), &QPushButton::clicked, this, [this] {
        // With 999 funds listed the message appears and the selection stays as it is; 998 are
        // still all selected.
        if (m_funds->count() > kMaxChosenFunds)
            LIB_MsgBox(u"I超过最大选择!"_s);
        else
            m_funds->selectAll();
    });
    connect(&panelButton(u"cmdNone"_s), &QPushButton::clicked, m_funds, &QListWidget::clearSelection);
    connect(&panelButton(u"cmdOk"_s), &QPushButton::clicked, this, [this] {
        // An empty choice keeps the panel open, because an empty fund list in the conditions means
        // every fund.
        if (m_funds->selectedItems().isEmpty())
            LIB_MsgBox(u"E尚未选择经费项目!"_s);
        else
            leavePanel(true);
    });
    connect(&panelButton(u"cmdCancel"_s), &QPushButton::clicked, this, [this] { leavePanel(false); });
}

QPushButton &frmFundStat2::panelButton(const QString &name) const
{
    // The name must be one of the four set in the constructor, since the pointer found is
    // dereferenced at once.
    return *m_panel->findChild<QPushButton *>(name);
}

void frmFundStat2::fundRestrictionToggled(bool ticked)
{
    if (ticked) {
        if (!m_bFundListLoaded)
            loadFundList();
        placePanel();
        m_panel->show();
        m_panel->raise();
        button(u"go"_s).setEnabled(false);
        button(u"print"_s).setEnabled(false);
    } else {
        leavePanel(false);
    }
}

void frmFundStat2::dropFundRestriction()
{
    // Unticking a ticked box emits toggled, which closes the panel through leavePanel(); an
    // unticked box emits nothing. Clearing the flag makes the next tick load the list again.
    m_chkFund->setChecked(false);
    m_bFundListLoaded = false;
}

void frmFundStat2::loadFundList()
{
    const std::optional<QStringList> funds = fundChoices(m_location->currentData().toString());
    if (!funds)
        return;
    m_arrFundList = *funds;
    m_funds->clear();
    // Entry i of the list widget must stay at index i of m_arrFundList, since chosenFunds() finds
    // the code by row.
    for (const QString &code : m_arrFundList)
        m_funds->addItem(strGetFundSrcName(code));
    m_bFundListLoaded = true;
}

void frmFundStat2::leavePanel(bool keepRestriction)
{
    m_panel->hide();
    if (!keepRestriction) {
        // Without the blocker, unticking would emit toggled and run leavePanel() a second time
        // from within itself.
        const QSignalBlocker quiet(m_chkFund);
        m_chkFund->setChecked(false);
    }
    button(u"go"_s).setEnabled(true);
    button(u"print"_s).setEnabled(true);
}

void frmFundStat2::placePanel()
{
    const QRect grid = vsfOrd().geometry();
    // At most 360 by 240 pixels, less when the grid itself is smaller.
    m_panel->setGeometry(grid.left(), grid.top(), std::min(grid.width(), 360), std::min(grid.height(), 240));
}

void frmFundStat2::resizeEvent(QResizeEvent *event)
{
    OrderOutlineFrame::resizeEvent(event);
    placePanel();
}

QStringList frmFundStat2::chosenFunds() const
{
    QStringList codes;
    // Entries may still be selected in the hidden panel, but without the tick they do not count.
    if (!m_chkFund->isChecked())
        return codes;
    for (int i = 0; i < m_funds->count(); ++i) {
        if (m_funds->item(i)->isSelected())
            codes << m_arrFundList.value(i);
    }
    return codes;
}

OrderRows frmFundStat2::count(const QString &from, const QString &to)
{
    m_location->setEnabled(false);
    m_chkFund->setEnabled(false);
    FundDetail detail = countFundArrivalDetail(
        {from, to, m_location->currentData().toString(), chosenFunds(), m_classType->currentData().toString()});
    if (!detail.rows.counted) {
        close();
        return {};
    }
    m_arrivals = detail.arrivals;
    m_runClassType = m_classType->currentText();
    raise();
    m_location->setEnabled(true);
    m_chkFund->setEnabled(true);
    return detail.rows;
}

void frmFundStat2::afterFill()
{
    platform::OutlineGrid &grid = vsfOrd();
    // The corner cell shows the number of arrival rows, which leaves out the gift rows.
    grid.setTextMatrix(0, 0, QString::number(m_arrivals));
    // Without data rows the range would run from row 1 to row 0, hence the check; columns 8 to 11
    // are volumes, average price, list and net sums.
    if (grid.rows() > 1)
        grid.setCellAlignment({1, 8, grid.rows() - 1, 11}, platform::GridAlignment::RightCenter);
}

QStringList frmFundStat2::headingLines() const
{
    return {u"订户经费到书明细"_s,
            u"起始日期："_s + runFrom().toString(u"yyyy-MM-dd"_s),
            u"截至日期: "_s + runTo().toString(u"yyyy-MM-dd"_s),
            tableDateLine(),
            tableWorkerLine(),
            u"总账类目: "_s + m_runClassType,
            lblSubtotal().text()};
}
