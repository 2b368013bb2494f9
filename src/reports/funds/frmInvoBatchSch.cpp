/*
 * Searches the invoices of acceptance batches by invoice date and one search value, and shows and
 * prints the rows found. The kind of search in m_chose decides both which values m_text offers and
 * how QueryBatchInvoices() reads the text entered there. A successful query replaces the rows and
 * records its conditions in m_runPeriod and m_runSearch. PrintBatchInvoices() prints the grid
 * under these recorded conditions, so the printed headings fit the rows even when the boxes have
 * changed since.
 */
#include "reports/funds/frmInvoBatchSch.h"

#include "reports/funds/FundMoney.h"

#include "platform/grid/OutlineGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::funds;

namespace {

const QString kTotalCaption = u"发票总金额："_s;
const QStringList kHeadings = {u"发票号"_s, u"验收批次号"_s, u"金额"_s, u"发票日期"_s, u"工作人员"_s, u"操作时间"_s};

} // namespace

frmInvoBatchSch::frmInvoBatchSch(QWidget *parent) : ReportFrame(u"验收批次发票查询"_s, 7110, 10110, parent)
{
    setObjectName(u"frmInvoBatchSch"_s);
    auto *conditions = new QWidget(this);
    auto *form = new QFormLayout(conditions);
    PeriodPanelOptions options;
    options.runAfterCancel = true;
    m_period = new PeriodPanel(options, conditions);
    form->addRow(u"发票日期"_s, m_period);
    auto *searchRow = new QHBoxLayout;
    m_chose = new QComboBox(conditions);
    m_chose->addItem(u"发票号"_s, int(InvoiceSearch::Invoice));
    m_chose->addItem(u"验收批次号"_s, int(InvoiceSearch::Batch));
    m_chose->addItem(u"工作人员"_s, int(InvoiceSearch::Worker));
    m_text = new QComboBox(conditions);
    m_text->setEditable(true);
    m_text->setMinimumWidth(160);
    searchRow->addWidget(m_chose);
    searchRow->addWidget(m_text, 1);
    form->addRow(u"查询方式"_s, searchRow);
    setConditions(conditions);
    setHelpText(u"指定发票日期，选择查询方式，输入查询条件或选择，检索某段时间验收批次和发票的对应关系。"_s);

    auto *result = new QWidget(this);
    auto *resultLayout = new QVBoxLayout(result);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new platform::OutlineGrid(result);
    m_grid->setCols(7);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(1);
    // Column 0 has no heading, so column c takes heading c - 1; the data cells are shifted by one
    // in the same way.
    for (int c = 1; c <= 6; ++c)
        m_grid->setTextMatrix(0, c, kHeadings.at(c - 1));
    for (const auto &[col, twips] : {std::pair{0, 480}, {1, 1500}, {2, 1200}, {4, 1500}, {5, 1200}, {6, 1500}})
        m_grid->setColWidth(col, twips);
    m_grid->setCellAlignment({0, 0, 0, 6}, platform::GridAlignment::CenterCenter);
    m_grid->setMergeCells(platform::MergeMode::Free);
    m_grid->setMergeCol(1, true);
    resultLayout->addWidget(m_grid, 1);
    m_total = new QLabel(kTotalCaption, result);
    resultLayout->addWidget(m_total);
    setResult(result);
    printButton()->setEnabled(true);

    // The activated signal comes only from a choice by the user, so the first list has to be
    // loaded by hand.
    connect(m_chose, &QComboBox::activated, this, &frmInvoBatchSch::loadSearchValues);
    loadSearchValues();
}

InvoiceSearch frmInvoBatchSch::search() const
{
    // The kind is read from the item data, so the entries can be reordered or renamed without
    // touching the search.
    return InvoiceSearch(m_chose->currentData().toInt());
}

void frmInvoBatchSch::loadSearchValues()
{
    const std::optional<Period> period = m_period->period();
    if (!period)
        return;
    const std::optional<QStringList> values = invoiceSearchValues(search(), *period);
    if (!values)
        return;
    m_text->clear();
    m_text->addItems(*values);
    // Filling an empty combo box selects its first entry, which would then be taken as the search
    // value; the text must start out blank.
    m_text->setCurrentIndex(-1);
    m_text->clearEditText();
}

void frmInvoBatchSch::QueryBatchInvoices()
{
    const std::optional<Period> period = m_period->period();
    if (!period)
        return;
    const QString value = m_text->currentText().trimmed();
    BatchInvoices invoices;
    {
        // The block ends the wait cursor as soon as the count returns, before the grid is filled.
        platform::ui::WaitCursor busy;
        invoices = countBatchInvoices(search(), *period, value);
    }
    // After a failed count the rows, the total and the recorded conditions of the last search all
    // stay together.
    if (!invoices.counted)
        return;

    platform::OutlineGrid &grid = *m_grid;
    grid.setRedraw(platform::RedrawMode::Off);
    // Shrinking to the heading row first discards the old data rows, so the new ones do not take
    // over their contents.
    grid.setRows(1);
    grid.setRows(1 + int(invoices.rows.size()));
    for (int r = 0; r < int(invoices.rows.size()); ++r) {
        // Each row must bring at least six cells, because at() does not tolerate a missing index.
        const QStringList &cells = invoices.rows[size_t(r)];
        for (int c = 0; c < 6; ++c)
            grid.setTextMatrix(r + 1, c + 1, cells.at(c));
    }
    if (grid.rows() > 1)
        grid.setCellAlignment({1, 0, grid.rows() - 1, 6}, platform::GridAlignment::LeftCenter);
    grid.autoSize(0, 6);
    grid.setRedraw(platform::RedrawMode::Buffered);
    m_runPeriod = period->text;
    m_runSearch = value.isEmpty() ? QString() : m_chose->currentText() + u"："_s + value;
    // an empty search clears the total with the rows, so that nothing of an earlier search stays
    if (invoices.rows.empty())
        m_total->setText(kTotalCaption);
    else if (invoices.totalCents)
        m_total->setText(kTotalCaption + centsText(*invoices.totalCents, false));
}

void frmInvoBatchSch::PrintBatchInvoices()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6};
    print.keyColumn = -1;
    print.app = u"验收批次发票查询"_s;
    print.simplePrint = 1;
    print.titles = kHeadings;
    // The two empty strings fill the heading list up to seven entries, the number the fund
    // statistics windows also return.
    print.headings = {windowTitle(), u"发票日期 : "_s + m_runPeriod, m_runSearch, tableDateLine(), tableWorkerLine(),
                      QString(), QString()};
    printGrid(*m_grid, print);
}
