/*
 * Finds batches by date range, batch-number text and, for some kinds, a worker or vendor, and
 * hands back the selected numbers as one text. load() gets m_kind from m_strTable, and that record
 * decides the captions, the third condition and the SQL. fillThirdList() has to run before
 * cmdSearch_Click(), which reads the entry chosen in cboThird. The hits pass through the shared
 * g_arrResult into spdBatch, and cmdOK_Click() takes the numbers back from the grid rows.
 */
#include "codes/pickers/frmMultiBatchSelect.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/pickers/BatchQuery.h"
#include "core/LibDialog.h"
#include "core/LibEditGrid.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "platform/grid/SheetGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using pickers::BatchCondition;

// Empty parts are dropped, so "A1,,A2" gives two quoted numbers, and an empty text gives an empty
// result, which leaves nothing to put in the brackets of an IN condition. The split is at the
// comma, so a batch number must not contain one itself.
QString quotedBatchList(const QString &batchSel)
{
    QStringList quoted;
    for (const QString &batch : batchSel.split(u',', Qt::SkipEmptyParts))
        quoted << LIB_Quote(batch);
    return quoted.join(u',');
}

namespace {

QDateEdit *makeDatePicker(QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(u"yyyy-MM-dd"_s);
    return picker;
}

// The format is spelled out here for the SQL builders, so a change of what the pickers display
// does not change the conditions.
QString dateText(const QDateEdit &picker)
{
    return picker.date().toString(u"yyyy-MM-dd"_s);
}

// Used for display only: the list keeps the bare number as item data, so this text need not be
// taken apart again.
QString workerText(const QString &workerNo)
{
    return workerNo + u' ' + strGetWorkerName(workerNo);
}

} // namespace

frmMultiBatchSelect::frmMultiBatchSelect(QWidget *parent)
    : RowsPicker(parent)
    , dtpStart(makeDatePicker(this))
    , dtpEnd(makeDatePicker(this))
    , lblBatch(new QLabel(u"批次号"_s, this))
    , txtBatch(new QLineEdit(this))
    , lblThird(new QLabel(u"书商"_s, this))
    , cboThird(new QComboBox(this))
    , cmdSearch(new QPushButton(u"检索(&F)"_s, this))
    , spdBatch(new platform::SheetGrid(this))
{
    addRowButtons(*spdBatch);
    setObjectName(u"frmMultiBatchSelect"_s);
    setWindowTitle(u"批次选择"_s);
    txtBatch->setObjectName(u"txtBatch"_s);
    cboThird->setObjectName(u"cboThird"_s);
    spdBatch->setObjectName(u"spdBatch"_s);
    cboThird->setMinimumContentsLength(14);

    auto *conditions = new QGridLayout;
    conditions->addWidget(new QLabel(u"开始日期"_s, this), 0, 0);
    conditions->addWidget(dtpStart, 0, 1);
    conditions->addWidget(new QLabel(u"截止日期"_s, this), 0, 2);
    conditions->addWidget(dtpEnd, 0, 3);
    conditions->addWidget(lblBatch, 1, 0);
    conditions->addWidget(txtBatch, 1, 1);
    conditions->addWidget(lblThird, 1, 2);
    conditions->addWidget(cboThird, 1, 3);
    conditions->addWidget(cmdSearch, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelAll);
    buttons->addWidget(cmdUnSelAll);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QGridLayout(this);
    layout->addLayout(conditions, 0, 0);
    layout->addWidget(spdBatch, 1, 0);
    layout->addLayout(buttons, 2, 0);
    setFixedSize(560, 440);

    spdBatch->setOperationMode(platform::SheetOperationMode::MultiSelect);
    spdBatch->setMaxRows(0);

    // A changed date refills cboThird but leaves the batches in the grid alone until the next
    // search.
    connect(dtpStart, &QDateEdit::dateChanged, this, &frmMultiBatchSelect::fillThirdList);
    connect(dtpEnd, &QDateEdit::dateChanged, this, &frmMultiBatchSelect::fillThirdList);
    connect(cmdSearch, &QPushButton::clicked, this, &frmMultiBatchSelect::cmdSearch_Click);
}

void frmMultiBatchSelect::load()
{
    // Emptied before anything can return early, because setCancelResults() relies on it and does
    // not touch the text itself.
    g_strBatchSel.clear();
    m_kind = pickers::batchKind(m_strTable);
    {
        // the list is filled once below, not once per date
        const QSignalBlocker start(dtpStart);
        const QSignalBlocker end(dtpEnd);
        dtpStart->setDate(QDate::currentDate());
        dtpEnd->setDate(QDate::currentDate());
    }
    // Without a kind there is no table to query: the dialog keeps its general title and an empty
    // grid, and the two functions below test m_kind again because the signals can still call them.
    if (!m_kind)
        return;
    setWindowTitle(m_kind->caption);
    lblBatch->setText(m_kind->label);
    const bool third = m_kind->third != BatchCondition::None;
    lblThird->setVisible(third);
    cboThird->setVisible(third);
    lblThird->setText(m_kind->third == BatchCondition::Worker ? u"工号"_s : u"书商"_s);
    // The third column exists only for kinds with a third condition; cmdSearch_Click() makes the
    // same test before it writes to column 3.
    spdBatch->setMaxCols(third ? 3 : 2);
    spdBatch->setText(1, 0, m_kind->label);
    spdBatch->setText(2, 0, u"日期"_s);
    if (third)
        spdBatch->setText(3, 0, lblThird->text());
    // The list comes first, so that the opening search finds it on its "no limit" entry.
    fillThirdList();
    cmdSearch_Click();
}

void frmMultiBatchSelect::fillThirdList()
{
    if (!m_kind || m_kind->third == BatchCondition::None)
        return;
    if (m_kind->third == BatchCondition::Worker) {
        g_strSQL = pickers::batchWorkerSql(*m_kind, dateText(*dtpStart), dateText(*dtpEnd));
        // The query runs before the list is cleared, so a failure leaves the earlier entries in
        // place.
        if (LIB_DB_Select(g_strSQL, m_workers) < 0) {
            LIB_ShowError();
            return;
        }
        cboThird->clear();
        cboThird->addItem(u"<不限工号>"_s);
        // Records start at grid row 2, hence r + 1. The entry at index 0 stands for no limit and
        // has no data, so record 1 lands at index 1.
        for (int r = 1; r <= m_workers.recordCount(); ++r) {
            const QString worker = m_workers.text(0, r + 1);
            cboThird->addItem(workerText(worker), worker);
        }
    } else {
        cboThird->clear();
        cboThird->addItem(u"<不限书商>"_s);
        // The vendors come from a table already in memory and do not depend on the dates; if it is
        // not loaded, the list holds only its first entry.
        const int vendors = g_arrWorkerPublTbl.hasGrid() ? g_arrWorkerPublTbl.recordCount() : 0;
        for (int r = 1; r <= vendors; ++r)
            cboThird->addItem(g_arrWorkerPublTbl.text(1, r + 1), g_arrWorkerPublTbl.text(0, r + 1));
    }
    // A refill drops the earlier choice, so after a date change the worker or vendor has to be
    // chosen again.
    cboThird->setCurrentIndex(0);
}

void frmMultiBatchSelect::cmdSearch_Click()
{
    if (!m_kind)
        return;
    txtBatch->setText(txtBatch->text().trimmed());
    // Index 0 means no limit, and a list that was never filled has index -1; both give an empty
    // code.
    const QString code = cboThird->currentIndex() > 0 ? cboThird->currentData().toString() : QString();
    g_strSQL = pickers::batchSearchSql(*m_kind, dateText(*dtpStart), dateText(*dtpEnd), txtBatch->text(), code);
    if (LIB_DB_Select(g_strSQL, g_arrResult) < 0) {
        LIB_ShowError();
        return;
    }
    // A reference, not a copy: whatever the loop calls must leave g_arrResult as it is.
    const QueryResult &result = g_arrResult;
    // The selection belongs to the earlier hits; kept, it could make cmdOK_Click() take new
    // batches that nobody chose.
    spdBatch->clearSelection();
    spdBatch->setMaxRows(result.recordCount());
    for (int r = 1; r <= result.recordCount(); ++r) {
        const int row = r + 1;
        QString date = result.text(1, row);
        QString third;
        // Field 0 is the batch number and field 1 a date for each kind, but the later fields
        // depend on the table: a worker number or a vendor code in field 2, or a second date there
        // with the vendor code of order_record in field 3. Other tables show the date alone.
        if (m_kind->table == u"workspace" || m_kind->table == u"goto_batch") {
            third = workerText(result.text(2, row));
        } else if (m_kind->table == u"check_acct") {
            third = strGetPublName(result.text(2, row));
        } else if (m_kind->table == u"order_record" || m_kind->table == u"transfer_doc") {
            // A second date equal to the first is not shown; a different one turns the cell into a
            // range with 至 between the two.
            if (result.text(2, row) != date)
                date += u" 至 "_s + result.text(2, row);
            if (m_kind->table == u"order_record")
                third = strGetPublName(result.text(3, row));
        }
        spdBatch->setText(1, r, result.text(0, row));
        spdBatch->setText(2, r, date);
        if (m_kind->third != BatchCondition::None)
            spdBatch->setText(3, r, third);
    }
    LIB_SpreadAutoFitCols(*spdBatch, 1);
}

void frmMultiBatchSelect::cmdOK_Click()
{
    QStringList batches;
    // Rows are visited from the top, so selecting B3 and then B1 in rows 3 and 1 still gives
    // "B1,B3".
    for (int r = 1; r <= spdBatch->maxRows(); ++r) {
        if (spdBatch->isRowSelected(r))
            batches << spdBatch->getText(1, r);
    }
    // With nothing selected the dialog stays open and both globals keep their values.
    if (batches.isEmpty()) {
        LIB_MsgBox(u"E请选择条件"_s);
        return;
    }
    g_strBatchSel = batches.join(u',');
    g_bDialogOK = true;
    finishOk();
}

void frmMultiBatchSelect::setCancelResults()
{
    g_bDialogOK = false;
}
