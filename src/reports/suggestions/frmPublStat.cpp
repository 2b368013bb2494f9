/*
 * Counts holdings and loans per publisher under the conditions entered, shows them in a grid and
 * prints them or saves them to a file. QueryPublisherStat collects the inputs into one
 * PublisherConditions, has countPublishers work on it and passes the result to showRows, where the
 * grid's columns share it and make their texts on reading. The conditions of the last successful
 * count stay in m_run and m_runDocType, from which PrintPublisherStat writes its headings. The
 * batch list depends on the vendor and on the acceptance dates, and LoadVendorBatches refills it.
 */
#include "reports/suggestions/frmPublStat.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"
#include "platform/grid/SheetGridModel.h"
#include "platform/grid/VbFormat.h"
#include "platform/ui/WaitCursor.h"
#include "print/basExport.h"
#include "print/frmPrintExpSelect.h"
#include "reports/common/DayText.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/orders/OrderQuery.h"

#include "core/LibQuery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::suggestions;

namespace {

const QString kCaption = u"出版社馆藏借阅统计"_s;
const QString kAnyVendor = u"<不限定书商>"_s;
const QString kAnyBatch = u"<不限定验收批次>"_s;
constexpr int kColumns = 12;
constexpr int kPrintOrFileRows = 500;
constexpr double kPublisherWidth = 50;

// Selects the text form in shownText: Text is the publisher's name, Whole has no decimals, Money
// and Ratio have two, and Percent is a fraction times 100 with a percent sign.
enum class Shown { Text, Whole, Money, Percent, Ratio };

struct Column
{
    const char16_t *heading;
    Shown shown;
};

// Grid column n is entry n - 1 here, and the order must agree with the cases of valueOf: entry 5,
// a percentage, is column 6, which valueOf answers with holdingShare. Moving a column means
// changing both, and also the list of totals columns in showRows.
const Column kColumnsShown[kColumns] = {
    {u"出版社", Shown::Text},    {u"馆藏种数", Shown::Whole}, {u"馆藏册数", Shown::Whole},   {u"总码洋", Shown::Money},
    {u"总实洋", Shown::Money},   {u"馆藏比例", Shown::Percent}, {u"复本率", Shown::Ratio},   {u"借阅种数", Shown::Whole},
    {u"借阅率", Shown::Percent}, {u"借阅量", Shown::Whole},   {u"借阅量比例", Shown::Percent}, {u"借阅比率", Shown::Ratio},
};

// The value of a row in grid column col (2 to 12).
double valueOf(const PublisherRow &row, int col)
{
    switch (col) {
    case 2: return double(row.titles);
    case 3: return double(row.copies);
    case 4: return row.listValue;
    case 5: return row.netValue;
    case 6: return row.holdingShare;
    case 7: return row.copyRate;
    case 8: return double(row.lentTitles);
    case 9: return row.lendRate;
    case 10: return double(row.loans);
    case 11: return row.loanShare;
    // Column 12 has no case of its own and takes the value after the switch. Column 1 is text and
    // does not come here from shownText.
    default: break;
    }
    return row.loansPerCopy;
}

void shownText(const PublisherRow &row, int col, QString &text)
{
    switch (kColumnsShown[col - 1].shown) {
    case Shown::Text: text = row.publisher; return;
    case Shown::Whole: text = QString::number(qint64(valueOf(row, col))); return;
    case Shown::Money:
    case Shown::Ratio: text = platform::vbFormatNumber(valueOf(row, col), u"0.00"); return;
    // Shares and rates are held as fractions: 0.1234 is shown as 12.34%.
    case Shown::Percent: text = platform::vbFormatNumber(valueOf(row, col) * 100, u"0.00") + u'%'; return;
    }
}

// A column of the publisher rows, its texts made when the grid reads them.
class PublisherColumn final : public platform::SheetColumnSource
{
public:
    // Each column holds a share of the same result, so the rows live as long as a column still
    // reads them, also after showRows has returned.
    PublisherColumn(std::shared_ptr<const PublisherStat> stat, int col) : m_stat(std::move(stat)), m_col(col) {}
    // The totals are not counted here. They lie outside the source, and showRows writes them into
    // the grid as ordinary cells.
    int size() const override { return int(m_stat->rows.size()); }
    void text(int index, QString &text) const override { shownText(m_stat->rows[size_t(index)], m_col, text); }

private:
    std::shared_ptr<const PublisherStat> m_stat;
    int m_col;
};

} // namespace

frmPublStat::frmPublStat(QWidget *parent) : ReportFrame(kCaption, 11000, 14630, parent)
{
    setObjectName(u"frmPublStat"_s);
    auto *conditions = new QWidget(this);
    auto *form = new QGridLayout(conditions);
    // Builds a pair of date boxes and stores them from index first on: dateSpan(0) fills pickers 0
    // and 1 for the accession dates, dateSpan(2) fills 2 and 3 for the acceptance dates.
    // LoadVendorBatches and conditions read them by these numbers.
    const auto dateSpan = [&](int first) {
        auto *span = new QWidget(conditions);
        auto *row = new QHBoxLayout(span);
        row->setContentsMargins(0, 0, 0, 0);
        for (int i = first; i < first + 2; ++i) {
            m_pickers[size_t(i)] = new QDateEdit(QDate::currentDate(), span);
            m_pickers[size_t(i)]->setCalendarPopup(true);
            m_pickers[size_t(i)]->setDisplayFormat(u"yyyy-MM-dd"_s);
            row->addWidget(m_pickers[size_t(i)]);
            if (i == first)
                row->addWidget(new QLabel(u"到"_s, span));
        }
        return span;
    };
    m_inDate = new QCheckBox(u"限定入藏日期"_s, conditions);
    m_checkDate = new QCheckBox(u"限定验收日期"_s, conditions);
    auto *years = new QWidget(conditions);
    auto *yearRow = new QHBoxLayout(years);
    yearRow->setContentsMargins(0, 0, 0, 0);
    m_yearFrom = new QLineEdit(years);
    m_yearTo = new QLineEdit(years);
    for (QLineEdit *box : {m_yearFrom, m_yearTo})
        box->setMaxLength(20);
    yearRow->addWidget(m_yearFrom);
    yearRow->addWidget(new QLabel(u"-"_s, years));
    yearRow->addWidget(m_yearTo);
    m_docType = new QComboBox(conditions);
    m_vendor = new QComboBox(conditions);
    m_batch = new QComboBox(conditions);
    form->addWidget(m_inDate, 0, 0);
    form->addWidget(dateSpan(0), 0, 1);
    form->addWidget(new QLabel(u"出 版 年"_s, conditions), 0, 2);
    form->addWidget(years, 0, 3);
    form->addWidget(m_checkDate, 1, 0);
    form->addWidget(dateSpan(2), 1, 1);
    form->addWidget(new QLabel(u"文献类型"_s, conditions), 1, 2);
    form->addWidget(m_docType, 1, 3);
    form->addWidget(new QLabel(u"书     商"_s, conditions), 2, 0);
    form->addWidget(m_vendor, 2, 1);
    form->addWidget(new QLabel(u"批 次 号"_s, conditions), 2, 2);
    form->addWidget(m_batch, 2, 3);
    setConditions(conditions);
    setHelpText(u"馆藏比例=馆藏册数/合计馆藏册数\n复本率=馆藏册数/馆藏种数\n借阅率=借阅种数/馆藏种数\n"
                u"借阅量比例=借阅量/合计借阅量\n借阅比率=借阅量/馆藏册数\n"
                u"总实洋仅作参考，当验收未给出复本实洋和回溯时，复本没有实洋价格。"_s);
    goButton()->setText(u"统计(&S)"_s);
    printButton()->setText(u"打印(&P)"_s);
    exitButton()->setText(u"退出(&Q)"_s);

    m_grid = new platform::SheetGrid(this);
    m_grid->setMaxCols(kColumns);
    m_grid->setMaxRows(0);
    m_grid->setOperationMode(platform::SheetOperationMode::ReadOnly);
    for (int col = 1; col <= kColumns; ++col) {
        const QString heading = QString::fromUtf16(kColumnsShown[col - 1].heading);
        m_grid->setText(col, 0, heading);
        // wide enough for the heading, whose double-width characters take two units each
        m_grid->setColWidth(col, 2.0 * double(heading.size()) + 2);
    }
    for (int col = 2; col <= kColumns; ++col)
        m_grid->setHAlign(platform::SheetRange::column(col), platform::HAlign::Right);
    setResult(m_grid);
    printButton()->setEnabled(true);

    m_docType->addItem(u"[全部]"_s, QString());
    // Stays -1 when the table has no type of that name. The box then shows no choice, and its data
    // reads as an empty text, just as for the entry for all types.
    int chinese = -1;
    // The records of a code table start at row 2, so three records are rows 2, 3 and 4. Field 1 is
    // the name shown, field 0 the code kept as the entry's data.
    for (int r = 2; r < g_arrDocTypeTbl.recordCount() + 2; ++r) {
        m_docType->addItem(g_arrDocTypeTbl.text(1, r), g_arrDocTypeTbl.text(0, r));
        if (g_arrDocTypeTbl.text(1, r) == u"中文图书"_s)
            chinese = m_docType->count() - 1;
    }
    m_docType->setCurrentIndex(chinese);
    m_vendor->addItem(kAnyVendor, QString());
    for (int r = 2; r < g_arrWorkerPublTbl.recordCount() + 2; ++r)
        m_vendor->addItem(g_arrWorkerPublTbl.text(1, r), g_arrWorkerPublTbl.text(0, r));
    m_batch->setEnabled(false);

    // The two date limits exclude each other, though both may be off. The signal clicked is not
    // sent by setChecked, so switching the other box off here does not run that box's handler.
    connect(m_inDate, &QCheckBox::clicked, this, [this] {
        if (m_inDate->isChecked())
            m_checkDate->setChecked(false);
    });
    connect(m_checkDate, &QCheckBox::clicked, this, [this] {
        if (m_checkDate->isChecked())
            m_inDate->setChecked(false);
        LoadVendorBatches();
    });
    // Connected after the list is filled, because the first entry added already changes the
    // current index and would start LoadVendorBatches during construction.
    connect(m_vendor, &QComboBox::currentIndexChanged, this, &frmPublStat::LoadVendorBatches);
}

void frmPublStat::LoadVendorBatches()
{
    platform::ui::WaitCursor busy;
    // Index 0 is the entry for any vendor and -1 means no entry at all; neither has batches to
    // offer, so the box is emptied and locked without a query.
    if (m_vendor->currentIndex() <= 0) {
        m_batch->clear();
        m_batch->setEnabled(false);
        return;
    }
    QString sql = u"select chk_batch_no from check_acct where publ_code = "_s + LIB_Quote(m_vendor->currentData().toString());
    if (m_checkDate->isChecked())
        sql += u" and chk_batch_date >= "_s + LIB_Quote(dayText(*m_pickers[2])) + u" and chk_batch_date <= "_s
               + LIB_Quote(dayText(*m_pickers[3]));
    // The old list is cleared only once the new one has been read, so a failed select leaves the
    // box as it was.
    const std::optional<QStringList> batches = reports::orders::selectColumn(sql + u" order by chk_batch_no"_s);
    if (!batches)
        return;
    m_batch->clear();
    if (batches->isEmpty())
        return;
    // The entry for no limit goes in first and is selected below, so a new vendor starts without a
    // batch condition. conditions recognises it by its text.
    m_batch->addItem(kAnyBatch);
    m_batch->addItems(*batches);
    m_batch->setEnabled(true);
    m_batch->setCurrentIndex(0);
}

PublisherConditions frmPublStat::conditions() const
{
    PublisherConditions c;
    c.yearFrom = m_yearFrom->text();
    c.yearTo = m_yearTo->text();
    c.docType = m_docType->currentData().toString();
    // A range is set only while its box is ticked; otherwise it stays unset, whatever the date
    // boxes show.
    if (m_inDate->isChecked())
        c.inDate = DateRange{dayText(*m_pickers[0]), dayText(*m_pickers[1])};
    if (m_checkDate->isChecked())
        c.checkDate = DateRange{dayText(*m_pickers[2]), dayText(*m_pickers[3])};
    // An empty box and the entry for any batch both mean no limit, and c.batch is then left at its
    // default.
    const QString batch = m_batch->currentText();
    if (!batch.isEmpty() && batch != kAnyBatch)
        c.batch = batch;
    c.vendor = m_vendor->currentData().toString();
    return c;
}

void frmPublStat::QueryPublisherStat()
{
    // Emptied before anything can stop the run, so that after reversed ranges or a failed count no
    // rows of an earlier run remain under the new inputs. PrintPublisherStat then finds no rows
    // and does nothing.
    m_grid->setMaxRows(0);
    m_yearFrom->setText(m_yearFrom->text().trimmed());
    m_yearTo->setText(m_yearTo->text().trimmed());
    const PublisherConditions run = conditions();
    if (rangeReversed(run))
        return;
    std::shared_ptr<PublisherStat> stat;
    {
        platform::ui::WaitCursor busy;
        stat = std::make_shared<PublisherStat>(countPublishers(run));
    }
    if (!stat->counted)
        return;
    // Stored only after the count succeeded. The headings are printed from these copies, so later
    // changes in the input boxes do not reach a printout of the rows on show.
    m_run = run;
    m_runDocType = m_docType->currentText();
    showRows(std::move(stat));
}

void frmPublStat::showRows(std::shared_ptr<const PublisherStat> stat)
{
    platform::SheetGrid &grid = *m_grid;
    const int n = int(stat->rows.size());
    if (n == 0)
        return;
    grid.setRedraw(false);
    // One row more than there are publishers: with three of them, rows 1 to 3 come from the column
    // sources and row 4 holds the totals. The corner cell shows the 3.
    grid.setMaxRows(n + 1);
    grid.setText(0, 0, QString::number(n));
    for (int col = 1; col <= kColumns; ++col)
        grid.setColumnSource(col, std::make_shared<PublisherColumn>(stat, col));
    // the totals row: the shares and loans per copy stay empty
    QString text;
    for (int col : {1, 2, 3, 4, 5, 7, 8, 9, 10}) {
        shownText(stat->total, col, text);
        grid.setText(col, n + 1, text);
    }
    // every column as wide as its widest text, never narrower than its heading, the publishers
    // at most 50
    QList<int> columns;
    // Column 0 is fitted too, since its top cell carries the number of publishers.
    for (int col = 0; col <= kColumns; ++col)
        columns << col;
    fitColumns(grid, columns, kPublisherWidth);
    if (grid.colWidth(1) > kPublisherWidth)
        grid.setColWidth(1, kPublisherWidth);
    grid.setRedraw(true);
}

void frmPublStat::PrintPublisherStat()
{
    if (m_grid->maxRows() <= 0)
        return;
    // The totals row counts here: 499 publishers make 500 rows and print at once, 500 make 501 and
    // bring up the choice first.
    if (m_grid->maxRows() > kPrintOrFileRows) {
        frmPrintExpSelect choice(this);
        choice.exec();
        // Code 1 saves the grid to a file. Codes 1 and 2 both end here, while any other code goes
        // on to the printout below.
        if (g_nRetCode == 1)
            SaveResultToFile(*m_grid, m_save);
        if (g_nRetCode == 1 || g_nRetCode == 2)
            return;
    }
    GridPrint print;
    for (int col = 1; col <= kColumns; ++col)
        print.columns << col;
    print.app = kCaption;
    // the row key stays empty: the rows are publishers, not MARC records
    print.simplePrint = 1;
    print.centreCells = true;
    QString years = u"出版年:不限"_s;
    // Either end may be missing: from 2001 alone gives "出版年: 自 2001", and 2001 with 2005 gives
    // "出版年: 自 2001 至 2005".
    if (!m_run.yearFrom.isEmpty() || !m_run.yearTo.isEmpty()) {
        years = u"出版年: "_s;
        if (!m_run.yearFrom.isEmpty())
            years += u"自 "_s + m_run.yearFrom;
        if (!m_run.yearTo.isEmpty())
            years += u" 至 "_s + m_run.yearTo;
    }
    const std::optional<DateRange> range = appliedRange(m_run);
    // The acceptance label is used only when a range applies and no accession range was set.
    // Without a range the line reads "入藏日期：不限".
    const QString rangeLabel = m_run.inDate || !range ? u"入藏日期："_s : u"验收日期："_s;
    print.headings = {kCaption,
                      years,
                      u"文献类型: "_s + m_runDocType,
                      rangeLabel + (range ? range->from + u" 至 "_s + range->to : u"不限"_s),
                      tableDateLine(),
                      tableWorkerLine(),
                      QString()};
    printGrid(*m_grid, print);
}
