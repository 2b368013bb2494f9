/*
 * Lays out the conditions of a new-book run and turns the user's choices into the period, codes
 * and batches that the windows count by. A tick on the batch check box reads the handover batches
 * of the period and opens the floating box, and pickerShown tells the window when it opens and
 * closes. A change of the period unticks the box and marks its list stale, so batches of one
 * period are not applied to another. The selection is read by position, which ties the rows of
 * lstBatch to those of m_batchRows.
 */
#include "reports/newbooks/NewBookPanel.h"

#include "codes/basCodeFunc.h"
#include "core/LibMessage.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportRun.h"
#include "reports/newbooks/NewBookCounting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reports::newbooks {

NewBookPanel::NewBookPanel(QWidget *grid, QWidget *parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    PeriodPanelOptions options;
    options.strictStops = true;
    period = new PeriodPanel(options, this);
    chkBatch = new QCheckBox(u"选择交接批次"_s, this);
    cboDocType = new QComboBox(this);
    cboLanguage = new QComboBox(this);
    m_grid->addWidget(period, 0, 0, 1, 4);
    m_grid->addWidget(chkBatch, 0, 4);
    m_grid->addWidget(new QLabel(u"文献类型"_s, this), 1, 0, Qt::AlignRight);
    m_grid->addWidget(cboDocType, 1, 1);
    m_grid->addWidget(new QLabel(u"语种类型"_s, this), 1, 2, Qt::AlignRight);
    m_grid->addWidget(cboLanguage, 1, 3);

    // The box is a child of the result grid, not of this panel, so its position counts from the
    // grid's top left corner and it can cover the rows. It stays hidden until chkBatch_Click()
    // shows it.
    picBatch = new QFrame(grid);
    picBatch->setFrameShape(QFrame::StyledPanel);
    picBatch->setAutoFillBackground(true);
    auto *box = new QGridLayout(picBatch);
    lstBatch = new QListWidget(picBatch);
    lstBatch->setSelectionMode(QAbstractItemView::ExtendedSelection);
    box->addWidget(lstBatch, 0, 0, 5, 1);
    cmdAll = new QPushButton(u"全选"_s, picBatch);
    cmdNone = new QPushButton(u"全不选"_s, picBatch);
    cmdOk = new QPushButton(u"确定"_s, picBatch);
    cmdCancel = new QPushButton(u"取消"_s, picBatch);
    box->addWidget(cmdAll, 0, 1);
    box->addWidget(cmdNone, 1, 1);
    box->addWidget(cmdOk, 3, 1);
    box->addWidget(cmdCancel, 4, 1);
    picBatch->resize(270, 200);
    picBatch->move(40, 20);
    picBatch->hide();

    connect(period, &PeriodPanel::changed, this, &NewBookPanel::periodChanged);
    connect(chkBatch, &QCheckBox::clicked, this, &NewBookPanel::chkBatch_Click);
    connect(cmdAll, &QPushButton::clicked, lstBatch, &QListWidget::selectAll);
    connect(cmdNone, &QPushButton::clicked, lstBatch, &QListWidget::clearSelection);
    connect(cmdOk, &QPushButton::clicked, this, &NewBookPanel::cmdOk_Click);
    // setChecked() does not send clicked, so the handler is called by hand; without it the box
    // would stay open and the window would not hear that it closed.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        chkBatch->setChecked(false);
        chkBatch_Click();
    });
}

void NewBookPanel::loadCodeLists()
{
    // The records start at row 2, so a table of 3 codes is read from rows 2 to 4. The first entry
    // carries no data, which makes its code in common() an empty string.
    const auto fill = [](QComboBox *list, const QueryResult &codes) {
        list->clear();
        list->addItem(QString::fromUtf16(kAllText));
        for (int r = 2; r < codes.recordCount() + 2; ++r)
            list->addItem(codes.text(1, r), codes.text(0, r));
        list->setCurrentIndex(0);
    };
    fill(cboDocType, g_arrDocTypeTbl);
    fill(cboLanguage, g_arrLanguageTbl);
}

void NewBookPanel::periodChanged()
{
    if (chkBatch->isChecked()) {
        chkBatch->setChecked(false);
        chkBatch_Click();
    }
    m_bBatchLoaded = false;
}

void NewBookPanel::chkBatch_Click()
{
    if (!chkBatch->isChecked()) {
        picBatch->hide();
        emit pickerShown(false);
        return;
    }
    // A failed read leaves the flag off, so the next tick reads again; the box still opens, with
    // the rows it had.
    if (!m_bBatchLoaded)
        LoadBatchList();
    picBatch->show();
    picBatch->raise();
    emit pickerShown(true);
}

void NewBookPanel::LoadBatchList()
{
    Period p;
    p.kind = period->kind();
    p.year = period->txtYear->text().left(4);
    p.month = monthNumber(period->cobMonth->currentText());
    if (p.kind == PeriodKind::Span) {
        // the dates the dialog left, confirmed or not
        const QStringList dates = period->txtStatTime->text().split(u" 到 "_s);
        // value() gives an empty string for a part that is not there, so a text without the
        // separator yields invalid dates instead of an index out of range.
        p.from = QDate::fromString(dates.value(0), u"yyyy-MM-dd"_s);
        p.to = QDate::fromString(dates.value(1), u"yyyy-MM-dd"_s);
    }
    // Read into a local result first, so that a failure leaves m_batchRows and the list matching
    // each other.
    QueryResult rows;
    if (!selectReported(batchListSql(p), rows))
        return;
    m_batchRows = std::move(rows);
    lstBatch->clear();
    for (int r = 2; r < m_batchRows.recordCount() + 2; ++r)
        lstBatch->addItem(m_batchRows.text(0, r));
    m_bBatchLoaded = true;
}

// Closes the box but keeps the tick, without which chosenBatches() would ignore the selection.
void NewBookPanel::cmdOk_Click()
{
    if (lstBatch->selectedItems().isEmpty()) {
        LIB_MsgBox(u"E尚未选择批次!"_s);
        return;
    }
    picBatch->hide();
    emit pickerShown(false);
}

std::optional<Period> NewBookPanel::IsPeriodValid() const
{
    return period->period();
}

QStringList NewBookPanel::chosenBatches() const
{
    QStringList batches;
    if (!chkBatch->isChecked())
        return batches;
    // Goes by list position because selectedItems() promises no order. Entry 0 stands for record
    // row 2, so entry 3 is read from row 5.
    for (int i = 0; i < lstBatch->count(); ++i)
        if (lstBatch->item(i)->isSelected())
            batches << m_batchRows.text(0, i + 2);
    return batches;
}

QString NewBookPanel::strGetPeriodText() const
{
    QString text = period->periodText();
    if (period->kind() == PeriodKind::Span)
        text.replace(u" 到 "_s, u"到"_s);
    return text;
}

CommonConditions NewBookPanel::common(const Period &p) const
{
    CommonConditions c;
    c.period = p;
    c.docTypeName = cboDocType->currentText();
    c.docTypeCode = cboDocType->currentData().toString();
    c.languageName = cboLanguage->currentText();
    c.languageCode = cboLanguage->currentData().toString();
    return c;
}

} // namespace reports::newbooks
