/*
 * Lists the arrived copies one per row under conditions set in a separate dialog, then prints them
 * or saves them to a file. Control runs in a fixed order: setConditionsFromDialog chooses the
 * visible columns and enables the run button, subRunStat queries into m_rows, and
 * FillArrivalDetail moves those rows into the grid. After a run the button is disabled until the
 * dialog has been gone through again. Alongside this the window keeps a status text, which it puts
 * on a shared panel only while it is in front, giving back the panel's earlier text when it
 * leaves.
 */
#include "reports/acceptance/frmInTakeDetail.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/grid/VbFormat.h"
#include "platform/ui/WaitCursor.h"
#include "print/basExport.h"
#include "reports/acceptance/frmInTakeTerm.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports::acceptance;

namespace {

// Sizes both the headings and the cell table in FillArrivalDetail, which follow the same column
// order. setConditionsFromDialog also addresses columns by number, so a new or moved column has to
// be changed in all three places.
constexpr int kCols = 17;

const QString kTitle = u"到书明细统计"_s;
const QString kNotSet = u"<未设定>"_s;
const QString kAny = u"<不限>"_s;

const QString kHeadings[kCols] = {u"索书号"_s, u"入藏日期"_s, u"题名"_s,     u"责任者"_s,   u"单价"_s,   u"出版社"_s,
                                  u"出版年"_s, u"ISBN"_s,     u"财产号"_s,   u"馆藏地"_s,   u"交接批次"_s, u"语种"_s,
                                  u"载体类型"_s, u"国别"_s,   u"采购来源"_s, u"经费来源"_s, u"书刊状态"_s};

QString status(QStringView state)
{
    return kTitle + u'－' + state;
}

// The one chosen item of a list whose condition box is unticked.
const QListWidgetItem *singleChosen(const frmInTakeTerm &term, int tab)
{
    // Null means a ticked box or a list that does not hold exactly one item. The labels then show
    // "<不限>" and the code in the conditions stays unset.
    if (term.chkSelAll[tab]->isChecked() || term.lstInUse[tab]->count() != 1)
        return nullptr;
    return term.lstInUse[tab]->item(0);
}

// The member function that turns an item into its code is passed in, so one loop serves locations,
// countries and languages. A ticked box gives an empty list, whatever items the list still holds.
QStringList chosenCodes(const frmInTakeTerm &term, int tab,
                        QString (frmInTakeTerm::*code)(const QListWidgetItem &) const)
{
    QStringList codes;
    if (term.chkSelAll[tab]->isChecked())
        return codes;
    for (int i = 0; i < term.lstInUse[tab]->count(); ++i)
        codes << (term.*code)(*term.lstInUse[tab]->item(i));
    return codes;
}

} // namespace

frmInTakeDetail::frmInTakeDetail(QWidget *parent) : ReportFrame(kTitle, 7560, 12015, parent)
{
    setObjectName(u"frmInTakeDetail"_s);
    auto *picCond = new QGroupBox(u"检索条件"_s, this);
    auto *strip = new QWidget(picCond);
    strip->setAutoFillBackground(true);
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);
    auto *stripLayout = new QHBoxLayout(strip);
    // Adds a caption with a value label after it and returns the value label, which reads "<未设定>"
    // until setConditionsFromDialog replaces it.
    const auto addPair = [&](const QString &caption, int gapBefore) {
        stripLayout->addSpacing(gapBefore);
        stripLayout->addWidget(new QLabel(caption, strip));
        auto *value = new QLabel(kNotSet, strip);
        stripLayout->addSpacing(2);
        stripLayout->addWidget(value);
        return value;
    };
    lblFund_SrcName = addPair(u"经费:"_s, 0);
    lblPubName = addPair(u"书商:"_s, 10);
    lblPropName = addPair(u"财产号区间:"_s, 8);
    lblDate = addPair(u"统计时间:"_s, 8);
    stripLayout->addStretch(1);
    auto *condLayout = new QVBoxLayout(picCond);
    condLayout->addWidget(strip);
    setConditions(picCond);
    setHelpText(QString());

    auto *result = new QWidget(this);
    auto *resultLayout = new QVBoxLayout(result);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    spdInTake = new platform::SheetGrid(result);
    spdInTake->setOperationMode(platform::SheetOperationMode::ReadOnly);
    spdInTake->setMaxCols(kCols);
    spdInTake->setMaxRows(50);
    for (int c = 1; c <= kCols; ++c)
        spdInTake->setText(c, 0, kHeadings[c - 1]);
    // Columns 6 to 14 are the optional ones and stay hidden until the dialog asks for them.
    // Columns 1 to 5 and 17 are not switched by the dialog.
    for (int c = 6; c <= 14; ++c)
        spdInTake->setColHidden(c, true);
    lblSum = new QLabel(u"合计： 0 册，总价： 0 元"_s, result);
    resultLayout->addWidget(spdInTake, 1);
    resultLayout->addWidget(lblSum);
    setResult(result);

    m_set = addButton(u"条件(&B) "_s, u"设定检索条件"_s, goButton());
    exitButton()->setText(u"退出(&E) "_s);
    // No run is possible before conditions have been set through the dialog.
    goButton()->setEnabled(false);
    connect(m_set, &QPushButton::clicked, this, [this] {
        setFocus();
        setConditionsFromDialog();
    });
    // Assigned directly because no panel is known yet; setStatusPanel shows this text once it is
    // given one.
    m_status = status(u"检索条件未设定");
}

// Puts the earlier text back only if the panel still shows this window's status, so that a text
// written by someone else in the meantime is not overwritten.
frmInTakeDetail::~frmInTakeDetail()
{
    if (m_statusPanel && m_statusPanel->text() == m_status)
        m_statusPanel->setText(m_panelText);
}

void frmInTakeDetail::setStatusPanel(QLabel *panel)
{
    // Being given the same panel again must not go on: m_panelText would then pick up this
    // window's own status and the original text would be lost.
    if (m_statusPanel == panel)
        return;
    m_statusPanel = panel;
    m_panelText = panel ? panel->text() : QString();
    setStatus(m_status);
}

void frmInTakeDetail::setStatus(const QString &text)
{
    m_status = text;
    showStatusIfInFront();
}

// In front, the status is written to the panel. Otherwise the earlier text is restored, but only
// over this window's own status, since another window may already have written there.
void frmInTakeDetail::showStatusIfInFront()
{
    if (!m_statusPanel)
        return;
    if (m_inFront)
        m_statusPanel->setText(m_status);
    else if (m_statusPanel->text() == m_status)
        m_statusPanel->setText(m_panelText);
}

bool frmInTakeDetail::event(QEvent *event)
{
    // Taken into a client area: the frame says when the window comes to the front or leaves it.
    if (event->type() == QEvent::ParentChange) {
        // The cast gives null for a parent that is not an MDI frame, and then nothing is
        // connected.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            // The signal reports later changes only, so the state at the moment of joining is read
            // here.
            m_inFront = frame->windowState().testFlag(Qt::WindowActive);
            connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
                m_inFront = now.testFlag(Qt::WindowActive);
                showStatusIfInFront();
            });
        }
    }
    return ReportFrame::event(event);
}

frmInTakeTerm *frmInTakeDetail::conditionDialog()
{
    // kept, hidden, until the window closes, so the choices stay between showings
    if (!m_term)
        m_term = new frmInTakeTerm(this);
    return m_term;
}

// The record is the number that tableRecord gives for a list item; it is used as it stands,
// without an offset.
QString frmInTakeDetail::strGetFundSrcCode(int record)
{
    return g_arrFundSrcTbl.text(0, record);
}

QString frmInTakeDetail::strGetPublCode(int record)
{
    return g_arrWorkerPublTbl.text(0, record);
}

// Takes over the dialog's result in one go: buttons, visible columns, condition labels and status.
// The run reads the conditions themselves from the dialog later, through conditionsOfDialog.
void frmInTakeDetail::setConditionsFromDialog()
{
    frmInTakeTerm &term = *conditionDialog();
    reports::runDialog(term);
    // Without confirmed conditions the run is locked and the grid and labels stay as they were.
    if (!term.blnSearch) {
        goButton()->setEnabled(false);
        setStatus(status(u"检索条件未设定"));
        return;
    }
    goButton()->setEnabled(true);
    printButton()->setEnabled(false);
    // The order must match columns 6 to 14, as flag k governs column 6 + k: iChkSelLocation is
    // flags[4] and switches column 10, the location.
    const qint16 flags[9] = {term.iChkPublisher, term.iChkPubYear,     term.iChkIsbn,
                             term.iChkSelProp,   term.iChkSelLocation, term.iChkSelBatch,
                             term.iChkSelLanguage, term.iChkSelIdx,    term.iChkSelCountry};
    for (int k = 0; k < 9; ++k)
        spdInTake->setColHidden(6 + k, flags[k] == 0);
    // Supplier and fund source get a column only when their box is unticked, that is, when the
    // dialog restricts them.
    spdInTake->setColHidden(15, term.chkSelAll[frmInTakeTerm::TabSupplier]->isChecked());
    spdInTake->setColHidden(16, term.chkSelAll[frmInTakeTerm::TabFund]->isChecked());
    spdInTake->setMaxCols(kCols);
    // The rows of an earlier run are dropped because they belong to the old conditions; printing
    // was disabled above for the same reason.
    spdInTake->setMaxRows(0);

    const QListWidgetItem *fund = singleChosen(term, frmInTakeTerm::TabFund);
    const QListWidgetItem *supplier = singleChosen(term, frmInTakeTerm::TabSupplier);
    lblFund_SrcName->setText(fund ? fund->text() : kAny);
    lblPubName->setText(supplier ? supplier->text() : kAny);
    lblPropName->setText(term.chkSelAll[frmInTakeTerm::TabProp]->isChecked()
                             ? kAny
                             : term.txtBeginProp->text() + u" - "_s + term.txtEndProp->text());
    lblDate->setText(term.strStartDate + u" - "_s + term.strEndDate);
    setStatus(status(u"检索条件已设定"));
}

// Dereferences m_term, so the dialog must have been created; subRunStat checks this before the
// query starts.
ArrivalDetailConditions frmInTakeDetail::conditionsOfDialog() const
{
    const frmInTakeTerm &term = *m_term;
    ArrivalDetailConditions c;
    c.from = term.strStartDate;
    c.to = term.strEndDate;
    c.orderedOnly = term.checkonly->isChecked();
    if (const QListWidgetItem *fund = singleChosen(term, frmInTakeTerm::TabFund))
        c.fundCode = strGetFundSrcCode(frmInTakeTerm::tableRecord(*fund));
    c.locationCodes = chosenCodes(term, frmInTakeTerm::TabLocation, &frmInTakeTerm::GetLocCode);
    c.countryCodes = chosenCodes(term, frmInTakeTerm::TabCountry, &frmInTakeTerm::GetCouCode);
    c.languageCodes = chosenCodes(term, frmInTakeTerm::TabLanguage, &frmInTakeTerm::GetLonCode);
    if (const QListWidgetItem *supplier = singleChosen(term, frmInTakeTerm::TabSupplier))
        c.supplierCode = strGetPublCode(frmInTakeTerm::tableRecord(*supplier));
    // With the box ticked both bounds stay empty. Otherwise they are trimmed here, while the label
    // above the grid shows them as typed.
    if (!term.chkSelAll[frmInTakeTerm::TabProp]->isChecked()) {
        c.propFrom = term.txtBeginProp->text().trimmed();
        c.propTo = term.txtEndProp->text().trimmed();
    }
    return c;
}

// The dialog may never have been opened, so m_term is tested before its flag.
void frmInTakeDetail::subRunStat()
{
    if (m_term && m_term->blnSearch) {
        setStatus(status(u"开始统计"));
        QueryArrivalDetail();
    }
    // each run needs its conditions set again
    goButton()->setEnabled(false);
}

// Empties the grid, the sum line and the print button together, so none of them can refer to rows
// that are gone.
void frmInTakeDetail::clearResult()
{
    spdInTake->setMaxRows(0);
    lblSum->setText(arrivalSumText(0, 0));
    printButton()->setEnabled(false);
}

void frmInTakeDetail::QueryArrivalDetail()
{
    const ArrivalDetailConditions conditions = conditionsOfDialog();
    if (conditions.from > conditions.to)
        return;
    // a run that finds nothing or fails leaves no figures of an earlier run
    clearResult();
    {
        platform::ui::WaitCursor busy;
        if (!queryArrivalDetail(conditions, m_rows))
            return;
    }
    // The grid is already empty at this point, so the message is all that remains to be done.
    if (m_rows.recordCount() == 0) {
        LIB_MsgBox(u"ITJ006"_s);
        return;
    }
    // Kept for the print headings, because the dialog may hold other dates by the time the list is
    // printed.
    m_runFrom = conditions.from;
    m_runTo = conditions.to;
    // Must come before FillArrivalDetail, which moves the rows out of m_rows; called afterwards,
    // the sum would be taken over an empty result.
    lblSum->setText(arrivalSumText(m_rows.recordCount(), arrivalPriceCents(m_rows)));
    setStatus(status(u"统计结果显示（未完全）"));
    FillArrivalDetail();
}

void frmInTakeDetail::FillArrivalDetail()
{
    platform::ui::WaitCursor busy;
    // The result is moved into a local, so it is released on return once the grid holds the texts.
    // The member is then given a fresh empty result, as its content after a move is not specified.
    const QueryResult rows = std::move(m_rows);
    m_rows = QueryResult();
    const int n = rows.recordCount();
    spdInTake->setRedraw(false);
    spdInTake->setMaxCols(kCols);
    spdInTake->setMaxRows(n);
    // grid column -> result column, and the look-up of its code
    struct Cell
    {
        int field;
        QString (*lookUp)(const QString &);
    };
    // Entry c - 1 describes grid column c, in the order of kHeadings. A null look-up means the
    // text is shown as it was read; otherwise the code is turned into its name.
    static const Cell kCells[kCols] = {
        {DetailCallNo, nullptr},         {DetailInDate, nullptr},        {DetailTitle, nullptr},
        {DetailAuthor, nullptr},         {DetailPrice, nullptr},         {DetailPublisher, nullptr},
        {DetailPubYear, nullptr},        {DetailIsbn, nullptr},          {DetailPropNo, nullptr},
        {DetailLocation, &strGetLocaName}, {DetailBatchNo, nullptr},     {DetailLanguage, &strGetLangName},
        {DetailCarrier, &strGetCarrierName}, {DetailCountry, &strGetCountryName}, {DetailSupplier, &strGetPublName},
        {DetailFundSrc, &strGetFundSrcName}, {DetailStatus, &strGetStatusName}};
    for (int r = 1; r <= n; ++r) {
        // Grid rows count from 1 and records from 2, hence r + 1: with 3 rows, grid rows 1 to 3
        // show records 2 to 4.
        for (int c = 1; c <= kCols; ++c) {
            const Cell &cell = kCells[c - 1];
            // The price is read as a number and turned into text by vbStr, so it does not appear
            // in the form the query delivered.
            if (cell.field == DetailPrice)
                spdInTake->setText(c, r, platform::vbStr(rows.number(DetailPrice, r + 1)));
            else if (cell.lookUp)
                spdInTake->setText(c, r, cell.lookUp(rows.text(cell.field, r + 1)));
            else
                spdInTake->setText(c, r, rows.text(cell.field, r + 1));
        }
    }
    spdInTake->setHAlign(platform::SheetRange::block(5, 1, 5, n), platform::HAlign::Right);
    QList<int> columns;
    for (int c = 1; c <= kCols; ++c)
        columns << c;
    reports::fitColumns(*spdInTake, columns);
    printButton()->setEnabled(true);
    setStatus(status(u"统计结果显示(完全)"));
    spdInTake->setRedraw(true);
}

void frmInTakeDetail::subPrintStat()
{
    PrintArrivalDetail();
}

// A list longer than kMaxPrintRows is saved to a file instead of printed; one of exactly that
// length is still printed.
void frmInTakeDetail::PrintArrivalDetail()
{
    if (spdInTake->maxRows() > kMaxPrintRows) {
        SaveResultToFile(*spdInTake, dlgSave);
        return;
    }
    if (spdInTake->maxRows() == 0)
        return;
    reports::GridPrint print;
    // Hidden columns are left out, so the printout follows the columns chosen in the dialog.
    for (int c = 1; c <= kCols; ++c) {
        if (!spdInTake->colHidden(c))
            print.columns << c;
    }
    print.app = kTitle;
    print.simplePrint = 1;
    print.centreCells = true;
    // The period comes from the values stored at the run, and the sum is taken over from the label
    // as shown, so the printout agrees with the screen.
    print.headings = {kTitle, reports::tableDateLine(), u" 统计时间：  "_s + m_runFrom + u" 到 "_s + m_runTo,
                      reports::tableWorkerLine(), QString(), QString(), lblSum->text()};
    reports::printGrid(*spdInTake, print);
}
