/*
 * Runs the overdue-fine list on top of the shared list frame, which gets its texts and choices
 * from fineLayout. A run asks countRun for the fines under the chosen conditions, writes one grid
 * row per fine with a totals row below, fits the widths and passes the conditions to finishRun.
 * The running flag covers the filling, because events are processed in the middle of it.
 */
#include "reports/fines/frmExceedFine.h"

#include "platform/grid/SheetGrid.h"
#include "core/LibEditGrid.h"
#include "reports/fines/FineListCounting.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::fines;
using platform::HAlign;
using platform::SheetRange;

namespace {

// The headings, the widths and the texts of a row have this many entries in one order. A new
// column also moves the fixed column numbers used while filling.
constexpr int kColumns = 18;

FineListLayout fineLayout()
{
    return {u"超期违约金统计"_s,
            u"交款状态"_s,
            {u"全部"_s, u"未交"_s, u"已交"_s},
            u"罚款状态："_s,
            u"列出所有符合条件的超期违约金的明细情况.统计时间以读者的还书时间为标准."_s,
            {u"证件号"_s, u"姓名"_s, u"类型"_s, u"单位"_s, u"年级"_s, u"系别"_s, u"财产号"_s, u"条码号"_s, u"题名"_s,
             u"责任者"_s, u"借书日期"_s, u"应还日期"_s, u"还书日期"_s, u"应交款额"_s, u"实交款额"_s, u"馆藏地"_s,
             u"经手人"_s, u"处理状态"_s}};
}

} // namespace

frmExceedFine::frmExceedFine(QWidget *parent) : FineListFrame(fineLayout(), parent)
{
    setObjectName(u"frmExceedFine"_s);
    const double widths[kColumns] = {15, 20, 20, 30, 20, 20, 15, 15, 30, 30, 15, 15, 15, 12, 12, 18, 14, 14};
    for (int c = 1; c <= kColumns; ++c)
        grid->setColWidth(c, widths[c - 1]);
}

void frmExceedFine::subRunStat()
{
    if (m_running)
        return;
    // The chosen item is cast to FineState, so the order of the choices in fineLayout must follow
    // that enum's values.
    const auto counted = countRun(
        [](const RunConditions &run) { return listFines({run.period, run.location, FineState(run.item)}); });
    if (!counted)
        return;
    // The row count includes the totals row: with 4 rows, rows 1 to 3 take list.rows[0] to
    // list.rows[2] and row 4 the totals.
    const FineList &list = counted->list;
    const int rows = counted->rows;
    platform::SheetGrid &g = *grid;
    // The window answers while the grid is prepared; a second "统计" meanwhile does nothing.
    m_running = true;
    goButton()->setEnabled(false);
    QCoreApplication::processEvents();
    for (int r = 1; r < rows; ++r) {
        const FineRow &f = list.rows[size_t(r - 1)];
        const QString texts[kColumns] = {f.certId,     f.readerName, f.readerType,     f.unit,         f.grade,
                                         f.department, f.propNo,     f.barCode,        f.title,        f.author,
                                         f.lendDate,   f.dueDate,    f.returnDate,     moneyText(f.due), moneyText(f.paid),
                                         f.location,   f.workerName, f.state};
        for (int c = 1; c <= kColumns; ++c)
            g.setText(c, r, texts[c - 1]);
    }
    g.setText(1, rows, u"合计"_s);
    g.setText(14, rows, moneyText(list.due));
    g.setText(15, rows, moneyText(list.paid));
    g.setHAlign(SheetRange::block(1, 1, kColumns, rows), HAlign::Left);
    // Title and author keep their width; the other columns fit their texts.
    LIB_SpreadAutoFitCols(g, 1, 8);
    LIB_SpreadAutoFitCols(g, 11, kColumns);
    g.setRedraw(true);
    m_running = false;
    goButton()->setEnabled(true);
    finishRun(counted->conditions);
}

GridPrint frmExceedFine::listPrint() const
{
    GridPrint print;
    for (int c = 1; c <= kColumns; ++c)
        print.columns << c;
    return print;
}
