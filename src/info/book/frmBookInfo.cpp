/*
 * Runs the book window: a search fills a list of records, one list row is current, and the tabs
 * show details of that record. Both searches leave the record numbers in g_arrBookList;
 * frmBookInfoSet turns them into list rows with texts from the brief cache, and makeListRowCurrent
 * puts the chosen number into m_strMarcNo, from which the tab loaders work. layoutTab has to
 * prepare the grids before loadTab fills them. A fill or a modal dialog can end with the window
 * gone, so the search handlers check a QPointer to it afterwards.
 */
#include "info/book/frmBookInfo.h"

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "core/LibUserFont.h"
#include "info/InfoGrid.h"
#include "info/InfoHeader.h"
#include "info/book/BookSearch.h"
#include "info/book/BookTabLoaders.h"
#include "info/book/BookTabs.h"
#include "info/book/frmMarcNoSeek.h"
#include "marc/BMBriefCache.h"
#include "marc/BMSearchRoutes.h"
#include "platform/Twips.h"
#include "platform/grid/OutlineGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using info::InfoGrid;
using platform::OutlineGrid;

namespace {

// These keys must be spelled as in bookInfoTabs, since layoutDetail, loadTab and subPrintBookInfo
// pick their cases by comparing them.
const QString kLendHistory = u"LendHistory"_s;
const QString kCallNoInfo = u"CallNoInfo"_s;
const QString kMarcInfo = u"MarcInfo"_s;
const QString kSimple = u"Simple"_s;

// List column of each header value: rows 1, 3, 5 by columns 2, 5, 8.
constexpr int kHeadSource[3][3] = {{1, 5, 8}, {2, 6, 9}, {3, 7, 10}};

info::InfoWindowParts bookWindowParts()
{
    return {u"frmBookInfo"_s, u"书刊信息查询"_s, 13500, 9000,
            {{u"Search"_s, u"检索"_s}, {u"Prev"_s, u"上一条"_s}, {u"Next"_s, u"下一条"_s}, {u"Print"_s, u"打印"_s}},
            u"cboQuickSearch"_s, u"txtQuickSearch"_s, u"vsBook"_s, u"vsBookInfo"_s, u"tbsBookInfo"_s,
            info::book::bookInfoTabs(), kLendHistory};
}

} // namespace

// One registry for every window of this class, built at the first call. It is handed out as a
// changeable reference, so a loader added to it serves all these windows.
info::InfoTabLoaders<frmBookInfo> &frmBookInfo::tabLoaders()
{
    static info::InfoTabLoaders<frmBookInfo> loaders = info::book::bookTabLoaders();
    return loaders;
}

frmBookInfo::frmBookInfo(QWidget *parent)
    : InfoWindow(bookWindowParts(), parent)
{
    cboQuickSearch = queryKind();
    txtQuickSearch = queryText();
    txtQuickSearch->setMaxLength(g_iIdxContMaxLen);
    actPrev = toolAction(u"Prev"_s);
    actNext = toolAction(u"Next"_s);
    chkOnly = new QCheckBox(u"仅显示本财产（条码）相关流通信息"_s);
    chkOnly->setObjectName(u"chkOnly"_s);
    chkOnly->setChecked(true);
    // A widget in a QToolBar is shown and hidden through the action that addWidget returns, so the
    // action is kept; its visibility also tells onlySearchedCopy whether the box applies.
    m_onlyAction = tbStandard->addWidget(chkOnly);

    vsBook = headerGrid();
    vsBook->setFixedHeight(platform::twipsToPixels(1410, this, Qt::Vertical));
    vsBookInfo = listCells();
    vsBookInfo->setFixedHeight(platform::twipsToPixels(1650, this, Qt::Vertical));
    tbsBookInfo = tabStrip();
    vsItemInfo = newGrid(u"vsItemInfo"_s);
    txtMarc = new QPlainTextEdit;
    txtMarc->setObjectName(u"txtMarc"_s);
    txtMarc->setReadOnly(true);
    optInfo[0] = new QRadioButton(u"同种书刊"_s);
    optInfo[0]->setObjectName(u"optInfo0"_s);
    optInfo[1] = new QRadioButton(u"复本情况"_s);
    optInfo[1]->setObjectName(u"optInfo1"_s);
    optInfo[1]->setChecked(true);

    // The buttons get a parent widget of their own so that layoutDetail can hide the pair in one
    // call.
    auto *options = new QWidget;
    options->setObjectName(u"optionRow"_s);
    auto *optionRow = new QHBoxLayout(options);
    optionRow->setContentsMargins(0, 0, 0, 0);
    optionRow->addWidget(optInfo[0]);
    optionRow->addWidget(optInfo[1]);
    optionRow->addStretch();

    // the three detail views share one place; the tab shows one of them
    auto *detail = new QGridLayout;
    detail->addWidget(options, 0, 0);
    detail->addWidget(fraDate, 1, 0);
    detail->addWidget(vsInfo, 2, 0);
    detail->addWidget(vsItemInfo, 2, 0);
    detail->addWidget(txtMarc, 2, 0);
    detail->setRowStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(tbStandard);
    layout->addWidget(vsBook);
    layout->addWidget(vsBookInfo);
    layout->addWidget(tbsBookInfo);
    layout->addLayout(detail, 1);

    m_items = new InfoGrid(*vsItemInfo, InfoGrid::ColumnChooser | InfoGrid::RowMarking);
    vsItemInfo->setSelectionMode(platform::SelectionMode::ByRow);
    vsItemInfo->setAllowUserResizing(true);
    txtMarc->viewport()->installEventFilter(this);

    connect(actSearch, &QAction::triggered, this, &frmBookInfo::tbStandard_Search);
    connect(actPrint, &QAction::triggered, this, &frmBookInfo::subPrintBookInfo);
    connect(cboQuickSearch, &QComboBox::activated, this, &frmBookInfo::cboQuickSearch_Click);
    connect(txtQuickSearch, &QLineEdit::returnPressed, this, &frmBookInfo::txtQuickSearch_Enter);
    connect(chkOnly, &QCheckBox::clicked, this, &frmBookInfo::showTab);
    connect(optInfo[0], &QRadioButton::clicked, this, [this] { optInfo_Click(0); });
    connect(optInfo[1], &QRadioButton::clicked, this, [this] { optInfo_Click(1); });
    connect(cmdRefresh, &QPushButton::clicked, this, &frmBookInfo::cmdRefresh_Click);
    connect(vsBookInfo, &OutlineGrid::clicked, this, &frmBookInfo::makeListRowCurrent);
    connect(vsBookInfo, &OutlineGrid::keyUp, this, [this](int *key, Qt::KeyboardModifiers) {
        if (*key == 38 || *key == 40)
            makeListRowCurrent();
    });
    // a header value can be selected and copied; what is typed there is put back
    connect(vsBook, &OutlineGrid::beforeEdit, this, [this](int row, int col, bool *cancel) {
        *cancel = col % 3 != 2;
        // Values stand in columns 2, 5 and 8, which leave 2 when divided by 3; an edit in another
        // column is cancelled. The text is kept before editing so that afterEdit can restore it.
        m_headText = vsBook->textMatrix(row, col);
    });
    connect(vsBook, &OutlineGrid::afterEdit, this,
            [this](int row, int col) { vsBook->setTextMatrix(row, col, m_headText); });
}

// Brings the window to its starting state. A record number already in m_strMarcNo gives a list of
// that one record; without it the list stays empty. The grids and tabs are set up before a row is
// added, and the routes are loaded before the combo box is filled from them.
void frmBookInfo::pInitialize()
{
    LIB_CenterForm(this, 0);
    m_fill.reset();
    subInitBookHead();
    subInitBookList();
    fillTabs();
    BM_LoadSearchRoutes();
    BM_LoadBriefRecords(u" SELECT marc_rec_no FROM marc WHERE marc_rec_no = "_s + LIB_Quote(m_strMarcNo));
    if (!m_strMarcNo.isEmpty()) {
        subAddBookRow(BM_FindBriefRecord(m_strMarcNo));
        vsBookInfo->select(1, 0, 1, vsBookInfo->cols() - 1);
        makeListRowCurrent();
    }
    m_strLastSearchText.clear();

    {
        const QSignalBlocker blocker(cboQuickSearch);
        cboQuickSearch->clear();
        for (int i = 0; i < g_nSearchRouteCount && i < g_arrSearchRoutes.size(); ++i)
            cboQuickSearch->addItem(g_arrSearchRoutes.at(i).name);
        const int stored = platform::settings::getSetting(SETTING_QUICK_LIST).toInt();
        cboQuickSearch->setCurrentIndex(std::max(0, stored));
    }
    cboQuickSearch_Click();

    resetDateRange({u"借阅时间范围"_s, u"还书时间范围"_s}, 365);

    txtQuickSearch->clear();
    selectTab(info::book::bookInfoTabs().first().key);
    vsBookInfo->setRow(-1);
    vsBookInfo->setCol(-1);
    for (QWidget *control : {static_cast<QWidget *>(vsBookInfo), static_cast<QWidget *>(vsInfo),
                             static_cast<QWidget *>(vsItemInfo), static_cast<QWidget *>(txtMarc)})
        LIB_SetUserFont(control);
}

void frmBookInfo::subInitBookHead()
{
    // The captions must keep to the order of kHeadSource, which names the list column behind each:
    // the last one, the record state, takes its value from column 10.
    info::initHeaderGrid(*vsBook, {{{u"题    名："_s, u"文献类型："_s, u"MARC类型："_s},
                                    {u"责 任 者："_s, u"语种代码："_s, u"索 书 号："_s},
                                    {u"出 版 社："_s, u"国家代码："_s, u"记录状态："_s}}});
    vsBook->setEditable(platform::Editable::KeyboardMouse);
}

void frmBookInfo::subInitBookList()
{
    static const QStringList headings{u"题名"_s,     u"责任者"_s,   u"出版社"_s,   u"ISBN"_s,    u"文献类型"_s,
                                      u"语种"_s,     u"国家代码"_s, u"MARC类型"_s, u"索书号"_s, u"记录状态"_s};
    vsBookInfo->clear();
    listGrid().layout(headings);
    // Column 0 is the row number, 1 to 10 the headings, and the hidden column 11 carries the
    // record number that makeListRowCurrent reads back.
    vsBookInfo->setCols(12);
    vsBookInfo->setColHidden(11, true);
    vsBookInfo->setBackColorOutside(palette().color(QPalette::Window));
}

// The record number comes from m_strMarcNo, not from the argument, so callers set it first. A
// cacheIndex of -1 means that frmBookInfoSet did not find the record in the brief cache; its row
// is added all the same, with its number in column 11.
void frmBookInfo::subAddBookRow(qint32 cacheIndex)
{
    if (m_strMarcNo.isEmpty())
        return;
    const int row = vsBookInfo->rows();
    vsBookInfo->setRows(row + 1);
    const auto brief = [cacheIndex](int field) { return BM_BriefRecordText(cacheIndex, field); };
    const QString cells[12] = {QString::number(row),
                               brief(7),
                               brief(8),
                               brief(9),
                               brief(11),
                               strGetDocTypeName(brief(1)),
                               strGetLangName(brief(4)),
                               strGetCountryName(brief(5)),
                               strGetMarcFormatName(brief(3)),
                               brief(6),
                               strGetMarcStateName(brief(2)),
                               m_strMarcNo};
    for (int c = 0; c < 12; ++c)
        vsBookInfo->setTextMatrix(row, c, cells[c]);
}

void frmBookInfo::frmBookInfoSet()
{
    // one look-up table for the whole list instead of a search of the cache per row
    QHash<QString, qint32> cacheIndex;
    for (qint32 i = 0; i + 1 < g_arrBriefCache.size(); ++i) {
        if (!cacheIndex.contains(g_arrBriefCache.at(i)[0]))
            cacheIndex.insert(g_arrBriefCache.at(i)[0], i);
    }

    // A copy, so that the run does not depend on the global list, which another search may
    // replace.
    const QueryResult list = g_arrBookList;
    const bool filled = m_fill.run(*this, list.recordCount(), [&](qint64 i) {
        m_strMarcNo = list.text(0, int(i) + 2);
        subAddBookRow(cacheIndex.value(m_strMarcNo, -1));
    });
    if (!filled)
        return;
    if (vsBookInfo->rows() < 2)
        return;
    // The loop leaves m_strMarcNo at the last record added; making row 1 current sets it to the
    // first.
    vsBookInfo->select(1, 0, 1, vsBookInfo->cols() - 1);
    makeListRowCurrent();
}

void frmBookInfo::makeListRowCurrent()
{
    const int row = vsBookInfo->row();
    if (row <= 0)
        return;
    m_strMarcNo = vsBookInfo->textMatrix(row, 11);
    {
        // The signal is held back so that the change of tab does not load the details as well;
        // showTab below does it once, for the new record.
        const QSignalBlocker blocker(tbsBookInfo);
        tbsBookInfo->setCurrentIndex(1);
    }
    subShowBookHead(row);
    showTab();
}

void frmBookInfo::subShowBookHead(int row)
{
    m_strMarcNo = vsBookInfo->textMatrix(row, 11);
    // For r = 1 and c = 2 the source is list column 9, the call number, which goes to row 3,
    // column 8 of the header.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            vsBook->setTextMatrix(info::kHeadRows[r], info::kHeadCols[c], vsBookInfo->textMatrix(row, kHeadSource[r][c]));
    }
}

void frmBookInfo::layoutTab(const QString &key)
{
    layoutDetail(key);
    subSetInfoCols(key);
}

void frmBookInfo::loadTab(const QString &key)
{
    if (const auto *loader = tabLoaders().find(key))
        (*loader)(*this);
    // the backup loader counts the rows it adds to those the range shows
    if (key == info::kLendHistoryBak)
        return;
    infoGrid().showRowCount();
    // a name of the labelled list stands beside the first line of its wrapped value
    const auto alignment = key == kSimple ? platform::GridAlignment::LeftTop : platform::GridAlignment::LeftCenter;
    if (vsInfo->rows() > 1 && vsInfo->cols() > 1)
        vsInfo->setCellAlignment({1, 1, vsInfo->rows() - 1, vsInfo->cols() - 1}, alignment);
}

// Of vsInfo, vsItemInfo and txtMarc exactly one is set visible: txtMarc for MarcInfo, vsItemInfo
// for CallNoInfo with the second option button, and vsInfo in the remaining cases.
void frmBookInfo::layoutDetail(const QString &key)
{
    const bool copies = key == kCallNoInfo;
    const bool marc = key == kMarcInfo;
    const bool history = key == kLendHistory;
    optInfo[0]->parentWidget()->setVisible(copies);
    fraDate->setVisible(history);
    txtMarc->setVisible(marc);
    vsItemInfo->setVisible(copies && optInfo[1]->isChecked());
    vsInfo->setVisible(!marc && !(copies && optInfo[1]->isChecked()));
}

void frmBookInfo::subSetInfoCols(const QString &key)
{
    layoutInfoGrid(key, 300, 1890);
    if (key != kCallNoInfo)
        return;
    // CallNoInfo fills both grids, so the copies grid is laid out too. Its column 5, the present
    // location, is loaded but hidden.
    vsItemInfo->clear();
    m_items->layout(info::book::bookItemHeadings(), 300, 1890, true);
    vsItemInfo->setColHidden(5, true);
    vsItemInfo->setBackColorOutside(palette().color(QPalette::Window));
}

QString frmBookInfo::quickSearchCode() const
{
    const int position = cboQuickSearch->currentIndex();
    if (position < 0 || position >= g_arrSearchRoutes.size())
        return {};
    return g_arrSearchRoutes.at(position).code;
}

QString frmBookInfo::quickSearchText() const
{
    return txtQuickSearch->text().trimmed().toUpper();
}

// The box stays checked when the route changes, so its action's visibility is tested too; under
// routes other than 92 and 93 the box has no effect.
bool frmBookInfo::onlySearchedCopy() const
{
    return m_onlyAction->isVisible() && chkOnly->isChecked();
}

void frmBookInfo::cboQuickSearch_Click()
{
    // With this cleared, cmdBookSeek_Click rebuilds a loaded dialog, because neither an empty nor
    // a typed text passes its test.
    m_strLastSearchText.clear();
    txtQuickSearch->setFocus();
    txtQuickSearch->deselect();
    txtQuickSearch->end(false);
    const QString code = quickSearchCode();
    m_onlyAction->setVisible(false);
    if (code == u"92"_s) {
        chkOnly->setText(u"仅显示本财产相关流通信息"_s);
        m_onlyAction->setVisible(true);
    } else if (code == u"93"_s) {
        chkOnly->setText(u"仅显示本条码相关流通信息"_s);
        m_onlyAction->setVisible(true);
    }
}

void frmBookInfo::txtQuickSearch_Enter()
{
    // A bar code is put back into the box trimmed and in upper case, and an empty one ends
    // quietly; on other routes an empty text leads to the message below.
    if (quickSearchCode() == u"93"_s) {
        if (quickSearchText().isEmpty())
            return;
        txtQuickSearch->setText(quickSearchText());
    }
    if (intQuickSearch() > 0) {
        vsBookInfo->setRows(1);
        const QPointer<frmBookInfo> self(this);
        frmBookInfoSet();
        if (self)
            m_strLastSearchText = quickSearchText();
        return;
    }
    LIB_MsgBox(u"IBM001"_s);
}

// Returns the number of hits, with 0 also for no route, nothing to search for and a failed select.
// The hits go to g_arrBookList, and the brief cache is loaded with the same statement so that
// frmBookInfoSet finds their texts. Each path after setting the wait cursor restores it, as
// override cursors are stacked.
qint32 frmBookInfo::intQuickSearch()
{
    if (cboQuickSearch->currentIndex() < 0)
        return 0;
    const QString statement = info::book::quickSearchStatement(quickSearchCode(), quickSearchText());
    if (statement.isEmpty())
        return 0;
    g_strSQL = statement;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, g_arrBookList));
    if (g_nRetCode < 0) {
        QGuiApplication::restoreOverrideCursor();
        LIB_ShowError();
        return 0;
    }
    BM_LoadBriefRecords(statement);
    QGuiApplication::restoreOverrideCursor();
    return g_arrBookList.recordCount();
}

void frmBookInfo::tbStandard_Search()
{
    if (!quickSearchText().isEmpty())
        txtQuickSearch_Enter();
    else
        cmdBookSeek_Click();
}

void frmBookInfo::cmdBookSeek_Click()
{
    // While g_nBookSeekLoaded is 1, a kept dialog is used again only if the quick-search text is
    // unchanged and not empty. After the delete seekDialog tests as null, so the next block builds
    // a new one.
    if (seekDialog && g_nBookSeekLoaded == 1) {
        const QString text = quickSearchText();
        if (text.isEmpty() || text != m_strLastSearchText)
            delete seekDialog; // loads afresh with the quick search as its first condition
    }
    if (!seekDialog) {
        m_strLastSearchText = quickSearchText();
        seekDialog = new frmMarcNoSeek(*this);
    }
    // exec runs its own event loop, in which the window or the dialog can be destroyed; both are
    // checked before anything else is touched.
    const QPointer<frmBookInfo> self(this);
    const int answer = seekDialog->exec();
    if (!self || !seekDialog)
        return;
    if (answer == QDialog::Rejected) {
        delete seekDialog; // Cancel and the close box unload it
        return;
    }
    if (!yesSel || seekDialog->varBookLst.recordCount() < 1)
        return;
    g_arrBookList = seekDialog->varBookLst;
    vsBookInfo->setRows(1);
    frmBookInfoSet();
    if (self && !m_fill.closing())
        selectTab(u"BaseInfo"_s);
}

void frmBookInfo::optInfo_Click(int index)
{
    vsInfo->setVisible(index == 0);
    vsItemInfo->setVisible(index == 1);
    (index == 0 ? vsInfo : vsItemInfo)->raise();
}

void frmBookInfo::cmdRefresh_Click()
{
    const QString from = dtpFrom->date().toString(u"yyyy-MM-dd"_s);
    const QString to = dtpTo->date().toString(u"yyyy-MM-dd"_s);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Column 9 holds the lending date and 10 the return date, one more than their fields in
    // kHistorySelect.
    const int dateCol = cboLend->currentIndex() == 0 ? 9 : 10;
    const QPointer<frmBookInfo> self(this);
    int shown = 0;
    for (int r = 1; r < vsInfo->rows(); ++r) {
        QCoreApplication::processEvents();
        if (!self || m_fill.closing())
            break;
        // The time is cut off, so both end days count in full. Dates written yyyy-MM-dd sort as
        // text in time order; a row without a date is hidden.
        const QString day = vsInfo->textMatrix(r, dateCol).left(10);
        const bool hide = day.isEmpty() || day < from || day > to;
        vsInfo->setRowHidden(r, hide);
        if (!hide)
            ++shown;
    }
    QGuiApplication::restoreOverrideCursor();
    if (!self)
        return;
    vsInfo->setRow(0);
    vsInfo->setCol(0);
    // The corner cell shows the count of visible rows, to which subShowLendHistoryBak adds its
    // own.
    vsInfo->setTextMatrix(0, 0, QString::number(shown));
}

void frmBookInfo::subPrintBookInfo()
{
    const QString key = selectedTabKey();
    if (key == kMarcInfo)
        return;
    const bool copies = key == kCallNoInfo && !optInfo[0]->isChecked();
    printTab(copies ? itemGrid() : infoGrid(), u"书刊信息"_s);
}

void frmBookInfo::closeEvent(QCloseEvent *event)
{
    InfoWindow::closeEvent(event);
    // pInitialize reads this index back; -1, no choice, is stored as 0.
    platform::settings::saveSetting(SETTING_QUICK_LIST, std::max(0, cboQuickSearch->currentIndex()));
    delete seekDialog;
}

bool frmBookInfo::eventFilter(QObject *watched, QEvent *event)
{
    // a click in the MARC text selects all of it for copying
    if (watched == txtMarc->viewport() && event->type() == QEvent::MouseButtonRelease)
        txtMarc->selectAll();
    return InfoWindow::eventFilter(watched, event);
}
