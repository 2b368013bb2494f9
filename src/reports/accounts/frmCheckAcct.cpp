/*
 * Builds the window for listing property accounts and runs its searches and prints. The
 * constructor lays out two stacked pages, the batch search with its grid and the property-number
 * range, fills the combos from the loaded code tables and wires the buttons. SearchCheckBatches
 * turns the conditions into grid rows, and the user's choice among them is read back through
 * rowChosen, whose meaning depends on m_bMultiSelect. PrintSelectedBatches makes an
 * AccountSelection from the range or from the chosen rows, lets build pick the list by the type
 * buttons, and shows the sheet if there is one.
 */
#include "reports/accounts/frmCheckAcct.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibEditGrid.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibMessage.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/accounts/AccountSelection.h"
#include "reports/accounts/BatchSearch.h"
#include "reports/accounts/IndividualRegister.h"
#include "reports/accounts/NonPropertyList.h"
#include "reports/accounts/SummaryRegister.h"
#include "reports/common/ReportRun.h"
#include "shell/WindowTwips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::SheetRange;
using namespace reports::accounts;

namespace {

// Must stay the first item of a combo, since chosenCode reads index 0 as no choice.
const QString kAny = u"[不限]"_s;
// The two captions also hold the state of the select-all button: selectAllClicked compares the
// button's text with this one to decide whether to choose or to clear.
const QString kSelectAll = u"全选"_s;
const QString kSelectNone = u"全不选"_s;
const QString kRangeHint = u"输入的财产号起、止长度请保持一致。"_s;

// Columns count from 1 and row 0 holds the headings. ColCount equals the last column, so a new
// column goes before it, with its heading at the same place in the constructor's list.
enum Column { ColChoose = 1, ColBatch, ColSerial, ColVendor, ColDate, ColInvoices, ColCount = ColInvoices };

// "[不限]" first, then the field of every row of the table, each with its code as item data.
void fillCombo(QComboBox &combo, const QueryResult &table, int codeField, int nameField)
{
    combo.clear();
    combo.addItem(kAny);
    // The records of a QueryResult start at row 2, so three records are rows 2 to 4. A negative
    // codeField leaves the items without a code.
    for (int r = 2; r < table.recordCount() + 2; ++r)
        combo.addItem(table.text(nameField, r), codeField < 0 ? QVariant() : QVariant(table.text(codeField, r)));
    combo.setCurrentIndex(0);
}

// Gives an empty string both for "[不限]" at index 0 and for a combo without a current item (-1).
QString chosenCode(const QComboBox &combo)
{
    return combo.currentIndex() > 0 ? combo.currentData().toString() : QString();
}

} // namespace

frmCheckAcct::frmCheckAcct(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(u"财产帐清单"_s);
    // The window deletes itself when closed, so it has to be created with new, and a pointer kept
    // elsewhere is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    const QSize size = shell::twipsSize(this, 11350, 6500);
    resize(size);
    setMinimumSize(size);
    auto *layout = new QVBoxLayout(this);

    auto *types = new QHBoxLayout;
    const QString typeNames[] = {u"总括登录帐清单"_s, u"个别登录帐清单"_s, u"不记财产清单"_s};
    // The index is the list type that typeClicked, build and PrintSelectedBatches go by: 0
    // summary, 1 individual, 2 non-property. The connection is to clicked, which setChecked does
    // not emit, so checking a button from code does not run typeClicked.
    for (int i = 0; i < 3; ++i) {
        m_optType[i] = new QRadioButton(typeNames[i], this);
        types->addWidget(m_optType[i]);
        connect(m_optType[i], &QRadioButton::clicked, this, &frmCheckAcct::typeClicked);
    }
    m_optType[0]->setChecked(true);
    m_chkBetween = new QCheckBox(u"按财产号区间打印"_s, this);
    m_chkKind = new QCheckBox(u"按种打印"_s, this);
    // Both boxes belong to the individual register; they start hidden because the summary type is
    // checked at the start, and typeClicked shows them.
    m_chkBetween->hide();
    m_chkKind->hide();
    types->addWidget(m_chkBetween);
    types->addWidget(m_chkKind);
    types->addStretch();
    layout->addLayout(types);

    // The search and the batch grid, or in their place the range conditions.
    m_pages = new QStackedWidget(this);
    auto *searchPage = new QWidget(m_pages);
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    auto *conditions = new QGridLayout;
    conditions->addWidget(new QLabel(u"验收日期"_s, searchPage), 0, 0);
    auto *dates = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_dates[i] = new QDateEdit(QDate::currentDate(), searchPage);
        m_dates[i]->setCalendarPopup(true);
        m_dates[i]->setDisplayFormat(u"yyyy-MM-dd"_s);
        dates->addWidget(m_dates[i]);
        if (i == 0)
            dates->addWidget(new QLabel(u"到"_s, searchPage));
    }
    conditions->addLayout(dates, 0, 1);
    conditions->addWidget(new QLabel(u"总帐类目"_s, searchPage), 0, 2);
    m_cboClassType = new QComboBox(searchPage);
    conditions->addWidget(m_cboClassType, 0, 3);
    conditions->addWidget(new QLabel(u"书    商"_s, searchPage), 0, 4);
    m_cboPubl = new QComboBox(searchPage);
    conditions->addWidget(m_cboPubl, 0, 5);
    conditions->addWidget(new QLabel(u"发    票"_s, searchPage), 1, 0);
    auto *invoices = new QHBoxLayout;
    auto *invoiceGroup = new QButtonGroup(this);
    const QString invoiceNames[] = {u"全部批次"_s, u"已开发票"_s, u"未开发票"_s};
    // SearchCheckBatches reads these by index: 1 is invoiced, 2 not invoiced, and otherwise any
    // state.
    for (int i = 0; i < 3; ++i) {
        m_optInvo[i] = new QRadioButton(invoiceNames[i], searchPage);
        invoiceGroup->addButton(m_optInvo[i]);
        invoices->addWidget(m_optInvo[i]);
    }
    m_optInvo[0]->setChecked(true);
    conditions->addLayout(invoices, 1, 1);
    conditions->addWidget(new QLabel(u"发票号码"_s, searchPage), 1, 2);
    m_txtInvoNo = new QLineEdit(searchPage);
    conditions->addWidget(m_txtInvoNo, 1, 3);
    conditions->addWidget(new QLabel(u"发票代码"_s, searchPage), 1, 4);
    m_txtInvoCode = new QLineEdit(searchPage);
    conditions->addWidget(m_txtInvoCode, 1, 5);
    m_cmdOK = new QPushButton(u"检索(&O)"_s, searchPage);
    m_cmdCancel = new QPushButton(u"取消(&C)"_s, searchPage);
    conditions->addWidget(m_cmdOK, 0, 6);
    conditions->addWidget(m_cmdCancel, 1, 6);
    searchLayout->addLayout(conditions);

    auto *fraPrint = new QGroupBox(u"选择打印的批次"_s, searchPage);
    auto *printLayout = new QVBoxLayout(fraPrint);
    m_grid = new platform::SheetGrid(fraPrint);
    m_grid->setMaxCols(ColCount);
    m_grid->setMaxRows(0);
    const QString headings[] = {u"选择"_s, u"验收批次"_s, u"验收批次流水"_s, u"书商"_s, u"验收日期"_s, u"发票信息"_s};
    for (int c = ColChoose; c <= ColCount; ++c)
        m_grid->setText(c, 0, headings[c - 1]);
    m_grid->setCheckBoxType(SheetRange::column(ColChoose));
    // Locking the columns after the tick column leaves the ticks as the one thing to edit in the
    // grid; the texts are read back for the print and must stay as the search gave them.
    for (int c = ColBatch; c <= ColCount; ++c)
        m_grid->setLocked(SheetRange::column(c), true);
    m_grid->setOperationMode(platform::SheetOperationMode::Normal);
    fitHeadings();
    printLayout->addWidget(m_grid);
    searchLayout->addWidget(fraPrint, 1);
    // Becomes page 0 of the stack and the range conditions below page 1; typeClicked and
    // betweenClicked switch by these numbers, so the order of the two addWidget calls matters.
    m_pages->addWidget(searchPage);

    m_fraPropno = new QGroupBox(u"选择打印条件"_s, m_pages);
    auto *rangeLayout = new QFormLayout(m_fraPropno);
    m_cboDocType = new QComboBox(m_fraPropno);
    rangeLayout->addRow(u"文献类型"_s, m_cboDocType);
    auto *lblDomain = new QGroupBox(u"个别财产号"_s, m_fraPropno);
    auto *bounds = new QFormLayout(lblDomain);
    m_txtFrom = new QLineEdit(lblDomain);
    m_txtTo = new QLineEdit(lblDomain);
    m_txtFrom->setToolTip(kRangeHint);
    m_txtTo->setToolTip(kRangeHint);
    bounds->addRow(u"从"_s, m_txtFrom);
    bounds->addRow(u"到"_s, m_txtTo);
    rangeLayout->addRow(lblDomain);
    m_pages->addWidget(m_fraPropno);
    layout->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdSelect = new QPushButton(u"切换多选模式"_s, this);
    m_cmdSelAll = new QPushButton(kSelectAll, this);
    m_cmdSave = new QPushButton(u"打印(&O)"_s, this);
    m_cmdReturn = new QPushButton(u"退出(&E)"_s, this);
    for (QPushButton *button : {m_cmdSelect, m_cmdSelAll, m_cmdSave, m_cmdReturn})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // Field 0 is the code and field 1 the name shown. The tables are read here once, so they must
    // be loaded before the window is created, and later changes to them do not reach its combos.
    fillCombo(*m_cboDocType, g_arrDocTypeTbl, 0, 1);
    fillCombo(*m_cboPubl, g_arrWorkerPublTbl, 0, 1);
    fillCombo(*m_cboClassType, g_arrMaxNumberTbl, 0, 1);
    // The summary register names the currencies; without them it shows their codes.
    g_nRetCode = qint16(InitMoneyType());
    // A failure is shown but does not stop the window from opening.
    if (g_nRetCode < 0)
        LIB_ShowError();

    connect(m_chkBetween, &QCheckBox::clicked, this, &frmCheckAcct::betweenClicked);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        // Growing the window belongs to the button alone; code that calls SearchCheckBatches
        // directly gets the rows without a change of size.
        SearchCheckBatches();
        platform::growToShowResult(*this);
    });
    // This button clears the ticks and leaves the window open; closing is the job of m_cmdReturn.
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmCheckAcct::untickAll);
    connect(m_cmdSelect, &QPushButton::clicked, this, &frmCheckAcct::switchSelectMode);
    connect(m_cmdSelAll, &QPushButton::clicked, this, &frmCheckAcct::selectAllClicked);
    connect(m_cmdSave, &QPushButton::clicked, this, &frmCheckAcct::PrintSelectedBatches);
    connect(m_cmdReturn, &QPushButton::clicked, this, &QWidget::close);
}

// Returns to the search page first, then lets betweenClicked bring back the range page if its box
// is still checked from an earlier visit to the individual register. The other types have no
// range, so they stay on the grid with the mode switch enabled.
void frmCheckAcct::typeClicked()
{
    m_pages->setCurrentIndex(0);
    const bool individual = m_optType[1]->isChecked();
    m_chkKind->setVisible(individual);
    m_chkBetween->setVisible(individual);
    if (individual)
        betweenClicked();
    else
        m_cmdSelect->setEnabled(true);
}

// The mode switch acts on the grid, so it is disabled while the range page hides the grid.
void frmCheckAcct::betweenClicked()
{
    const bool range = m_chkBetween->isChecked();
    m_pages->setCurrentIndex(range ? 1 : 0);
    m_cmdSelect->setEnabled(!range);
}

void frmCheckAcct::SearchCheckBatches()
{
    BatchSearchConditions conditions;
    conditions.from = m_dates[0]->date();
    conditions.to = m_dates[1]->date();
    conditions.classTypeCode = chosenCode(*m_cboClassType);
    conditions.publCode = chosenCode(*m_cboPubl);
    conditions.invoices = m_optInvo[1]->isChecked()   ? InvoiceState::Invoiced
                          : m_optInvo[2]->isChecked() ? InvoiceState::NotInvoiced
                                                      : InvoiceState::Any;
    conditions.invoiceNo = m_txtInvoNo->text();
    conditions.invoiceCode = m_txtInvoCode->text();
    std::optional<QList<FoundBatch>> found;
    {
        // The inner block ends the wait cursor before a message box can open.
        platform::ui::WaitCursor wait;
        found = searchCheckBatches(conditions);
    }
    // A failed search leaves the earlier rows in the grid, while an empty result below clears
    // them, so that no batch outside the new conditions can be printed.
    if (!found)
        return;
    if (found->isEmpty()) {
        m_grid->setMaxRows(0);
        LIB_MsgBox(u"I无选中验收批次，请重新选择！"_s);
        return;
    }
    m_grid->setRedraw(false);
    // Going through zero rows drops the earlier result before the new one is sized, so old ticks
    // do not pass to new batches.
    m_grid->setMaxRows(0);
    m_grid->setMaxRows(int(found->size()));
    // Grid row r shows found item r - 1, because row 0 is the heading row.
    for (int r = 1; r <= found->size(); ++r) {
        const FoundBatch &batch = found->at(r - 1);
        m_grid->setText(ColBatch, r, batch.batchNo);
        m_grid->setText(ColSerial, r, batch.serial);
        m_grid->setText(ColVendor, r, strGetPublName(batch.publCode));
        m_grid->setText(ColDate, r, batch.date);
        m_grid->setText(ColInvoices, r, batch.invoices);
    }
    LIB_SpreadAutoFitCols(*m_grid, 1, 0);
    // Has to follow the automatic fit, which sizes the columns by their contents; fitHeadings then
    // widens those that would cut their heading and narrows none.
    fitHeadings();
    m_grid->setRedraw(true);
}

void frmCheckAcct::fitHeadings()
{
    // The headings stay whole however narrow the column's texts are.
    const QFontMetrics metrics(m_grid->font());
    for (int c = ColChoose; c <= ColCount; ++c) {
        // A twip is 1/1440 inch: a heading 60 pixels wide at 96 dpi gives 60 * 1440 / 96 = 900
        // twips. The inner max keeps a resolution of 0 from dividing by zero, and the added 1
        // leaves a little room beside the text.
        const int twips = metrics.horizontalAdvance(m_grid->getText(c, 0)) * 1440 / std::max(1, m_grid->logicalDpiX());
        m_grid->setColWidth(c, std::max(m_grid->colWidth(c), m_grid->twipsToColWidth(twips) + 1));
    }
}

// In multi-select mode the grid's own row selection counts and ticks are ignored; otherwise a row
// is chosen when its tick cell holds "1", so an empty cell and "0" both mean not chosen.
bool frmCheckAcct::rowChosen(int row) const
{
    return m_bMultiSelect ? m_grid->isRowSelected(row) : m_grid->getText(ColChoose, row) == u"1"_s;
}

// Acts on ticks or on row selection according to the mode, the same two states rowChosen reads,
// and then flips the caption so that the next click does the opposite.
void frmCheckAcct::selectAllClicked()
{
    const bool all = m_cmdSelAll->text() == kSelectAll;
    for (int r = 1; r <= m_grid->maxRows(); ++r) {
        if (m_bMultiSelect)
            m_grid->setRowSelected(r, all);
        else
            m_grid->setText(ColChoose, r, all ? u"1"_s : u"0"_s);
    }
    m_cmdSelAll->setText(all ? kSelectNone : kSelectAll);
}

void frmCheckAcct::untickAll()
{
    for (int r = 1; r <= m_grid->maxRows(); ++r)
        m_grid->setText(ColChoose, r, u"0"_s);
}

// Ticks are cleared before the change so that none left from earlier counts when the grid comes
// back to tick mode.
void frmCheckAcct::switchSelectMode()
{
    untickAll();
    m_bMultiSelect = !m_bMultiSelect;
    m_grid->setOperationMode(m_bMultiSelect ? platform::SheetOperationMode::ExtendedSelect
                                            : platform::SheetOperationMode::Normal);
}

// Reads the type buttons at the time of the call. The individual register is what remains when
// neither 0 nor 2 is checked, and this is also the branch a range print takes; m_chkKind then
// decides between one list by title and one by copy.
std::optional<AccountSheet> frmCheckAcct::build(const AccountSelection &selection) const
{
    if (m_optType[0]->isChecked())
        return PrintSummaryRegister(selection);
    if (m_optType[2]->isChecked())
        return PrintNonPropertyList(selection);
    return m_chkKind->isChecked() ? PrintIndiRegisterByTitle(selection) : PrintIndiRegisterByCopy(selection);
}

void frmCheckAcct::PrintSelectedBatches()
{
    // Cleared first, so chosenBatches() is empty after a range print or when no row is chosen.
    m_strChosenBatches.clear();
    // The type is tested as well as the box, because a hidden m_chkBetween keeps its check when
    // the user moves to another list type.
    if (m_optType[1]->isChecked() && m_chkBetween->isChecked()) {
        const QString from = m_txtFrom->text().trimmed();
        const QString to = m_txtTo->text().trimmed();
        // "0099" to "0120" passes with 4 characters each, "99" to "120" is refused with 2 and 3.
        // Two empty fields have equal length and pass.
        if (from.size() != to.size()) {
            LIB_MsgBox(u"E财产号的起、止长度必须保持一致！"_s);
            m_txtFrom->setFocus();
            return;
        }
        // Index 0 is "[不限]" and -1 an empty combo; both mean any document type, and the code is
        // then left empty.
        const bool anyType = m_cboDocType->currentIndex() <= 0;
        const auto selection = AccountSelection::propertyRange(
            from, to, anyType, anyType ? QString() : strGetDocTypeCode(m_cboDocType->currentText()));
        std::optional<AccountSheet> sheet;
        {
            platform::ui::WaitCursor wait;
            sheet = build(selection);
        }
        if (sheet)
            showSheet(*sheet);
        // A range needs no stored batch numbers, so this path ends before a transaction is opened.
        return;
    }

    // entries is the text for people, vendor and batch number joined by "、"; numbers holds the
    // bare batch numbers for storing. Both are filled in grid order.
    QStringList entries, numbers;
    for (int r = 1; r <= m_grid->maxRows(); ++r) {
        if (!rowChosen(r))
            continue;
        entries << m_grid->getText(ColVendor, r) + u' ' + m_grid->getText(ColBatch, r);
        numbers << m_grid->getText(ColBatch, r);
    }
    // With no row chosen the print ends here quietly, before the transaction starts.
    if (numbers.isEmpty())
        return;
    m_strChosenBatches = entries.join(u'、').trimmed();
    // The stored numbers live as long as this transaction: a failed store is undone at once.
    reports::RunTransaction transaction;
    if (storeChosenBatches(numbers) < 0)
        return;
    std::optional<AccountSheet> sheet;
    {
        platform::ui::WaitCursor wait;
        // Must come after storeChosenBatches, since the selection itself carries just the
        // descriptive text and the stored numbers are what names the batches.
        sheet = build(AccountSelection::chosenBatches(m_strChosenBatches));
    }
    if (sheet)
        showSheet(*sheet);
    // Reached whether or not build gave a sheet; a failed store is the one way out of the
    // transaction without this call.
    transaction.commit();
}
