/*
 * Shows what the union-card service knows about the reader in G_Cert_id: the details in text boxes
 * and the loans, history and fines in three grids. Each change of tab sends a new query through
 * the window's one UnionCardTransfer, and the first showing of the window triggers the query for
 * the details. Fields are placed purely by position, so the box numbers, column numbers and
 * heading lists here must agree with the field order of the replies.
 */
#include "info/reader/frmGeneralInfo.h"

#include "core/LibConfig.h"
#include "core/LibText.h"
#include "core/LibUserFont.h"
#include "info/reader/UnionCard.h"
#include "platform/grid/SheetGrid.h"
#include "platform/grid/VbFormat.h"
#include "platform/text/CodePage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringTokenizer>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::SheetGrid;

namespace {

const QChar FieldEnd(31);
const QChar RecordEnd(30);

// Box numbers count from 0 and are also the field numbers of the reply, so the hidden boxes keep
// their places in the count.
constexpr int PasswordBox = 16;
constexpr int ReaderStatusBox = 21;
constexpr int CardStatusBox = 25;
// Column numbers count from 1. Columns 5 and 6 mean the same in all three lists, but 13 is the due
// date only among the loans and 16 the state only among the fines.
constexpr int MarcColumn = 5;
constexpr int DueDateColumn = 13;
constexpr int FineStateColumn = 16;
constexpr int TitleColumn = 6;
// A count beyond the 16-bit range is taken as that range.
constexpr int MaxListRows = 32767;

// Caption per details box; boxes 3, 4 and 6 to 11 hold fields the window does not show.
const std::array<QString, 27> Captions = {
    u"通用证件号："_s, u"馆 标 识："_s, u"姓    名："_s, {}, {}, u"单    位："_s, {}, {}, {}, {}, {}, {},
    u"EMAIL   ："_s, u"总借阅数："_s, u"年借阅数："_s, u"罚款金额："_s, u"密    码："_s, u"附    注："_s,
    u"注册日期："_s, u"注销日期："_s, u"押    金："_s, u"读者状态："_s, u"通用条码号："_s, u"生效日期："_s,
    u"失效日期："_s, u"证件状态："_s, u"经 手 人："_s};

const QStringList LendHeadings = {u"财产号"_s, u"证件号"_s, u"图书馆代码"_s, u"借书处名称"_s, u"Marc记录号"_s,
                                  u"题名"_s, u"责任者"_s, u"出版社"_s, u"出版年"_s, u"索书号"_s, u"工号"_s,
                                  u"借书日期"_s, u"应还日期"_s, u"续借日期"_s, u"续借次数"_s};
const QStringList HistoryHeadings = {u"财产号"_s, u"证件号"_s, u"图书馆代码"_s, u"借书处名称"_s, u"Marc记录号"_s,
                                     u"题名"_s, u"责任者"_s, u"出版社"_s, u"出版年"_s, u"索书号"_s, u"借书人员"_s,
                                     u"借书日期"_s, u"还书人员"_s, u"还书日期"_s};
const QStringList DebtHeadings = {u"财产号"_s, u"证件号"_s, u"图书馆代码"_s, u"借书处名称"_s, u"Marc记录号"_s,
                                  u"题名"_s, u"责任者"_s, u"出版社"_s, u"出版年"_s, u"索书号"_s, u"应罚款额"_s,
                                  u"实罚款额"_s, u"违章原因"_s, u"违章产生日期"_s, u"工作人员"_s, u"处理状态"_s,
                                  u"处理时间"_s};

SheetGrid *listGrid(const QString &name, const QStringList &headings, QWidget *parent)
{
    auto *g = new SheetGrid(parent);
    g->setObjectName(name);
    g->setMaxCols(int(headings.size()));
    g->setMaxRows(0);
    for (int c = 1; c <= headings.size(); ++c) {
        g->setText(c, 0, headings.at(c - 1));
        // Widths follow the GBK byte length plus 2, with 11 as the least: 工号 needs 6 and gets 11,
        // 违章产生日期 gets 14.
        g->setColWidth(c, std::max<qsizetype>(11, platform::text::gbkLength(headings.at(c - 1)) + 2));
    }
    g->setColWidth(TitleColumn, 24);
    g->setLocked(platform::SheetRange::all(), true);
    g->setOperationMode(platform::SheetOperationMode::ReadOnly);
    return g;
}

QString readerStatus(const QString &text)
{
    return platform::vbVal(text) == 1 ? u"有效"_s : u"注销"_s;
}

QString cardStatus(const QString &text)
{
    const double v = platform::vbVal(text);
    return v == 1 ? u"有效"_s : v == 2 ? u"挂失"_s : u"注销"_s;
}

} // namespace

frmGeneralInfo::frmGeneralInfo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmGeneralInfo"_s);
    setWindowTitle(u"通用证信息"_s);
    inetGeneral = new UnionCardTransfer(this);
    // An address already loaded is kept, so the ini file is read again only while none has been
    // found.
    if (g_strUnionCardUrl.isEmpty())
        LoadUnionCardUrl();

    sstInfo = new QTabWidget(this);
    sstInfo->setObjectName(u"sstInfo"_s);
    auto *details = new QWidget;
    auto *grid = new QGridLayout(details);
    int shown = 0;
    for (int i = 0; i < 27; ++i) {
        txtInfo[i] = new QLineEdit(details);
        txtInfo[i]->setObjectName(u"txtInfo_%1"_s.arg(i));
        txtInfo[i]->setReadOnly(true);
        if (Captions[i].isEmpty()) {
            txtInfo[i]->hide(); // outside the tab's visible area
            continue;
        }
        // Nine boxes go into one pair of columns, label and box. The 19 visible ones fill three
        // pairs; the last has shown = 18 and lands in row 0, column 4.
        const int row = shown % 9;
        const int col = (shown / 9) * 2;
        grid->addWidget(new QLabel(Captions[i], details), row, col);
        grid->addWidget(txtInfo[i], row, col + 1);
        ++shown;
    }
    txtInfo[PasswordBox]->setEchoMode(QLineEdit::Password);
    txtInfo[PasswordBox]->setEnabled(false);
    sstInfo->addTab(details, u"详细信息"_s);
    spdLend = listGrid(u"spdLend"_s, LendHeadings, this);
    spdLendHist = listGrid(u"spdLendHist"_s, HistoryHeadings, this);
    spdDebt = listGrid(u"spdDebt"_s, DebtHeadings, this);
    sstInfo->addTab(spdLend, u"借阅信息"_s);
    sstInfo->addTab(spdLendHist, u"借阅历史"_s);
    sstInfo->addTab(spdDebt, u"超期罚款"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sstInfo);
    resize(860, 420);

    for (SheetGrid *g : {spdLend, spdLendHist, spdDebt})
        LIB_SetUserFont(g);
    // Connected only after the tabs are added, because adding the first tab changes the current
    // index and would send a query from the constructor.
    connect(sstInfo, &QTabWidget::currentChanged, this, &frmGeneralInfo::sstInfo_Click);
}

void frmGeneralInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; centring and the first query belong to the first time
    // only.
    if (m_opened)
        return;
    // Set before the query, which waits in a nested event loop where another show event could
    // arrive.
    m_opened = true;
    LIB_CenterForm(this, 0);
    // The details tab is selected and asked for as the window opens.
    if (sstInfo->currentIndex() == 0)
        sstInfo_Click(0);
    else
        sstInfo->setCurrentIndex(0);
}

void frmGeneralInfo::sstInfo_Click(int tab)
{
    switch (tab) {
    case 0:
        loadDetails();
        break;
    case 1:
        loadList(*spdLend, 1);
        break;
    case 2:
        loadList(*spdLendHist, 2);
        break;
    case 3:
        loadList(*spdDebt, 3);
        break;
    default:
        break;
    }
}

void frmGeneralInfo::loadDetails()
{
    const QString reply = QueryUnionCertInfo(G_Cert_id, u"CERT_ID"_s, *inetGeneral);
    // After a failure the boxes keep their earlier texts.
    if (reply.isEmpty())
        return;
    int box = 0;
    // Empty fields are kept as tokens, so a missing value still uses up its box and the later ones
    // do not shift.
    for (const QStringView field : qTokenize(reply, FieldEnd)) {
        if (box == int(txtInfo.size()))
            break;
        // The password field of the reply is dropped here and never reaches a widget.
        txtInfo[box]->setText(box == PasswordBox ? QString() : field.toString());
        ++box;
    }
    // A reply of 20 fields fills boxes 0 to 19; boxes 20 to 26 are cleared so that no older value
    // stays beside the new ones.
    for (; box < int(txtInfo.size()); ++box)
        txtInfo[box]->clear();
    // The codes are read back from their boxes and replaced by words, so this has to follow the
    // filling and may run only once per reply.
    txtInfo[ReaderStatusBox]->setText(readerStatus(txtInfo[ReaderStatusBox]->text()));
    txtInfo[CardStatusBox]->setText(cardStatus(txtInfo[CardStatusBox]->text()));
}

void frmGeneralInfo::loadList(SheetGrid &grid, qint16 kind)
{
    // Emptied before the query, so a failed one leaves an empty list rather than the rows of the
    // last load.
    grid.setMaxRows(0);
    grid.setColHidden(MarcColumn, true);
    const QString reply = QueryUnionReaderInfo(G_Cert_id, kind, *inetGeneral);
    if (reply.isEmpty())
        return;
    // the count and a field not used, then the records
    const qsizetype countEnd = reply.indexOf(FieldEnd);
    // For "2", 31, "x", 31 the separators stand at 1 and 3, and the records begin at 4. Without a
    // second separator there are no records to read.
    const qsizetype skippedEnd = countEnd < 0 ? -1 : reply.indexOf(FieldEnd, countEnd + 1);
    const double count = platform::vbVal(countEnd < 0 ? reply : reply.left(countEnd));
    if (!(count > 0))
        return;
    const QStringView records = skippedEnd < 0 ? QStringView() : QStringView(reply).sliced(skippedEnd + 1);
    // The limit is applied while the count is still a double, since converting a value too large
    // for int is undefined. A count of 40000 gives 32767 rows.
    const int rows = int(std::min<double>(count, MaxListRows));
    grid.setRedraw(false);
    grid.setMaxRows(rows);
    // In one pass: records beyond the count and fields beyond the columns are left out.
    int filled = 0;
    for (const QStringView record : qTokenize(records, RecordEnd)) {
        // With a count of 2 and a separator after the last record, the empty third token stops the
        // loop here. If fewer records arrive than counted, the remaining rows stay blank.
        if (++filled > rows)
            break;
        int col = 0;
        for (const QStringView field : qTokenize(record, FieldEnd)) {
            if (++col > grid.maxCols())
                break;
            grid.setText(col, filled, field.toString());
        }
    }
    const bool loans = kind == 1;
    const bool fines = kind == 3;
    // The due date is compared with this value as text, which follows the calendar only while both
    // are written year first with leading zeros.
    const QString today = loans ? LIB_GetSysVar(1).toString() : QString();
    for (int row = 1; (loans || fines) && row <= rows; ++row) {
        // An empty due date would sort before any day and is therefore excluded. The history takes
        // no part in the colouring at all.
        const bool red = loans ? grid.getText(DueDateColumn, row) < today && !grid.getText(DueDateColumn, row).isEmpty()
                               : grid.getText(FineStateColumn, row) == u"0";
        // Black is set as explicitly as red, so a row's colour does not depend on an earlier load.
        grid.setForeColor(platform::SheetRange::row(row), red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
    // No return may be added between switching redraw off and this line, or the grid would stay
    // frozen.
    grid.setRedraw(true);
}
