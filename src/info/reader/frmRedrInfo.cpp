/*
 * Shows one reader at a time from the library database: a typed query, the search dialog or a
 * click in the list picks the reader, and the header, the list row and the selected tab follow.
 * The current reader is held in g_strRedrCertId and g_strRedrBarcode, which have to be set before
 * subInitForm or a tab loader runs. A single hit goes through frmRedrInfoSet in mode 0; several
 * are listed in mode 1, after which the first row is treated as clicked, in mode 2. pInitialize
 * supplies the query types and list headings that the look-ups rely on.
 */
#include "info/reader/frmRedrInfo.h"

#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibText.h"
#include "core/LibUserFont.h"
#include "info/InfoGrid.h"
#include "info/InfoHeader.h"
#include "info/reader/ReaderPortrait.h"
#include "info/reader/frmGeneralInfo.h"
#include "info/reader/frmRedrSearch.h"
#include "platform/Twips.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::OutlineGrid;

namespace {

const QString kLendInfo = u"LendInfo"_s;
const QString kLendHistory = u"LendHistoryInfo"_s;
const QString kCredit = u"Credit"_s;

// Fields of the header query, in select-list order.
enum HeadField { Barcode, CertId, Name, IdCard, TypeName, Unit, Grade, Occupation, GradeGroup, DepId, TypeCode, Code02 };

// The header values by band and pair: the field each shows.
constexpr int kHeadFields[3][3] = {{Barcode, Name, Grade}, {CertId, TypeName, DepId}, {IdCard, Unit, GradeGroup}};

info::InfoWindowParts readerWindowParts()
{
    return {u"frmRedrInfo"_s, u"读者信息查询"_s, 13500, 9600,
            {{u"Search"_s, u"查询"_s}, {u"Print"_s, u"打印"_s}, {u"General"_s, u"通用证"_s}},
            u"cboQuery"_s, u"txtQuery"_s, u"vsRedr"_s, u"vsRedrInfo"_s, u"tbsRedrInfo"_s,
            info::reader::readerInfoTabs(), kLendHistory};
}

QWidget *panel(const QString &name, QWidget *content)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(content);
    return frame;
}

// One star per character, so the length still shows: an 18-character number gives 18 stars, an
// empty one stays empty.
QString masked(const QString &idCard)
{
    return QString(idCard.size(), u'*');
}

// The reader's card with the highest state, the latest issued among equal states; a reader
// without a card, or of a type or grade the code tables lack, still shows its own fields.
QString headerSql(const QString &certId)
{
    // The select list has to keep the order of HeadField, because subInitForm reads each value by
    // its enum position: reader.code02 comes twelfth and is read as field 11.
    return u" SELECT reader_cert.redr_cert_id, reader.cert_id, reader.name, reader.id_card, "
           u"reader_type.redr_type_name, reader.dept, lend_grd.remark, reader.occupation, reader.code01, "
           u"reader.r_dep_id, reader.redr_type_code, reader.code02 "
           u"  FROM reader LEFT JOIN reader_cert ON reader.cert_id=reader_cert.cert_id "
           u"  LEFT JOIN reader_type ON reader.redr_type_code=reader_type.redr_type_code "
           u"  LEFT JOIN lend_grd ON reader.lend_grd=lend_grd.lend_grd "
           u" WHERE reader.cert_id="_s
        + LIB_Quote(certId) + u" ORDER BY reader_cert.cert_flag DESC, reader_cert.oper_date DESC "_s;
}

} // namespace

info::reader::ReaderTabLoaders &frmRedrInfo::tabLoaders()
{
    // Built once, on the first call, and shared from then on. The caller gets a reference, so a
    // loader added through it serves windows that are already open as well.
    static info::reader::ReaderTabLoaders loaders = [] {
        info::reader::ReaderTabLoaders all;
        info::reader::addCirculationTabLoaders(all);
        info::reader::addAccountTabLoaders(all);
        return all;
    }();
    return loaders;
}

// The base class creates the tool bar, query box, grids and tab strip from readerWindowParts; the
// constructor fetches them, adds the portrait and stacks everything from top to bottom. No reader
// is read here.
frmRedrInfo::frmRedrInfo(QWidget *parent)
    : InfoWindow(readerWindowParts(), parent)
{
    actGeneral = toolAction(u"General"_s);
    actGeneral->setToolTip(u"通用证情况"_s);
    actGeneral->setEnabled(false);
    cboQuery = queryKind();
    txtQuery = queryText();

    imgRedr = new QLabel;
    imgRedr->setObjectName(u"imgRedr"_s);
    imgRedr->setFixedSize(platform::twipsToPixels(1200, this), platform::twipsToPixels(1500, this, Qt::Vertical));
    imgRedr->setScaledContents(true);
    vsRedr = headerGrid();
    info::initHeaderGrid(*vsRedr, {{{u"条 码 号："_s, u"姓    名："_s, u"借阅等级："_s},
                                    {u"证 件 号："_s, u"读者类型："_s, u"系    别："_s},
                                    {u"身份证号："_s, u"单    位："_s, u"年 级 组："_s}}});
    picInfo = new QWidget;
    picInfo->setObjectName(u"picInfo"_s);
    picInfo->setFixedHeight(platform::twipsToPixels(1560, this, Qt::Vertical));
    auto *head = new QHBoxLayout(picInfo);
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(imgRedr);
    head->addWidget(vsRedr, 1);

    m_vsRedrInfo = listCells();
    QWidget *picList = panel(u"picList"_s, m_vsRedrInfo);
    picList->setFixedHeight(platform::twipsToPixels(1650, this, Qt::Vertical));

    tbsRedrInfo = tabStrip();
    // The date frame stays hidden until setDateFrame meets a tab that has a date range.
    fraDate->hide();
    auto *other = new QWidget;
    auto *otherLayout = new QVBoxLayout(other);
    otherLayout->setContentsMargins(0, 0, 0, 0);
    otherLayout->setSpacing(2);
    otherLayout->addWidget(tbsRedrInfo);
    otherLayout->addWidget(fraDate);
    otherLayout->addWidget(vsInfo, 1);
    QWidget *picOtherInfo = panel(u"picOtherInfo"_s, other);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(tbStandard);
    layout->addWidget(picInfo);
    layout->addWidget(picList);
    layout->addWidget(picOtherInfo, 1);


    connect(actSearch, &QAction::triggered, this, &frmRedrInfo::tbStandard_Search);
    connect(actPrint, &QAction::triggered, this, &frmRedrInfo::subPrintRedrInfo);
    connect(actGeneral, &QAction::triggered, this, &frmRedrInfo::cmdGeneral_Click);
    // activated comes from a choice by the user and not from setCurrentIndex, so a new query type
    // empties the box while a change made by the program does not.
    connect(cboQuery, &QComboBox::activated, txtQuery, &QLineEdit::clear);
    connect(txtQuery, &QLineEdit::returnPressed, this, &frmRedrInfo::txtQuery_Enter);
    connect(m_vsRedrInfo, &OutlineGrid::clicked, this, &frmRedrInfo::vsRedrInfo_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmRedrInfo::cmdRefresh_Click);
}

void frmRedrInfo::pInitialize()
{
    LIB_CenterForm(this, 0);
    vsRedr->setBackColorOutside(palette().color(QPalette::Window));
    subInitRedrList();
    actGeneral->setEnabled(false);
    m_strGeneralCertId.clear();
    subInitTabs();
    subInitForm();
    txtQuery->clear();
    {
        // Keeps the combo box silent while it is emptied and refilled. The order of the entries is
        // a contract: txtQuery_Enter casts the index to ReaderKey, and the search dialog maps the
        // same index to one of its condition rows.
        const QSignalBlocker blocker(cboQuery);
        cboQuery->clear();
        cboQuery->addItems({g_arrReaderCertCaptions[0], g_arrReaderCaptions[0], g_arrReaderCaptions[3],
                            g_arrReaderCaptions[4], g_arrReaderCaptions[33]});
        cboQuery->setCurrentIndex(0);
    }
    lRedrSearch = 0;
    m_fill.reset();
    LIB_SetUserFont(vsInfo);
}

void frmRedrInfo::subInitRedrList()
{
    static const QStringList headings{u"条码号"_s, u"证件号"_s,   u"姓名"_s,     u"身份证号"_s, u"读者类型"_s,
                                      u"单位"_s,   u"借阅等级"_s, u"专业职业"_s, u"年级组"_s,   u"系别"_s};
    OutlineGrid &list = *m_vsRedrInfo;
    list.setRedraw(platform::RedrawMode::Off);
    list.clear();
    // The layout knows the ten headings, so the column count is set after it. Column 0 is the row
    // head, columns 1 to 10 carry the headings, and hidden column 11 keeps the reader type code
    // that subInitForm writes.
    listGrid().layout(headings, 300, 1400);
    list.setCols(12);
    list.setColHidden(11, true);
    list.setRow(0);
    list.setCol(0);
    list.setBackColorOutside(palette().color(QPalette::Window));
    QFont font = list.font();
    font.setPointSizeF(10.5);
    list.setFont(font);
    list.setRedraw(platform::RedrawMode::On);
}

void frmRedrInfo::subInitTabs()
{
    fillTabs();
    selectTab(kLendInfo);
}

bool frmRedrInfo::subInitForm()
{
    if (g_strRedrCertId.isEmpty())
        return true;
    // The General command is switched off before the read, so a failed read cannot leave it
    // pointing at the previous reader's union card. While a list fills (mode 1) the reader on
    // display has not changed, and the command stays as it is.
    if (lRedrSearch != 1) {
        actGeneral->setEnabled(false);
        m_strGeneralCertId.clear();
    }
    g_strSQL = headerSql(g_strRedrCertId);
    QueryResult head;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, head));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        QWidget *self = this;
        LIB_UnloadForm(self);
        return false;
    }
    // Records of a QueryResult start at row 2, so this reads the first one, which the ORDER BY of
    // headerSql has made the preferred card.
    const auto field = [&head](int f) { return head.text(f, 2); };
    if (lRedrSearch != 2) {
        OutlineGrid &list = *m_vsRedrInfo;
        list.setRedraw(platform::RedrawMode::Off);
        // rows() counts the heading row, so the old count is the index of the new row: with the
        // heading alone it is 1, and the reader goes to row 1.
        const int row = list.rows();
        list.setRows(row + 1);
        list.setRow(row);
        // Field f goes to column f + 1 because column 0 is the row head; TypeCode (10) thus lands
        // in hidden column 11.
        for (int f = Barcode; f <= TypeCode; ++f)
            list.setTextMatrix(row, f + 1, field(f));
        // Replaces the plain number the loop has just written. Redraw is off until both
        // replacements are done, so neither the number nor the bare department code is painted.
        list.setTextMatrix(row, IdCard + 1, masked(field(IdCard)));
        list.setTextMatrix(row, DepId + 1, strGetDepName(field(DepId)));
        list.setRedraw(platform::RedrawMode::On);
    }
    // In mode 1 the header waits for the click on the first row that frmRedrInfoSet makes once the
    // list is complete.
    if (lRedrSearch == 1)
        return true;
    vsRedr->setRedraw(platform::RedrawMode::Off);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int f = kHeadFields[r][c];
            const QString text = f == IdCard ? masked(field(f)) : f == DepId ? strGetDepName(field(f)) : field(f);
            vsRedr->setTextMatrix(info::kHeadRows[r], info::kHeadCols[c], text);
        }
    }
    vsRedr->setRedraw(platform::RedrawMode::On);
    imgRedr->setPixmap(info::reader::defaultReaderPortrait());
    setGeneral(field(Code02));
    return true;
}

// Decides by the first "-", which has to be the last character: "A123-" has it at index 4 of 5
// characters and yields the number "A123", while "12-34-" has it at index 2 and counts as no union
// card.
void frmRedrInfo::setGeneral(const QString &code02)
{
    // a union card is written as its number followed by one "-"
    const bool unionCard = !code02.isEmpty() && code02.indexOf(u'-') == code02.size() - 1;
    m_strGeneralCertId = unionCard ? code02.chopped(1) : QString();
    actGeneral->setEnabled(unionCard);
}

// Picks the path by lRedrSearch, which the caller sets beforehand. In modes 0 and 2 the tab is
// selected only after a successful read, as a failed one is already closing the window.
void frmRedrInfo::frmRedrInfoSet(const QString &certid, const QString &barcode, const QueryResult &varSearch)
{
    if (lRedrSearch == 0 || lRedrSearch == 2) {
        g_strRedrCertId = certid;
        g_strRedrBarcode = barcode;
        if (subInitForm())
            selectTab(kLendInfo);
        return;
    }
    if (lRedrSearch != 1)
        return;
    // i counts from 0 and the records start at row 2, hence i + 2. The found list is read for its
    // certificate number alone, so that number stands in for the barcode until vsRedrInfo_Click
    // takes the real one from the list.
    const bool listed = m_fill.run(*this, varSearch.recordCount(), [&](qint64 i) {
        g_strRedrCertId = varSearch.text(0, int(i) + 2);
        g_strRedrBarcode = g_strRedrCertId;
        subInitForm();
    });
    // Filling yields to the event loop, so the window may have begun to close meanwhile; the list
    // is then left alone.
    if (!listed || m_fill.closing())
        return;
    // Row 1 is the first reader. The click that follows switches to mode 2, which fills the header
    // without appending that reader a second time.
    m_vsRedrInfo->select(1, 0, 1, m_vsRedrInfo->cols() - 1);
    vsRedrInfo_Click();
}

void frmRedrInfo::showFoundReaders(const QueryResult &found)
{
    // Keeps the heading row and drops the readers of the previous search; the rows of this one are
    // appended below it.
    m_vsRedrInfo->setRows(1);
    if (found.recordCount() == 1) {
        const QString certId = found.text(0, 2);
        lRedrSearch = 0;
        frmRedrInfoSet(certId, certId, found);
        return;
    }
    // the hourglass stays while the list fills
    const platform::ui::WaitCursor wait;
    lRedrSearch = 1;
    frmRedrInfoSet(QString(), QString(), found);
}

void FindReader(ReaderKey key, const QString &text, frmRedrInfo &window)
{
    // Without a result from the look-up the window keeps the reader and list it has.
    if (const std::optional<QueryResult> found = LookUpReaders(key, text))
        window.showFoundReaders(*found);
}

void FindReaderByBarcode(const QString &text, frmRedrInfo &window)
{
    FindReader(ReaderKey::Barcode, text, window);
}

void FindReaderByCertId(const QString &text, frmRedrInfo &window)
{
    FindReader(ReaderKey::CertId, text, window);
}

void FindReaderByIdCard(const QString &text, frmRedrInfo &window)
{
    FindReader(ReaderKey::IdCard, text, window);
}

void FindReaderByName(const QString &text, frmRedrInfo &window)
{
    FindReader(ReaderKey::Name, text, window);
}

void FindReaderByCode06(const QString &text, frmRedrInfo &window)
{
    FindReader(ReaderKey::Code06, text, window);
}

void frmRedrInfo::vsRedrInfo_Click()
{
    const OutlineGrid &list = *m_vsRedrInfo;
    // Nothing to do while the list has just its heading, or when the heading itself is the current
    // row.
    if (list.rows() < 2 || list.row() < 1)
        return;
    // List columns are the HeadField positions plus one: CertId (1) is in column 2, Barcode (0) in
    // column 1. Mode 2 does not look at the query result, so an empty one is passed on.
    g_strRedrCertId = list.textMatrix(list.row(), 2);
    g_strRedrBarcode = list.textMatrix(list.row(), 1);
    lRedrSearch = 2;
    frmRedrInfoSet(g_strRedrCertId, g_strRedrBarcode, QueryResult());
}

void frmRedrInfo::txtQuery_Enter()
{
    const QString text = txtQuery->text().trimmed();
    txtQuery->setText(text);
    if (text.isEmpty())
        return;
    // Listing several readers runs the event loop, during which the window can be destroyed. The
    // pointer turns null in that case and is tested before any member is used again.
    const QPointer<frmRedrInfo> self(this);
    {
        const platform::ui::WaitCursor wait;
        lRedrSearch = 0;
        // The entry's position is the ReaderKey; a combo box without a selection reports -1, which
        // is raised to 0.
        FindReader(ReaderKey(std::max(0, cboQuery->currentIndex())), text, *this);
    }
    if (!self || m_fill.closing())
        return;
    // With the text selected and focused, the next number typed replaces this one.
    txtQuery->selectAll();
    txtQuery->setFocus();
}

// Text in the query box is looked up directly; an empty or blank box opens the search dialog
// instead.
void frmRedrInfo::tbStandard_Search()
{
    lRedrSearch = 0;
    if (!txtQuery->text().trimmed().isEmpty())
        txtQuery_Enter();
    else
        cmdRedrQuery_Click();
}

void frmRedrInfo::cmdRedrQuery_Click()
{
    delete searchDialog; // every search starts with empty conditions
    searchDialog = new frmRedrSearch(this);
    // Both presets have to be in place before exec, because the dialog reads them when it is first
    // shown.
    searchDialog->idxCbo = cboQuery->currentIndex();
    searchDialog->txtCbo = txtQuery->text();
    // exec runs its own event loop, and the dialog may delete itself after closing. Window and
    // dialog are therefore both checked before the pick is read.
    const QPointer<frmRedrInfo> self(this);
    searchDialog->exec();
    if (!self || !searchDialog || !searchDialog->m_blnIfSelect)
        return;
    // an OK without a reader picked keeps the reader on display
    if (searchDialog->m_strRedrID.isEmpty())
        return;
    g_strRedrCertId = searchDialog->m_strRedrID;
    g_strRedrBarcode = searchDialog->m_strRedrBarcode;
    m_vsRedrInfo->setRows(1);
    lRedrSearch = 0;
    if (!subInitForm())
        return;
    const platform::ui::WaitCursor wait;
    selectTab(kLendInfo);
}

void frmRedrInfo::cmdGeneral_Click()
{
    if (m_strGeneralCertId.isEmpty())
        return;
    frmGeneralInfo general(this);
    general.G_Cert_id = m_strGeneralCertId;
    general.exec();
}

void frmRedrInfo::subInitInfoGrid(const QString &key)
{
    layoutInfoGrid(key, 600, 1800);
    for (int c = 1; c < vsInfo->cols(); ++c)
        vsInfo->setColAlignment(c, platform::GridAlignment::LeftCenter);
    vsInfo->setRow(0);
    vsInfo->setCol(0);
}

// Loan history offers two ranges, by loan date and by return date, plus the backup button; credit
// offers one. The 730 days for credit are the two years its tool tip in layoutTab promises, so the
// two must change together.
void frmRedrInfo::setDateFrame(const QString &key)
{
    const bool history = key == kLendHistory;
    if (!history && key != kCredit) {
        fraDate->hide();
        return;
    }
    resetDateRange(history ? QStringList{u"借阅时间范围"_s, u"还书时间范围"_s} : QStringList{u"时间范围"_s},
                   history ? 1826 : 730);
    cmdBak->setVisible(history);
    fraDate->show();
}

void frmRedrInfo::layoutTab(const QString &key)
{
    if (key == kCredit)
        tbsRedrInfo->setToolTip(u"默认显示最近2年的积分明细记录；按“刷新”按钮按指定时间段查看"_s);
    cmdRefresh->setToolTip(key == kCredit ? u"刷新显示指定时间段积分明细"_s : u"刷新显示指定时间段借阅历史"_s);
    subInitInfoGrid(key);
    setDateFrame(key);
    vsInfo->raise();
}

void frmRedrInfo::loadTab(const QString &key)
{
    if (const auto *loader = tabLoaders().find(key)) {
        // The second entry of the range box, the return date, is passed as 1; the first entry and
        // no selection at all are passed as 0.
        info::reader::ReaderTabView view{infoGrid(), g_strRedrCertId, cboLend->currentIndex() == 1 ? 1 : 0,
                                         dtpFrom->date(), dtpTo->date()};
        (*loader)(view);
    }
    // a single row shows no count
    infoGrid().showRowCount(2);
    tbsRedrInfo->update();
}

void frmRedrInfo::cmdRefresh_Click()
{
    if (g_strRedrCertId.isEmpty())
        return;
    const platform::ui::WaitCursor wait;
    // the grid is loaded afresh for the range: the backup rows go with the rest
    vsInfo->setRows(1);
    forgetBackupHistory();
    // The date range is offered for credit and loan history alone, so a key other than credit
    // means loan history.
    loadAndFit(selectedTabKey() == kCredit ? kCredit : kLendHistory);
}

void frmRedrInfo::subPrintRedrInfo()
{
    // personal columns that the tab hides stay out of print
    QSet<int> leftOut;
    // Columns are recognised by their heading in row 0. A hidden column whose heading is not a
    // personal one is not added to the set.
    for (int c = 1; c < vsInfo->cols(); ++c) {
        if (vsInfo->colHidden(c) && info::reader::readerPersonalHeadings().contains(vsInfo->textMatrix(0, c)))
            leftOut.insert(c);
    }
    printTab(infoGrid(), u"读者信息"_s, leftOut);
}

void frmRedrInfo::closeEvent(QCloseEvent *event)
{
    InfoWindow::closeEvent(event);
    // The QPointer becomes null with the deletion, which is what cmdRedrQuery_Click tests when its
    // exec returns.
    delete searchDialog;
}
