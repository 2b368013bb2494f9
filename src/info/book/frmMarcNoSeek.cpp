/*
 * Builds a search of up to five conditions and hands its hits to the book window. The constructor
 * fills the rows and takes over the window's quick search; changes to a row enable the search
 * button. A click on it, or Enter in a filled value box, runs intBookSeek, which turns the rows
 * into one statement, keeps the hits in varBookLst and loads their brief records. The book
 * window's yesSel goes up only after a search with hits and is cleared on cancel, so the flag, not
 * varBookLst alone, says whether there is something to take over.
 */
#include "info/book/frmMarcNoSeek.h"

#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "info/AutoSearch.h"
#include "info/book/BookSearch.h"
#include "info/book/frmBookInfo.h"
#include "marc/BMBriefCache.h"
#include "marc/BMSearchRoutes.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// Reads the book window's quick-search box and text field, so both must exist before the dialog is
// created.
frmMarcNoSeek::frmMarcNoSeek(frmBookInfo &book)
    : QDialog(&book, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_book(book)
{
    setObjectName(u"frmMarcNoSeek"_s);
    setWindowTitle(u"图书检索"_s);
    setModal(true);
    // The operator boxes below are filled from g_arrMatchOps, so this comes first.
    fillMatchOps();

    auto *rowsGrid = new QGridLayout;
    for (int i = 0; i < kRows; ++i) {
        cboIndex[i] = new QComboBox;
        cboIndex[i]->setObjectName(u"cboIndex%1"_s.arg(i));
        for (int r = 0; r < g_nSearchRouteCount && r < g_arrSearchRoutes.size(); ++r)
            cboIndex[i]->addItem(g_arrSearchRoutes.at(r).name);
        // Must stay the last entry: routeChanged recognises it by its position, and intBookSeek
        // finds no route there because it lies just past the routes.
        cboIndex[i]->addItem(u"<不定>"_s);
        cboOperator[i] = new QComboBox;
        cboOperator[i]->setObjectName(u"cboOperator%1"_s.arg(i));
        for (const MatchOp &op : g_arrMatchOps)
            cboOperator[i]->addItem(op.caption);
        cboOperator[i]->setEnabled(false);
        txtValue[i] = new QLineEdit;
        txtValue[i]->setObjectName(u"txtValue%1"_s.arg(i));
        txtValue[i]->setMaxLength(g_iIdxContMaxLen);
        txtValue[i]->setMinimumWidth(352); // 5280 twips
        rowsGrid->addWidget(cboIndex[i], i, 0);
        rowsGrid->addWidget(cboOperator[i], i, 1);
        rowsGrid->addWidget(txtValue[i], i, 2);
        // activated is emitted for the user's choice only, so code that sets an index has to call
        // routeChanged itself.
        connect(cboIndex[i], &QComboBox::activated, this, [this, i] { routeChanged(i); });
        connect(cboOperator[i], &QComboBox::activated, this, [this] { cmdSearch->setEnabled(true); });
        connect(txtValue[i], &QLineEdit::textEdited, this, &frmMarcNoSeek::valueChanged);
        txtValue[i]->installEventFilter(this);
    }
    cmdSearch = new QPushButton(u"检索(&S)"_s);
    cmdSearch->setObjectName(u"cmdSearch"_s);
    cmdSearch->setDefault(true);
    cmdCancel = new QPushButton(u"取消(&C)"_s);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    connect(cmdSearch, &QPushButton::clicked, this, &frmMarcNoSeek::cmdSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMarcNoSeek::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rowsGrid);
    layout->addLayout(buttons);

    // Row 0 starts on the first route, row 1 on the second, and so on. With three routes, row 3
    // lands on the last entry and routeChanged blanks it, while row 4 has no entry to select and
    // stays at index -1.
    for (int i = 0; i < kRows; ++i) {
        cboIndex[i]->setCurrentIndex(i);
        routeChanged(i);
    }
    // the quick search's route and text become the first condition
    const QString quick = m_book.txtQuickSearch->text();
    if (!quick.trimmed().isEmpty()) {
        // The route is copied by position, which needs both boxes to list the routes in the same
        // order. routeChanged would clear the value, so the operator is set here directly.
        cboIndex[0]->setCurrentIndex(m_book.cboQuickSearch->currentIndex());
        cboOperator[0]->setCurrentIndex(0);
        cboOperator[0]->setEnabled(cboIndex[0]->currentIndex() >= 0);
        txtValue[0]->setText(quick);
        cmdSearch->setEnabled(true);
    }
    // after a reader look-up that found several readers: a search at once, which hands
    // nothing over by itself; with no value in any row there is nothing to search
    if (g_nAutoSearch == 1 && cmdSearch->isEnabled()) {
        if (std::any_of(txtValue.cbegin(), txtValue.cend(), [](const QLineEdit *value) {
                return !value->text().trimmed().isEmpty();
            }))
            intBookSeek();
        g_nAutoSearch = 0;
    }
    LIB_CenterForm(this, 0);
    g_nBookSeekLoaded = 1;
    m_book.yesSel = false;
}

frmMarcNoSeek::~frmMarcNoSeek()
{
    g_nBookSeekLoaded = 0;
}

// Resets the row for its new route: the last entry blanks both boxes, a real route selects the
// first operator. The value is cleared either way, and as clear() emits no textEdited,
// valueChanged does not run and the button stays enabled.
void frmMarcNoSeek::routeChanged(int row)
{
    const int position = cboIndex[row]->currentIndex();
    if (position < 0)
        return;
    if (position == cboIndex[row]->count() - 1) {
        cboIndex[row]->setCurrentIndex(-1);
        cboOperator[row]->setCurrentIndex(-1);
        cboOperator[row]->setEnabled(false);
    } else {
        cboOperator[row]->setCurrentIndex(0);
        cboOperator[row]->setEnabled(true);
    }
    txtValue[row]->clear();
    cmdSearch->setEnabled(true);
}

void frmMarcNoSeek::valueChanged()
{
    // Joining the values means one row with text is enough to enable the button; spaces alone do
    // not count.
    QString joined;
    for (const QLineEdit *value : txtValue)
        joined += value->text();
    cmdSearch->setEnabled(!joined.trimmed().isEmpty());
}

qint16 frmMarcNoSeek::intBookSeek()
{
    QList<info::book::BookSeekRow> rows;
    for (int i = 0; i < kRows; ++i) {
        const int position = cboIndex[i]->currentIndex();
        info::book::BookSeekRow row;
        if (position >= 0 && position < g_arrSearchRoutes.size() && position < g_nSearchRouteCount)
            row.routeCode = g_arrSearchRoutes.at(position).code;
        // A blanked row has operator index -1, passed on as 0; its route code stays empty.
        row.op = std::max(0, cboOperator[i]->currentIndex());
        row.value = txtValue[i]->text();
        rows.append(row);
    }
    const QString statement = info::book::bookSeekStatement(rows);
    if (statement.isEmpty()) {
        LIB_MsgBox(u"EBM003"_s);
        return -1;
    }
    g_strSQL = statement;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The hits go into a local first, so a failed search leaves the earlier varBookLst as it was.
    QueryResult hits;
    if (LIB_DB_Select(g_strSQL, hits) < 0) {
        // Restored before the message, which would otherwise appear under the wait cursor.
        QGuiApplication::restoreOverrideCursor();
        LIB_ShowError();
        return -1;
    }
    varBookLst = std::move(hits);
    QGuiApplication::restoreOverrideCursor();
    // The same rows are not searched again by a click until one of them changes.
    cmdSearch->setEnabled(false);
    if (varBookLst.recordCount() > 0)
        BM_LoadBriefRecords(statement);
    return 0;
}

void frmMarcNoSeek::cmdSearch_Click()
{
    g_nRetCode = intBookSeek();
    // Set before accept, so that the flag is in place when the dialog closes.
    if (g_nRetCode >= 0 && varBookLst.recordCount() > 0)
        m_book.yesSel = true;
    accept();
}

// Escape and the title bar's close button end up here as well as the cancel button.
void frmMarcNoSeek::reject()
{
    m_book.yesSel = false;
    QDialog::reject();
}

bool frmMarcNoSeek::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    // Enter searches from a box that holds a value, enabled button or not
    if (const auto *value = qobject_cast<QLineEdit *>(watched); value && !value->text().isEmpty())
        cmdSearch_Click();
    // Enter is consumed for an empty box too; otherwise it would go on to the dialog and press the
    // default button.
    return true;
}

void frmMarcNoSeek::changeEvent(QEvent *event)
{
    // Each time the window becomes active the button is off until a row changes; Enter in a filled
    // box still searches.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        cmdSearch->setEnabled(false);
    QDialog::changeEvent(event);
}
