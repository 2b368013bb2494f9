/*
 * Counts the arrived books per class of the chosen template and shows copies per title, price and
 * share lent. The conditions are either a date range or one acceptance batch: choosePublisher
 * fills the batch list, and chooseBatch switches the date fields on or off to match. layOutClasses
 * prepares one row per template class plus two closing rows, and subRunStat relies on that same
 * row order when it writes the figures. The run also records its conditions as text for the
 * printout.
 */
#include "reports/acceptance/frmCheckStat2.h"

#include "codes/basCF_TJinit.h"
#include "core/LibQuery.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/DayText.h"
#include "reports/common/OrderOutlineFrame.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportTemplates.h"
#include "reports/orders/OrderQuery.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::acceptance;

namespace {

const QStringList kHeadings{u"类名"_s,     u"类号"_s,     u"到书(种)"_s,   u"到书(册)"_s,
                            u"复本率"_s,   u"价格(元)"_s, u"已外借(种)"_s, u"外借比例"_s};

} // namespace

frmCheckStat2::frmCheckStat2(QWidget *parent) : TemplateClassFrame(u"到书分类外借比例统计"_s, 6915, 10400, parent)
{
    setObjectName(u"frmCheckStat2"_s);
    auto *conditions = new QWidget(this);
    auto *grid = new QGridLayout(conditions);
    for (int i = 0; i < 2; ++i) {
        lblDate[i] = new QLabel(i == 0 ? u"起始日"_s : u"截止日"_s, conditions);
        DTPicker1[i] = new QDateEdit(QDate::currentDate(), conditions);
        DTPicker1[i]->setCalendarPopup(true);
        DTPicker1[i]->setDisplayFormat(u"yyyy-MM-dd"_s);
        grid->addWidget(lblDate[i], 0, 2 * i, Qt::AlignRight);
        grid->addWidget(DTPicker1[i], 0, 2 * i + 1);
    }
    // Puts the label in the given column and its list in the next one, so a pair takes two grid
    // columns: col 2 places the list in column 3.
    const auto addList = [&](const QString &label, int row, int col) {
        auto *list = new QComboBox(conditions);
        grid->addWidget(new QLabel(label, conditions), row, col, Qt::AlignRight);
        grid->addWidget(list, row, col + 1);
        return list;
    };
    cboPubl = addList(u"书  商"_s, 1, 0);
    cboCata = addList(u"批次号"_s, 1, 2);
    cboClassType = addList(u"总帐类目"_s, 2, 0);
    cboTemplate = addList(u"分类模板"_s, 2, 2);
    setConditions(conditions);
    setHelpText(u"选择验收日期区间或者验收批次号，按类统计已到书的种数、册数、总价,及外借比例。\n"
                u"复本率 ＝ 到书（册）/到书（种）。\n外借比例 ＝ 已外借（种）/到书（种）。"_s);

    // The sheet starts with no data rows. Row 0 is the heading row and columns count from 1, hence
    // the c - 1 when reading kHeadings.
    spdOrd = new platform::SheetGrid(this);
    spdOrd->setMaxCols(8);
    spdOrd->setMaxRows(0);
    for (int c = 1; c <= 8; ++c)
        spdOrd->setText(c, 0, kHeadings.at(c - 1));
    setResult(spdOrd);

    // The first entry has an empty code and stands for no restriction; the others carry the
    // supplier code as data, which the batch query and the run both use.
    cboPubl->addItem(u"<不限定书商>"_s, QString());
    for (int r = 2; r < g_arrWorkerPublTbl.recordCount() + 2; ++r)
        cboPubl->addItem(g_arrWorkerPublTbl.text(1, r), g_arrWorkerPublTbl.text(0, r));
    // Brings the batch list and the date fields into their starting state: no supplier, an empty
    // disabled batch list, dates enabled.
    choosePublisher(0);
    cboClassType->addItem(u"<不限定类目>"_s, QString());
    for (int r = 2; r < g_arrMaxNumberTbl.recordCount() + 2; ++r)
        cboClassType->addItem(g_arrMaxNumberTbl.text(1, r), g_arrMaxNumberTbl.text(0, r));
    loadTemplates();

    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // choosePublisher can set the index itself without being called again.
    connect(cboPubl, &QComboBox::activated, this, &frmCheckStat2::choosePublisher);
    connect(cboCata, &QComboBox::activated, this, &frmCheckStat2::chooseBatch);
}

// Index 0 is the entry for no particular batch and -1 is the index of an emptied list; in both
// cases the dates apply instead.
bool frmCheckStat2::batchChosen() const
{
    return cboCata->currentIndex() > 0;
}

// Also called directly by the constructor, so it sets the index itself rather than relying on the
// list. The batches offered are those of the supplier dated between the two pickers at the moment
// of the choice, both days included.
void frmCheckStat2::choosePublisher(int index)
{
    cboPubl->setCurrentIndex(index);
    platform::ui::WaitCursor busy;
    if (index <= 0) {
        // Without a supplier there is no batch to choose. Clearing makes the current index -1, so
        // the chooseBatch call that follows enables the dates again; it has to come after the
        // clearing.
        cboCata->clear();
        cboCata->setEnabled(false);
        chooseBatch();
        return;
    }
    QueryResult batches;
    if (!orders::selectRows(u"select chk_batch_no from check_acct where publ_code = "_s
                                + LIB_Quote(cboPubl->currentData()) + u" and chk_batch_date >= "_s
                                + LIB_Quote(dayText(*DTPicker1[0])) + u" and chk_batch_date <= "_s
                                + LIB_Quote(dayText(*DTPicker1[1])) + u" order by chk_batch_no"_s,
                            batches))
        return;
    cboCata->clear();
    cboCata->addItem(u"<不限定验收批次>"_s);
    for (int r = orders::kFirstRecord; r < batches.recordCount() + orders::kFirstRecord; ++r)
        cboCata->addItem(batches.text(0, r));
    cboCata->setEnabled(true);
    // Starts each new supplier on the entry for no particular batch, so a batch of the previous
    // supplier does not stay chosen.
    cboCata->setCurrentIndex(0);
    chooseBatch();
}

// A chosen batch takes the place of the date range, so the date fields are greyed out while one is
// selected.
void frmCheckStat2::chooseBatch()
{
    const bool dates = !batchChosen();
    for (int i = 0; i < 2; ++i) {
        lblDate[i]->setEnabled(dates);
        DTPicker1[i]->setEnabled(dates);
    }
}

// Rows 1 to n are the template classes, n + 1 the books without an assigned call number and n + 2
// the total: with 22 classes these are rows 23 and 24. subRunStat writes to the same positions, so
// both must change together.
void frmCheckStat2::layOutClasses()
{
    const int n = m_template.classCount();
    // Going through zero rows drops the contents of the previous template before the new rows are
    // made.
    spdOrd->setMaxRows(0);
    spdOrd->setMaxRows(n + 2);
    showTemplateClasses(*spdOrd, m_template);
    spdOrd->setText(1, n + 1, u"未分配索书号"_s);
    spdOrd->setText(1, n + 2, u"总计"_s);
    fitColumns(*spdOrd, {1, 2});
}

void frmCheckStat2::subRunStat()
{
    // Reversed dates stop the run without a message, but only when the dates count; with a batch
    // chosen their order does not matter.
    if (!batchChosen() && DTPicker1[0]->date() > DTPicker1[1]->date())
        return;
    const ArrivalConditions conditions{cboPubl->currentData().toString(), batchChosen() ? cboCata->currentText() : QString(),
                                       dayText(*DTPicker1[0]), dayText(*DTPicker1[1]),
                                       cboClassType->currentData().toString()};
    ArrivalCount count;
    {
        platform::ui::WaitCursor busy;
        // A failed count returns before the sheet or the headings are touched, so figures and
        // headings of the earlier run stay together.
        if (!countArrivals(conditions, m_template, count))
            return;
    }
    const int n = m_template.classCount();
    spdOrd->setRedraw(false);
    // Writes columns 3 to 8 of one row. With lent false the lent titles are left blank and the
    // share is worked out from 0, which is how the row without call numbers is shown.
    const auto fill = [this](int row, const ArrivalFigures &f, bool lent) {
        spdOrd->setValue(3, row, f.titles);
        spdOrd->setValue(4, row, f.copies);
        spdOrd->setText(5, row, arrivalRatio(f.copies, f.titles));
        spdOrd->setValue(6, row, f.price);
        spdOrd->setText(7, row, lent ? QString::number(f.lentTitles) : QString());
        spdOrd->setText(8, row, arrivalRatio(lent ? f.lentTitles : 0, f.titles));
    };
    // Sheet rows count from 1 and the counted classes from 0, so row 1 takes class 0. A missing
    // index yields default figures instead of an error.
    for (int k = 1; k <= n; ++k)
        fill(k, count.classes.value(k - 1), true);
    fill(n + 1, count.unassigned, false);
    fill(n + 2, count.total, true);
    // Columns 3, 4 and 6 were set as values and get number formats; 5, 7 and 8 were set as text
    // and are only aligned.
    spdOrd->setNumberFormat(platform::SheetRange::block(3, 1, 4, n + 2), 0, -1e12, 1e12);
    spdOrd->setNumberFormat(platform::SheetRange::block(6, 1, 6, n + 2), 2, -1e12, 1e12);
    spdOrd->setHAlign(platform::SheetRange::block(3, 1, 8, n + 2), platform::HAlign::Right);
    fitColumns(*spdOrd, {1, 2, 3, 4, 5, 6, 7, 8});
    spdOrd->setRedraw(true);

    const bool dates = !batchChosen();
    // Taken down at the run, not at printing, so the printout describes the rows shown even when
    // the fields are changed later. With a batch chosen the dates are given as unrestricted.
    m_runHeadings = {u"起始日期：  "_s + (dates ? shortDate(DTPicker1[0]->date()) : u"不限"_s),
                     u"截止日期：  "_s + (dates ? shortDate(DTPicker1[1]->date()) : u"不限"_s),
                     u"书商："_s + cboPubl->currentText() + u"   分类模板："_s + cboTemplate->currentText(),
                     u"批次号："_s + (cboCata->isEnabled() ? cboCata->currentText() : u"不限"_s) + u"  总账类目："_s
                         + cboClassType->currentText()};
    printButton()->setEnabled(true);
}

void frmCheckStat2::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6, 7, 8};
    // Copied by value because remove changes the string. The brackets go for printing only:
    // "到书(种)" becomes "到书种", while the sheet keeps its heading.
    for (QString title : kHeadings)
        print.titles << title.remove(u'(').remove(u')');
    print.centreCells = true;
    print.headings = printHeadings();
    printGrid(*spdOrd, print);
}
