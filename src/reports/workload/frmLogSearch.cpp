/*
 * Searches the operation log and shows the entries in an upper grid, with the book and reader of
 * the chosen entry in a lower one. A search reads a first page at once and, if there is more,
 * leaves the rest to a timer; printing reads that rest itself if it is still due. m_search and
 * m_runHeadings hold the conditions and headings of the run, so later changes in the panel do not
 * reach it. m_restPending and m_run keep a late timer call from reading twice or for an older
 * search.
 */
#include "reports/workload/frmLogSearch.h"

#include "codes/basCodeFunc.h"
#include "core/LibEditGrid.h"
#include "core/LibError.h"
#include "core/LibMarcSelect.h"
#include "core/LibQuery.h"
#include "core/LibText.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/workload/LogCounting.h"
#include "reports/workload/LogPanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::workload;

namespace {

const QStringList &defaultDataNames()
{
    static const QStringList names{u"事务内容一"_s, u"事务内容二"_s, u"事务内容三"_s};
    return names;
}

} // namespace

frmLogSearch::frmLogSearch(QWidget *parent) : ReportFrame(u"日志查询"_s, 8670, 12720, parent)
{
    auto *frame = new QGroupBox(u"查询条件"_s, this);
    auto *grid = new QGridLayout(frame);
    m_panel = new LogPanel(frame);
    txtMarc = new QLineEdit(frame);
    txtPropNo = new QLineEdit(frame);
    txtCertId = new QLineEdit(frame);
    QList<std::pair<QLabel *, QWidget *>> fields{
        {new QLabel(u"起始日期"_s, frame), m_panel->DTPicker1[0]}, {new QLabel(u"截止日期"_s, frame), m_panel->DTPicker1[1]},
        {new QLabel(u"工作人员"_s, frame), m_panel->cboWkr},       {new QLabel(u"计算机名"_s, frame), m_panel->cboCpt},
        {new QLabel(u"业务类型"_s, frame), m_panel->cboType},      {new QLabel(u"操作类型"_s, frame), m_panel->cboTypeDetail},
        {new QLabel(u"MARC记录号"_s, frame), txtMarc},             {new QLabel(u"财产号"_s, frame), txtPropNo},
        {new QLabel(u"读者证件号"_s, frame), txtCertId}};
    for (size_t i = 0; i < 3; ++i) {
        lblData[i] = new QLabel(defaultDataNames().at(qsizetype(i)), frame);
        txtData[i] = new QLineEdit(frame);
        fields.push_back({lblData[i], txtData[i]});
    }
    // Three pairs of label and field fill a row: field 4 goes to row 1, with its label in column 2
    // and its input in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(fields.at(i).first, i / 3, (i % 3) * 2);
        grid->addWidget(fields.at(i).second, i / 3, (i % 3) * 2 + 1);
    }
    setConditions(frame);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    spdLog = new platform::SheetGrid(splitter);
    spdLog->setOperationMode(platform::SheetOperationMode::SingleSelect);
    spdInfo = new platform::SheetGrid(splitter);
    spdInfo->setOperationMode(platform::SheetOperationMode::ReadOnly);
    spdInfo->setMaxCols(4);
    spdInfo->setMaxRows(7);
    const QStringList heading{u"书目信息"_s, {}, u"读者信息"_s, {}};
    const QStringList book{u"索  书 号"_s, u"题      名"_s, u"责  任 者"_s, u"I  S  B N"_s,
                           u"出  版 社"_s, u"出  版 年"_s, u"文献类型"_s};
    const QStringList reader{u"姓      名"_s, u"证  件 号"_s, u"条  码 号"_s, u"读者类型"_s,
                             u"单       位"_s, u"年       级"_s, u"系       别"_s};
    // Labels take columns 1 and 3, which leaves 2 and 4 for the values that showDetails clears and
    // fills.
    for (int c = 0; c < 4; ++c)
        spdInfo->setText(c + 1, 0, heading.at(c));
    for (int r = 1; r <= 7; ++r) {
        spdInfo->setText(1, r, book.at(r - 1));
        spdInfo->setText(3, r, reader.at(r - 1));
    }
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    setResult(splitter);
    connect(spdLog, &platform::SheetGrid::clicked, this, [this](int, int row) { showDetails(row); });
    connect(m_panel, &LogPanel::operationChosen, this, &frmLogSearch::LoadDataNames);
    m_panel->fillAll();
    // InitGrid copies the texts of the data labels into its headings, so the labels must exist by
    // now.
    InitGrid();
    printButton()->setEnabled(false); // nothing to print before a search
    LIB_CenterForm(this, 0);
}

// Fits the three data fields to the chosen operation. All are first cleared, locked and given
// their default names, then those the operation uses are unlocked; after a failed query or an
// unknown operation they stay locked.
void frmLogSearch::LoadDataNames()
{
    for (size_t i = 0; i < 3; ++i) {
        txtData[i]->clear();
        txtData[i]->setReadOnly(true);
        txtData[i]->setEnabled(false);
        lblData[i]->setText(defaultDataNames().at(qsizetype(i)));
    }
    const auto unlock = [this](size_t i) {
        txtData[i]->setReadOnly(false);
        txtData[i]->setEnabled(true);
    };
    // Index 0 or no choice means no particular operation, so all three fields stay open under
    // their default names.
    if (m_panel->cboTypeDetail->currentIndex() <= 0) {
        for (size_t i = 0; i < 3; ++i)
            unlock(i);
        return;
    }
    g_strSQL = u"SELECT DISTINCT data_name1, data_name2, data_name3 FROM log_type WHERE log_type = "_s
        + LIB_Quote(itemCode(m_panel->cboTypeDetail->currentText()));
    QueryResult names;
    if (LIB_DB_Select(g_strSQL, names) < 0) {
        LIB_ShowError();
        return;
    }
    if (names.recordCount() == 0)
        return;
    for (size_t i = 0; i < 3; ++i) {
        // Names come from the first record alone, in row 2. An operation that names only
        // data_name1 opens the first field and leaves the other two locked.
        const QString name = names.text(int(i), 2);
        if (!name.isEmpty()) {
            lblData[i]->setText(name);
            unlock(i);
        }
    }
}

void frmLogSearch::InitGrid()
{
    spdLog->setMaxRows(0);
    spdLog->setMaxCols(12);
    const QStringList headings{u"操作日期"_s, u"操作类型"_s,     u"业务类型"_s,   u"工作人员"_s,
                               u"计算机名"_s, u"计算机馆藏地"_s, u"MARC记录号"_s, u"财产号"_s,
                               u"读者证件号"_s};
    for (int c = 0; c < headings.size(); ++c)
        spdLog->setText(c + 1, 0, headings.at(c));
    // Columns 10 to 12 take the label texts of this moment, so a search shows the data names of
    // the operation it was run for.
    for (size_t i = 0; i < 3; ++i)
        spdLog->setText(10 + int(i), 0, lblData[i]->text());
}

void frmLogSearch::subRunStat()
{
    platform::ui::WaitCursor busy;
    InitGrid();
    printButton()->setEnabled(false);
    m_restPending = false;
    // A new number makes the timer call of an earlier search void, and clearing m_restPending
    // above drops its unread rest.
    ++m_run;
    // The conditions are copied because readRest repeats this search later, when the fields may
    // hold something else.
    m_search = LogSearchConditions{m_panel->from(), m_panel->to(), m_panel->conditions(false), txtMarc->text(),
                                   txtPropNo->text(), txtCertId->text(), {}};
    for (size_t i = 0; i < 3; ++i)
        m_search.data[i] = txtData[i]->text();
    // The first page is shown before the rest of the entries is read, so that a search over
    // a long log answers at once; one entry more tells whether there is a rest.
    QueryResult entries;
    if (searchLog(m_search, kFirstPage + 1, entries) < 0)
        return;
    const bool more = entries.recordCount() > kFirstPage;
    // The extra entry is left off the grid; with fewer entries than a page, all of them are shown.
    fillLog(entries, std::min(entries.recordCount(), kFirstPage));
    m_runHeadings = m_panel->printHeadings(u"日志查询"_s);
    printButton()->setEnabled(true);
    if (spdLog->maxRows() > 0)
        spdLog->setActiveCell(1, 1);
    // With no entries, row 1 lies beyond the grid and this just clears the details of the former
    // search.
    showDetails(1);
    if (more) {
        m_restPending = true;
        // A delay of 0 lets this method return to the event loop first. The number is captured by
        // value: if search 5 starts while the call of search 4 is waiting, 4 differs from 5 and
        // nothing is read. With this window as context, the call lapses if the window is
        // destroyed.
        QTimer::singleShot(0, this, [this, run = m_run] {
            if (run == m_run)
                readRest();
        });
    }
}

// Completes the grid after a first page and tells whether it now holds the whole result. It is
// reached from the timer and from printing; whichever comes first clears the flag, and the other
// finds nothing to do.
bool frmLogSearch::readRest()
{
    if (!m_restPending)
        return true;
    m_restPending = false;
    platform::ui::WaitCursor busy;
    QueryResult entries;
    // The search runs again from the start without the page limit, so its entries replace the
    // first page instead of being added to it.
    if (searchLog(m_search, 0, entries) < 0) {
        // A first page alone would pass for the whole result.
        InitGrid();
        // Row 0 is no entry, so both halves of the details are emptied along with the grid.
        showDetails(0);
        return false;
    }
    // The user may have moved to another row since the first page was shown, so that row number is
    // noted before the refill and chosen again after it.
    const int active = spdLog->activeRow();
    fillLog(entries, entries.recordCount());
    if (active >= 1 && active <= spdLog->maxRows())
        spdLog->setActiveCell(1, active);
    showDetails(active);
    return true;
}

// Grid row r shows record row r + 1, as records start at row 2, and grid column c shows query
// column c - 1. rows must not exceed the record count.
void frmLogSearch::fillLog(const QueryResult &entries, int rows)
{
    spdLog->setRedraw(false);
    spdLog->setMaxRows(rows);
    for (int r = 1; r <= rows; ++r) {
        // Column 3 holds a business code, which is shown as its name.
        for (int c = 1; c <= 12; ++c)
            spdLog->setText(c, r, c == 3 ? GetBusinessName(entries.text(2, r + 1)) : entries.text(c - 1, r + 1));
    }
    fitLogColumns(*spdLog, 12);
    spdLog->setRedraw(true);
}

// Both halves are cleared first, so that an entry without a book or reader does not keep the
// details of the one before. The keys are then read from the grid itself, in the column order laid
// by InitGrid: 7 the MARC number, 8 the property number, 9 the reader's certificate.
void frmLogSearch::showDetails(int row)
{
    spdInfo->clearText(platform::SheetRange::block(2, 1, 2, 7));
    spdInfo->clearText(platform::SheetRange::block(4, 1, 4, 7));
    if (row < 1 || row > spdLog->maxRows())
        return;
    const QString marc = spdLog->getText(7, row);
    const QString propNo = spdLog->getText(8, row);
    if (!propNo.isEmpty() || !marc.isEmpty())
        ShowBookInfo(propNo, marc);
    const QString certId = spdLog->getText(9, row);
    if (!certId.isEmpty())
        ShowReaderInfo(certId);
}

void frmLogSearch::ShowBookInfo(const QString &propNo, const QString &marcNo)
{
    // The property number is preferred and reaches the MARC record through its copy; the MARC
    // number serves when there is none. Both queries return seven columns in the same order, so
    // the filling below works for either.
    QString sql = !propNo.isEmpty()
        ? u"SELECT a.CALL_NO, b.M_TITLE, b.M_AUTHOR, b.M_ISBN, b.M_PUBLISHER, b.M_PUB_YEAR, b.DOC_TYPE_CODE"
          u" FROM INDI_ACCT a, MARC b WHERE a.MARC_REC_NO = b.MARC_REC_NO AND a.PROP_NO = "_s + LIB_Quote(propNo)
        : u"SELECT M_CALL_NO, M_TITLE, M_AUTHOR, M_ISBN, M_PUBLISHER, M_PUB_YEAR, DOC_TYPE_CODE FROM MARC"
          u" WHERE MARC.MARC_REC_NO = "_s + LIB_Quote(marcNo);
    QueryResult book;
    if (LIB_DB_SelectMarc(sql, book) < 0) {
        // The book half stays empty without a message; the failure is not left pending.
        g_lErrClass = 0;
        g_lErrNumber = 0;
        g_strErrDescription.clear();
        g_strErrProc.clear();
        return;
    }
    if (book.recordCount() != 1)
        return; // no copy, or more than one row: the book half stays empty
    for (int r = 1; r <= 6; ++r)
        spdInfo->setText(2, r, book.text(r - 1, 2));
    // The seventh column is a document type code and needs its name, so it stands outside the
    // loop.
    spdInfo->setText(2, 7, strGetDocTypeName(book.text(6, 2)));
    LIB_SpreadAutoFitCols(*spdInfo, 2, 2);
}

void frmLogSearch::ShowReaderInfo(const QString &certId)
{
    // A reader can have several cards, which give several rows. The order puts the lowest
    // cert_flag first and, within it, the latest oper_date, and only that first row is shown.
    g_strSQL = u"SELECT reader.name, reader.cert_id, reader_cert.redr_cert_id, reader.redr_type_code, reader.dept,"
               u" reader.code01, reader.r_dep_id FROM reader, reader_cert WHERE reader.cert_id = reader_cert.cert_id"
               u" AND reader.cert_id = "_s
        + LIB_Quote(certId) + u" ORDER BY reader_cert.cert_flag, reader_cert.oper_date DESC"_s;
    QueryResult reader;
    if (LIB_DB_Select(g_strSQL, reader) < 0) {
        LIB_ShowError();
        return;
    }
    if (reader.recordCount() == 0)
        return;
    for (int r = 1; r <= 7; ++r) {
        const QString value = reader.text(r - 1, 2);
        // Rows 4 and 7 hold codes for the reader type and the r_dep_id value; the others are shown
        // as read.
        spdInfo->setText(4, r, r == 4 ? strGetRedrTypeName(value) : r == 7 ? strGetDepName(value) : value);
    }
    LIB_SpreadAutoFitCols(*spdInfo, 4, 4);
}

void frmLogSearch::subPrintStat()
{
    // The print takes its rows from the grid, so a rest still waiting for the timer is read now,
    // and a failure there cancels the print.
    if (!readRest())
        return;
    GridPrint print;
    for (int c = 1; c <= 12; ++c)
        print.columns << c;
    // Headings noted at the search, so they describe the rows printed even if the panel has
    // changed since.
    print.headings = m_runHeadings;
    printGrid(*spdLog, print);
}
