/*
 * Sets up the shared outline frame for the orders per main class and adds three conditions:
 * vendor, catalogue and document type. Choosing a vendor loads its catalogues, and a chosen
 * catalogue takes the place of the period: the date boxes are locked and the date check is passed
 * over. count gathers the conditions, hands them to countOrderClasses with the main classes read
 * at construction, and keeps the texts of a successful run for the print heading.
 */
#include "reports/orders/frmOrderStat2.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::orders;

namespace {

OutlineSpec classSpec()
{
    OutlineSpec s;
    s.caption = u"订购分类统计"_s;
    s.startLabel = u"订购起始日"_s;
    s.endLabel = u"订购截止日"_s;
    s.description = u"    订购统计统一以目录中记录的最早订购日期为该目录的订购日期进行统计。本项目按照中图法22大类进行统计,"
                    u"统计前会按照中图法大类进行数据整理,不符合中图法的类号将置为空值,也会根据已编目MARC中的中图法类号"
                    u"修改订购信息中的类号。"_s;
    s.headings = {QString(), u"类名"_s, u"类号"_s, u"订购(种)"_s, u"订购(套)"_s, u"复本率"_s, u"价格(元)"_s};
    s.widths = {{0, 480}, {1, 1200}, {2, 1500}, {4, 1500}, {5, 1200}, {6, 1200}};
    // Drops the blank heading of column 0, so the printed headings begin with column 1.
    s.printHeadings = s.headings.mid(1);
    s.countCol = 2;
    s.countFormat = u"######"_s;
    // Titles and sets are summed; the copy rate in column 5 is a ratio and cannot be added up.
    s.countSums = {3, 4};
    s.moneySums = {6};
    s.moneyFormat = u"0.00"_s;
    s.app = s.caption;
    s.title = s.caption;
    s.exitButton = true;
    s.blankGroupInDetail = true;
    s.leftAligned = {}; // columns 1 and 2 go left after each run
    return s;
}

} // namespace

frmOrderStat2::frmOrderStat2(QWidget *parent) : OrderOutlineFrame(classSpec(), parent)
{
    setObjectName(u"frmOrderStat2"_s);
    m_vendor = new QComboBox(this);
    // The empty item data means no restriction; loadCatalogues tests for it, and count passes it
    // on as the vendor.
    m_vendor->addItem(u"<不限定发行商>"_s, QString());
    for (int r = 2; r < g_arrWorkerPublTbl.recordCount() + 2; ++r)
        m_vendor->addItem(g_arrWorkerPublTbl.text(1, r), g_arrWorkerPublTbl.text(0, r));
    m_catalogue = new QComboBox(this);
    m_catalogue->setEnabled(false);
    m_docType = new QComboBox(this);
    m_docType->addItem(u"[全部]"_s, QString());
    for (int r = 2; r < g_arrDocTypeTbl.recordCount() + 2; ++r)
        m_docType->addItem(g_arrDocTypeTbl.text(1, r), g_arrDocTypeTbl.text(0, r));
    addCondition(u"书  商"_s, m_vendor);
    addCondition(u"订购目录"_s, m_catalogue);
    addCondition(u"文献类型"_s, m_docType);
    connect(m_vendor, &QComboBox::activated, this, &frmOrderStat2::loadCatalogues);
    // currentIndexChanged also follows changes from code, so the clear and refill in
    // loadCatalogues unlock the date boxes when a catalogue had been chosen before.
    connect(m_catalogue, &QComboBox::currentIndexChanged, this, [this] {
        for (int i = 0; i < 2; ++i)
            dtpTime(i).setEnabled(!catalogueChosen());
    });

    // the class-number rows of a main class show its text once
    vsfOrd().setMergeCells(platform::MergeMode::Free);
    vsfOrd().setMergeCol(1, true);

    // Read once for the life of the window and used by each count. After a failure, which is
    // shown, the window still opens.
    g_strSQL = u"select cls_no,cls_name from chilibclass where lvl=1 order by cls_no"_s;
    if (LIB_DB_Select(g_strSQL, m_arrMainClass) < 0)
        LIB_ShowError();
}

bool frmOrderStat2::catalogueChosen() const
{
    // Index 0 is the entry for no restriction and -1 an empty box, so neither counts as a choice.
    return m_catalogue->isEnabled() && m_catalogue->currentIndex() > 0;
}

void frmOrderStat2::loadCatalogues()
{
    platform::ui::WaitCursor busy;
    const QString vendor = m_vendor->currentData().toString();
    if (vendor.isEmpty()) {
        m_catalogue->clear();
        m_catalogue->setEnabled(false);
        return;
    }
    g_strSQL = u" SELECT DISTINCT asord_cata_no    FROM order_record   WHERE publ_code="_s + LIB_Quote(vendor)
        + u"  ORDER by asord_cata_no "_s;
    if (LIB_DB_Select(g_strSQL, g_arrResult) < 0) {
        LIB_ShowError();
        return;
    }
    // Done only after the query has succeeded; the first entry added next becomes the current one,
    // which means no restriction.
    m_catalogue->clear();
    m_catalogue->addItem(u"<不限定目录>"_s);
    for (int r = 2; r < g_arrResult.recordCount() + 2; ++r)
        m_catalogue->addItem(g_arrResult.text(0, r));
    m_catalogue->setEnabled(true);
    m_catalogue->setCurrentIndex(0);
}

bool frmOrderStat2::datesAccepted(const QDate &from, const QDate &to) const
{
    // a one-day period counts, as in the other order statistics
    return catalogueChosen() || from <= to;
}

OrderRows frmOrderStat2::count(const QString &from, const QString &to)
{
    ClassConditions c;
    c.vendor = m_vendor->currentData().toString();
    // An empty text stands for no catalogue, so the wording of the first entry never reaches the
    // conditions.
    c.catalogue = catalogueChosen() ? m_catalogue->currentText() : QString();
    c.from = from;
    c.to = to;
    c.docType = m_docType->currentData().toString();
    OrderRows rows = countOrderClasses(c, m_arrMainClass);
    // Kept only after a successful count, so the print heading names the conditions of the last
    // counted run even when the boxes have been changed since.
    if (rows.counted) {
        m_runByCatalogue = !c.catalogue.isEmpty();
        m_runVendor = m_vendor->currentText();
        m_runCatalogue = m_catalogue->isEnabled() ? u"征订目录："_s + m_catalogue->currentText() : u"征订目录不限"_s;
    }
    return rows;
}

void frmOrderStat2::afterOutline()
{
    platform::OutlineGrid &grid = vsfOrd();
    for (int c : {1, 2})
        grid.setCellAlignment({0, c, grid.rows() - 1, c}, platform::GridAlignment::LeftCenter);
    // Each new outline starts with the copy rate hidden; detailToggled shows the column while the
    // detail is expanded.
    grid.setColHidden(5, true);
}

void frmOrderStat2::detailToggled(bool expanded)
{
    vsfOrd().setColHidden(5, !expanded);
}

QStringList frmOrderStat2::headingLines() const
{
    // A run by catalogue prints both dates as unrestricted, although count was given the dates of
    // the boxes too.
    const QString from = m_runByCatalogue ? u"起始日期不限"_s : u"起始日期："_s + shortDate(runFrom());
    const QString to = m_runByCatalogue ? u"截止日期不限"_s : u"截止日期："_s + shortDate(runTo());
    return {u"订购分类统计"_s, from, to, reports::tableDateLine(), reports::tableWorkerLine(), u"书商："_s + m_runVendor + m_runCatalogue,
            lblSubtotal().text()};
}
