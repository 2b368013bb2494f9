#include "info/book/frmBookInfo.h"

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "core/LibUserFont.h"
#include "info/InfoDateFrame.h"
#include "info/InfoGrid.h"
#include "info/InfoHeader.h"
#include "info/InfoPrint.h"
#include "info/InfoTabBar.h"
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

const QString kLendHistory = u"LendHistory"_s;
const QString kCallNoInfo = u"CallNoInfo"_s;
const QString kMarcInfo = u"MarcInfo"_s;

// List column of each header value: rows 1, 3, 5 by columns 2, 5, 8.
constexpr int kHeadSource[3][3] = {{1, 5, 8}, {2, 6, 9}, {3, 7, 10}};

int pixels(const QWidget *widget, int twips, Qt::Orientation orientation = Qt::Vertical)
{
    return int(std::lround(platform::twipsToPixels(twips, platform::logicalDpi(widget, orientation))));
}

OutlineGrid *newGrid(const QString &name)
{
    auto *grid = new OutlineGrid;
    grid->setObjectName(name);
    return grid;
}

} // namespace

info::InfoTabLoaders<frmBookInfo> &frmBookInfo::tabLoaders()
{
    static info::InfoTabLoaders<frmBookInfo> loaders = info::book::bookTabLoaders();
    return loaders;
}

frmBookInfo::frmBookInfo(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"frmBookInfo"_s);
    setWindowTitle(u"书刊信息查询"_s);
    buildControls();
    resize(pixels(this, 13500, Qt::Horizontal), pixels(this, 9000));
}

frmBookInfo::~frmBookInfo()
{
    delete seekDialog;
}

void frmBookInfo::buildControls()
{
    tbStandard = new QToolBar;
    tbStandard->setObjectName(u"tbStandard"_s);
    tbStandard->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actSearch = tbStandard->addAction(u"检索"_s);
    actSearch->setObjectName(u"Search"_s);
    actPrev = tbStandard->addAction(u"上一条"_s);
    actPrev->setObjectName(u"Prev"_s);
    actNext = tbStandard->addAction(u"下一条"_s);
    actNext->setObjectName(u"Next"_s);
    actPrint = tbStandard->addAction(u"打印"_s);
    actPrint->setObjectName(u"Print"_s);
    tbStandard->addSeparator();
    cboQuickSearch = new QComboBox;
    cboQuickSearch->setObjectName(u"cboQuickSearch"_s);
    cboQuickSearch->setMinimumContentsLength(8);
    tbStandard->addWidget(cboQuickSearch);
    txtQuickSearch = new QLineEdit;
    txtQuickSearch->setObjectName(u"txtQuickSearch"_s);
    txtQuickSearch->setMaxLength(g_iIdxContMaxLen);
    txtQuickSearch->setFixedWidth(pixels(this, 2245, Qt::Horizontal));
    tbStandard->addWidget(txtQuickSearch);
    chkOnly = new QCheckBox(u"仅显示本财产（条码）相关流通信息"_s);
    chkOnly->setObjectName(u"chkOnly"_s);
    chkOnly->setChecked(true);
    m_onlyAction = tbStandard->addWidget(chkOnly);

    vsBook = newGrid(u"vsBook"_s);
    vsBook->setFixedHeight(pixels(this, 1410));
    vsBookInfo = newGrid(u"vsBookInfo"_s);
    vsBookInfo->setFixedHeight(pixels(this, 1650));
    tbsBookInfo = new QTabBar;
    tbsBookInfo->setObjectName(u"tbsBookInfo"_s);
    tbsBookInfo->setExpanding(false);
    tbsBookInfo->setUsesScrollButtons(true);
    tbsBookInfo->installEventFilter(this);
    vsInfo = newGrid(u"vsInfo"_s);
    vsItemInfo = newGrid(u"vsItemInfo"_s);
    txtMarc = new QPlainTextEdit;
    txtMarc->setObjectName(u"txtMarc"_s);
    txtMarc->setReadOnly(true);
    optInfo[0] = new QRadioButton(u"同种书刊"_s);
    optInfo[0]->setObjectName(u"optInfo0"_s);
    optInfo[1] = new QRadioButton(u"复本情况"_s);
    optInfo[1]->setObjectName(u"optInfo1"_s);
    optInfo[1]->setChecked(true);

    const info::InfoDateFrame date = info::buildInfoDateFrame();
    fraDate = date.frame;
    cboLend = date.kind;
    dtpFrom = date.from;
    dtpTo = date.to;
    cmdRefresh = date.refresh;
    cmdBak = date.backup;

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

    m_list = new InfoGrid(*vsBookInfo, InfoGrid::ColumnChooser);
    m_info = new InfoGrid(*vsInfo, InfoGrid::ColumnChooser | InfoGrid::RowMarking | InfoGrid::HeadingSort);
    m_items = new InfoGrid(*vsItemInfo, InfoGrid::ColumnChooser | InfoGrid::RowMarking);
    for (OutlineGrid *grid : {vsBookInfo, vsInfo, vsItemInfo}) {
        grid->setSelectionMode(platform::SelectionMode::ByRow);
        grid->setAllowUserResizing(true);
    }
    vsBook->installEventFilter(this);
    txtMarc->viewport()->installEventFilter(this);

    connect(actSearch, &QAction::triggered, this, &frmBookInfo::tbStandard_Search);
    connect(actPrint, &QAction::triggered, this, &frmBookInfo::subPrintBookInfo);
    connect(cboQuickSearch, &QComboBox::activated, this, &frmBookInfo::cboQuickSearch_Click);
    connect(txtQuickSearch, &QLineEdit::returnPressed, this, &frmBookInfo::txtQuickSearch_Enter);
    connect(chkOnly, &QCheckBox::clicked, this, &frmBookInfo::dispatchTab);
    connect(tbsBookInfo, &QTabBar::currentChanged, this, &frmBookInfo::dispatchTab);
    connect(optInfo[0], &QRadioButton::clicked, this, [this] { optInfo_Click(0); });
    connect(optInfo[1], &QRadioButton::clicked, this, [this] { optInfo_Click(1); });
    connect(cmdRefresh, &QPushButton::clicked, this, &frmBookInfo::cmdRefresh_Click);
    connect(cmdBak, &QPushButton::clicked, this, &frmBookInfo::appendBackupHistory);
    connect(vsBookInfo, &OutlineGrid::clicked, this, &frmBookInfo::makeListRowCurrent);
    connect(vsBookInfo, &OutlineGrid::keyUp, this, [this](int *key, Qt::KeyboardModifiers) {
        if (*key == 38 || *key == 40)
            makeListRowCurrent();
    });
    connect(vsInfo, &OutlineGrid::keyUp, this, [this](int *key, Qt::KeyboardModifiers) {
        if (*key == 45 && selectedTabKey() == kLendHistory)
            appendBackupHistory();
    });
    // a header value can be selected and copied; what is typed there is put back
    connect(vsBook, &OutlineGrid::beforeEdit, this, [this](int row, int col, bool *cancel) {
        *cancel = col % 3 != 2;
        m_headText = vsBook->textMatrix(row, col);
    });
    connect(vsBook, &OutlineGrid::afterEdit, this,
            [this](int row, int col) { vsBook->setTextMatrix(row, col, m_headText); });
}

void frmBookInfo::pInitialize()
{
    LIB_CenterForm(this, 0);
    m_fill.reset();
    subInitBookHead();
    subInitBookList();
    subInitBookTabs();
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

    {
        const QSignalBlocker blocker(cboLend);
        cboLend->clear();
        cboLend->addItems({u"借阅时间范围"_s, u"还书时间范围"_s});
        cboLend->setCurrentIndex(0);
    }
    const QDate today = QDate::fromString(LIB_GetSysVar(1).toString(), u"yyyy-MM-dd"_s);
    dtpTo->setDate(today);
    dtpFrom->setDate(today.addDays(-365));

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
    m_list->layout(headings);
    vsBookInfo->setCols(12);
    vsBookInfo->setColHidden(11, true);
    vsBookInfo->setBackColorOutside(palette().color(QPalette::Window));
}

void frmBookInfo::subInitBookTabs()
{
    info::fillInfoTabBar(*tbsBookInfo, info::book::bookInfoTabs());
}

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

    const QueryResult list = g_arrBookList;
    const bool filled = m_fill.run(*this, list.recordCount(), [&](qint64 i) {
        m_strMarcNo = list.text(0, int(i) + 2);
        subAddBookRow(cacheIndex.value(m_strMarcNo, -1));
    });
    if (!filled)
        return;
    if (vsBookInfo->rows() < 2)
        return;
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
        const QSignalBlocker blocker(tbsBookInfo);
        tbsBookInfo->setCurrentIndex(1);
    }
    subShowBookHead(row);
    dispatchTab();
}

void frmBookInfo::subShowBookHead(int row)
{
    m_strMarcNo = vsBookInfo->textMatrix(row, 11);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            vsBook->setTextMatrix(info::kHeadRows[r], info::kHeadCols[c], vsBookInfo->textMatrix(row, kHeadSource[r][c]));
    }
}

QString frmBookInfo::selectedTabKey() const
{
    return info::selectedInfoTab(*tbsBookInfo);
}

void frmBookInfo::selectTab(const QString &key)
{
    if (info::setSelectedInfoTab(*tbsBookInfo, key))
        dispatchTab();
}

void frmBookInfo::dispatchTab()
{
    const QString key = selectedTabKey();
    tbsBookInfo->setToolTip(key == kLendHistory ? u"按 Insert 键可显示借阅历史备份表中的借阅历史记录"_s : QString());
    layoutDetail(key);
    subSetInfoCols(key);
    if (m_strMarcNo.isEmpty()) {
        vsInfo->setRows(1);
        vsInfo->setTextMatrix(0, 0, QString());
        return;
    }
    m_strBakMarcNo.clear();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (const auto *loader = tabLoaders().find(key))
        (*loader)(*this);
    m_info->showRowCount();
    if (vsInfo->rows() > 1 && vsInfo->cols() > 1)
        vsInfo->setCellAlignment({1, 1, vsInfo->rows() - 1, vsInfo->cols() - 1}, platform::GridAlignment::LeftCenter);
    QGuiApplication::restoreOverrideCursor();
}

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
    vsInfo->setRedraw(platform::RedrawMode::Off);
    vsInfo->clear();
    const info::InfoTab *tab = info::findInfoTab(info::book::bookInfoTabs(), key);
    m_info->layout(tab ? tab->headings : QStringList());
    vsInfo->setForeColor(Qt::black);
    vsInfo->setBackColorOutside(palette().color(QPalette::Window));
    vsInfo->setRedraw(platform::RedrawMode::On);
    if (key != kCallNoInfo)
        return;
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

bool frmBookInfo::onlySearchedCopy() const
{
    return m_onlyAction->isVisible() && chkOnly->isChecked();
}

void frmBookInfo::cboQuickSearch_Click()
{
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
    if (seekDialog && g_nBookSeekLoaded == 1) {
        const QString text = quickSearchText();
        if (text.isEmpty() || text != m_strLastSearchText)
            delete seekDialog; // loads afresh with the quick search as its first condition
    }
    if (!seekDialog) {
        m_strLastSearchText = quickSearchText();
        seekDialog = new frmMarcNoSeek(*this);
    }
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
    const int dateCol = cboLend->currentIndex() == 0 ? 9 : 10;
    const QPointer<frmBookInfo> self(this);
    int shown = 0;
    for (int r = 1; r < vsInfo->rows(); ++r) {
        QCoreApplication::processEvents();
        if (!self || m_fill.closing())
            break;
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
    vsInfo->setTextMatrix(0, 0, QString::number(shown));
}

void frmBookInfo::appendBackupHistory()
{
    if (m_strMarcNo == m_strBakMarcNo)
        return;
    m_strBakMarcNo = m_strMarcNo;
    if (const auto *loader = tabLoaders().find(info::kLendHistoryBak))
        (*loader)(*this);
}

void frmBookInfo::subPrintBookInfo()
{
    const QString key = selectedTabKey();
    if (key == kMarcInfo)
        return;
    const bool copies = key == kCallNoInfo && !optInfo[0]->isChecked();
    info::printInfoGrid(copies ? itemGrid() : infoGrid(), tbsBookInfo->tabText(tbsBookInfo->currentIndex()), u"书刊信息"_s);
}

void frmBookInfo::closeEvent(QCloseEvent *event)
{
    m_fill.closeRequested(*this);
    platform::settings::saveSetting(SETTING_QUICK_LIST, std::max(0, cboQuickSearch->currentIndex()));
    delete seekDialog;
    event->accept();
}

void frmBookInfo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        txtQuickSearch->setFocus();
    QWidget::changeEvent(event);
}

bool frmBookInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tbsBookInfo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && selectedTabKey() == kLendHistory) {
        appendBackupHistory();
        return true;
    }
    // a click in the MARC text selects all of it for copying
    if (watched == txtMarc->viewport() && event->type() == QEvent::MouseButtonRelease)
        txtMarc->selectAll();
    if (watched == vsBook && event->type() == QEvent::Resize)
        info::sizeHeaderGrid(*vsBook);
    return QWidget::eventFilter(watched, event);
}
