/*
 * Runs the list of compensations for lost copies on the shared list frame. countRun delivers the
 * rows and the total, putRow writes both into the grid, and finishRun ends the run with the
 * conditions it was counted for. A hidden last column carries the MARC record number of a row,
 * which the print description names as its key.
 */
#include "reports/fines/frmLostCom.h"

#include "platform/grid/SheetGrid.h"
#include "core/LibEditGrid.h"
#include "reports/fines/CompensationCounting.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::fines;
using platform::HAlign;
using platform::SheetRange;

namespace {

constexpr int kColumns = 19;
// The last column, so that printing can leave it out by stopping one column early.
constexpr int kMarcColumn = 19;

FineListLayout lostLayout()
{
    return {u"遗失赔偿统计"_s,
            u"赔偿类型"_s,
            {u"全部"_s, u"赔款"_s, u"赔书"_s, u"退赔"_s},
            u"赔偿类型："_s,
            u"列出所有符合条件的遗失赔偿图书的明细情况.统计时间以赔偿操作日期为标准."_s,
            {u"财产号"_s, u"操作日期"_s, u"有效证件号"_s, u"读者姓名"_s, u"书刊价格"_s, u"加工费1"_s, u"加工费2"_s,
             u"书刊赔偿费"_s, u"小计"_s, u"赔偿类型"_s, u"发票号"_s, u"馆藏地"_s, u"经手人"_s, u"索书号"_s,
             u"题名"_s, u"责任者"_s, u"出版社"_s, u"条码号"_s, QString()}};
}

void putRow(platform::SheetGrid &grid, int r, const CompensationRow &row)
{
    // The order must match the headings in lostLayout, because column c takes entry c - 1.
    const QString texts[] = {row.propNo,
                             row.date,
                             row.certId,
                             row.readerName,
                             moneyText(row.price),
                             moneyText(row.techFee),
                             moneyText(row.servFee),
                             moneyText(row.recoup),
                             moneyText(row.subtotal()),
                             row.typeWord,
                             row.billNo,
                             row.location,
                             row.workerName,
                             row.callNo,
                             row.title,
                             row.author,
                             row.publisher,
                             row.barCode,
                             row.marcRecNo};
    for (int c = 1; c <= kColumns; ++c)
        grid.setText(c, r, texts[c - 1]);
}

} // namespace

frmLostCom::frmLostCom(QWidget *parent) : FineListFrame(lostLayout(), parent)
{
    setObjectName(u"frmLostCom"_s);
    grid->setColHidden(kMarcColumn, true);
}

void frmLostCom::subRunStat()
{
    const auto counted = countRun([](const RunConditions &run) {
        // The chosen item becomes a CompensationType by its number, so the choices in the layout
        // must keep the enum's order.
        return listCompensation({run.period, run.location, CompensationType(run.item)});
    });
    if (!counted)
        return;
    const CompensationList &list = counted->list;
    const int rows = counted->rows;
    platform::SheetGrid &g = *grid;
    for (int r = 1; r < rows; ++r)
        putRow(g, r, list.rows[size_t(r - 1)]);
    // The totals are a CompensationRow as well, so their column 9 comes from the same subtotal()
    // as that of an ordinary row.
    putRow(g, rows, list.total);
    g.setHAlign(SheetRange::block(1, 1, 4, rows), HAlign::Left);
    // Columns 5 to 9 hold the amounts, from the price to the subtotal.
    g.setHAlign(SheetRange::block(5, 1, 9, rows), HAlign::Right);
    g.setHAlign(SheetRange::block(10, 1, kColumns, rows), HAlign::Left);
    LIB_SpreadAutoFitCols(g, 1);
    g.setRedraw(true);
    finishRun(counted->conditions);
}

GridPrint frmLostCom::listPrint() const
{
    GridPrint print;
    // Stops before the hidden column, so columns 1 to 18 are printed.
    for (int c = 1; c < kColumns; ++c)
        print.columns << c;
    print.keyColumn = kMarcColumn;
    return print;
}
