/*
 * Lets the user find one reader by combined conditions, by a number or date range, or by a list
 * imported from a text file, and hands the pick back to the opener. The constructor builds the
 * controls; the first show loads the condition rows and applies the idxCbo and txtCbo the opener
 * has set. Every kind of search runs through cmdQuery_Click, which gathers the inputs, has the
 * statement built, runs it and fills the result grid. After exec the opener reads m_blnIfSelect
 * first, then m_strRedrID and m_strRedrBarcode.
 */
#include "info/reader/frmRedrSearch.h"

#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "core/LibError.h"
#include "core/LibInput.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "info/reader/ReaderFinders.h"
#include "platform/Twips.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::SheetGrid;
using platform::SheetRange;

namespace {

// Sheet columns count from 1 and query fields from 0, so column c shows field c - 1: the
// certificate number is column 3 and field 2. A new column must keep both in step.
constexpr int ResultCols = 12;
constexpr int ColCancelled = 1;
constexpr int ColBarcode = 2;
constexpr int ColCertId = 3;
constexpr int ColIdCard = 5;
constexpr int ColStatus = 12;
constexpr int ColName = 4; // the last of the columns that name a reader
constexpr int FieldCertId = 2;
constexpr int KeyEnter = 13;

// The width is in the sheet's own column units, which the constructor converts to twips and then
// to pixels.
struct ResultColumn
{
    const char16_t *heading;
    int width;
};

constexpr ResultColumn ResultColumns[ResultCols] = {
    {u"已注销", 6},  {u"条码号", 15},   {u"有效证件号", 15}, {u"姓名", 8},   {u"身份证号", 15}, {u"单位", 15},
    {u"职业", 10},   {u"读者类型", 8},  {u"年级组", 6},      {u"办证日期", 10}, {u"经手人", 6},  {u"证件状态", 8}};

// Any flag besides 0, 2 and 3 reads as valid, an empty one included. The numbers agree with those
// in the status list of buildConditionGrid.
QString statusWord(const QString &flag)
{
    if (flag == u"0")
        return u"注销"_s;
    if (flag == u"2")
        return u"挂失"_s;
    if (flag == u"3")
        return u"停借"_s;
    return u"有效"_s;
}

// The names (field 1) of every row of a code table, then "[不定]"; and the codes (field 0).
QString pickItems(const QueryResult &table, QStringList *codes)
{
    // Record r sits at row r + 1. Codes are appended in the order of the names, so an entry's
    // index is also the index of its code; "[不定]" has none. With three records the codes have
    // indexes 0 to 2 and "[不定]" is entry 3.
    QStringList items;
    for (int r = 1; r <= table.recordCount(); ++r) {
        items << table.text(1, r + 1);
        *codes << table.text(0, r + 1);
    }
    items << u"[不定]"_s;
    return items.join(u'\t');
}

QString listItems(const QueryResult &list)
{
    QStringList items;
    for (int r = 1; r <= list.recordCount(); ++r)
        items << list.text(0, r + 1);
    return items.join(u'\t');
}

// The condition row that the opener's query type fills.
int presetRow(int idxCbo)
{
    // Both sides are ordered by hand: the index is the position in the opener's query types, the
    // value the row with the same caption in buildConditionGrid. Type 0, the barcode, goes to row
    // 2 and type 1, the certificate number, to row 1. An index outside 0 to 4 gives 0, which load
    // takes as no preset.
    static constexpr int rows[] = {2, 1, 4, 3, 10};
    return idxCbo >= 0 && idxCbo < 5 ? rows[idxCbo] : 0;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter would press one of them; switched off,
    // Enter in the condition grid is left to the keyDown handler.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *edit(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

// Builds and connects the controls but reads no code tables: the opener sets its presets after
// construction, so that work waits for load.
frmRedrSearch::frmRedrSearch(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    g_nRedrSearchLoaded = 1;
    listWindow = this;
    setObjectName(u"frmRedrSearch"_s);
    setWindowTitle(u"读者通用查询"_s);

    fraSel = new QGroupBox(u"查询选项"_s, this);
    const QStringList kinds = {u"组配查询"_s, u"条码号区间"_s, u"证件号区间"_s, u"失效时间区间"_s, u"注册时间区间"_s, u"外部文本文件"_s};
    auto *kindsLayout = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        optSel[i] = new QRadioButton(kinds[i], fraSel);
        optSel[i]->setObjectName(u"optSel_%1"_s.arg(i));
        kindsLayout->addWidget(optSel[i], i / 3, i % 3);
        // A change of choice toggles two buttons, the one going off and the one coming on;
        // reacting to the latter runs optSel_Click once.
        connect(optSel[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optSel_Click();
        });
    }
    // Radio buttons exclude one another within the same parent. The match options and the file
    // content options therefore have frames of their own, apart from the six search kinds.
    fraSearch = new QGroupBox(u"检索"_s, fraSel);
    optFrontMatch = new QRadioButton(u"前方匹配"_s, fraSearch);
    optAllMatch = new QRadioButton(u"完全匹配"_s, fraSearch);
    optFrontMatch->setObjectName(u"optFrontMatch"_s);
    optAllMatch->setObjectName(u"optAllMatch"_s);
    auto *matchLayout = new QVBoxLayout(fraSearch);
    matchLayout->addWidget(optFrontMatch);
    matchLayout->addWidget(optAllMatch);
    connect(optFrontMatch, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_intQueryOption = 0;
    });
    connect(optAllMatch, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_intQueryOption = 1;
    });

    // the range inputs, and in their place the file frame
    auto *rangeBox = new QWidget(fraSel);
    rangeBox->setObjectName(u"rangeBox"_s);
    lblFrom = new QLabel(u"起 始："_s, rangeBox);
    lblTo = new QLabel(u"截 至："_s, rangeBox);
    txtFrom = edit(u"txtFrom"_s, rangeBox);
    txtTo = edit(u"txtTo"_s, rangeBox);
    txtFromDate = edit(u"txtFromDate"_s, rangeBox);
    txtToDate = edit(u"txtToDate"_s, rangeBox);
    txtFromDate->hide();
    txtToDate->hide();
    LibTextGuard::withMask(txtFromDate, u"####-##-##"_s);
    LibTextGuard::withMask(txtToDate, u"####-##-##"_s);
    auto *rangeLayout = new QGridLayout(rangeBox);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->addWidget(lblFrom, 0, 0);
    rangeLayout->addWidget(txtFrom, 0, 1);
    // The date box shares the cell of the text box, and the file frame further down shares that of
    // the whole range box; optSel_Click shows one of each pair.
    rangeLayout->addWidget(txtFromDate, 0, 1);
    rangeLayout->addWidget(lblTo, 1, 0);
    rangeLayout->addWidget(txtTo, 1, 1);
    rangeLayout->addWidget(txtToDate, 1, 1);
    for (QLineEdit *e : {txtFrom, txtTo})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(e->text().trimmed().toUpper()); });

    fraSelOut = new QGroupBox(u"文本文件内容类型"_s, fraSel);
    optOut[0] = new QRadioButton(u"证件号"_s, fraSelOut);
    optOut[1] = new QRadioButton(u"条码号"_s, fraSelOut);
    optOut[0]->setObjectName(u"optOut_0"_s);
    optOut[1]->setObjectName(u"optOut_1"_s);
    optOut[1]->setChecked(true);
    cmdFile = button(u"文件选择"_s, u"cmdFile"_s, fraSelOut);
    auto *fileLayout = new QHBoxLayout(fraSelOut);
    fileLayout->addWidget(optOut[0]);
    fileLayout->addWidget(optOut[1]);
    fileLayout->addWidget(cmdFile);
    fraSelOut->hide();

    auto *selLayout = new QGridLayout(fraSel);
    selLayout->addLayout(kindsLayout, 0, 0, 1, 2);
    selLayout->addWidget(fraSearch, 1, 0);
    selLayout->addWidget(rangeBox, 1, 1);
    selLayout->addWidget(fraSelOut, 1, 1);

    spdRedrQuery = new SheetGrid(this);
    spdRedrQuery->setObjectName(u"spdRedrQuery"_s);
    cmdQuery = button(u"查询 (&Q)"_s, u"cmdQuery"_s, this);

    spdQueryResult = new SheetGrid(this);
    spdQueryResult->setObjectName(u"spdQueryResult"_s);
    // The grid allows several selected rows, but spdQueryResult_Click cuts the selection down to
    // the clicked one.
    spdQueryResult->setOperationMode(platform::SheetOperationMode::MultiSelect);
    auto *countCaption = new QLabel(u"共命中读者"_s, this);
    lblQueryResult = new QLabel(u"0"_s, this);
    lblQueryResult->setObjectName(u"lblQueryResult"_s);
    cmdOK = button(u"确定(&O)"_s, u"cmdOK"_s, this);
    cmdExit = button(u"取消(&C)"_s, u"cmdExit"_s, this);
    cmdSelectAll = button(u"全选(&A)"_s, u"cmdSelectAll"_s, this);
    cmdResultCancel = button(u"全不选(&N)"_s, u"cmdResultCancel"_s, this);
    cmdSelectAll->hide();
    cmdResultCancel->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(fraSel);
    left->addWidget(spdRedrQuery, 1);
    auto *queryRow = new QHBoxLayout;
    queryRow->addStretch();
    queryRow->addWidget(cmdQuery);
    left->addLayout(queryRow);
    auto *right = new QVBoxLayout;
    right->addWidget(spdQueryResult, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(countCaption);
    bottom->addWidget(lblQueryResult);
    bottom->addStretch();
    bottom->addWidget(cmdSelectAll);
    bottom->addWidget(cmdResultCancel);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdExit);
    right->addLayout(bottom);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 5);
    // The result grid shows the columns that name a reader, up to the name, and scrolls to the
    // others; the window is as wide as its controls then need and as tall as the conditions.
    double namingUnits = spdQueryResult->colWidth(0);
    // Adds 6 + 15 + 15 + 8 = 44 units, for the cancelled mark, barcode, certificate number and
    // name, to the width of the row head.
    for (int c = 1; c <= ColName; ++c)
        namingUnits += ResultColumns[c - 1].width;
    spdQueryResult->setMinimumWidth(platform::twipsToPixels(spdQueryResult->colWidthToTwips(namingUnits), spdQueryResult)
                                    + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 4); // and its frame
    resize(sizeHint().width(), 560);

    connect(cmdQuery, &QPushButton::clicked, this, &frmRedrSearch::cmdQuery_Click);
    connect(cmdFile, &QPushButton::clicked, this, &frmRedrSearch::cmdFile_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmRedrSearch::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmRedrSearch::reject);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmRedrSearch::cmdSelectAll_Click);
    connect(cmdResultCancel, &QPushButton::clicked, this, &frmRedrSearch::cmdResultCancel_Click);
    connect(spdQueryResult, &SheetGrid::clicked, this, &frmRedrSearch::spdQueryResult_Click);
    connect(spdRedrQuery, &SheetGrid::cellChanged, this, &frmRedrSearch::updateQueryButton);
    // Names, grade groups and units are searched as typed: only the numbers are upper-cased.
    connect(spdRedrQuery, &SheetGrid::focusLost, this, [this] { upperCaseRows({1, 2, 4, 10}); });
    connect(spdRedrQuery, &SheetGrid::keyDown, this, [this](int *keyCode, Qt::KeyboardModifiers) {
        if (*keyCode != KeyEnter)
            return;
        // after the grid has taken the text of an open cell editor
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Focus is still in the grid after Enter, so the focusLost handler has not
                // upper-cased the numbers yet; it has to happen before the query reads them.
                upperCaseRows({1, 2, 4, 10});
                cmdQuery_Click();
            },
            Qt::QueuedConnection);
    });
}

frmRedrSearch::~frmRedrSearch()
{
    m_blnIfSelect = false;
    g_nRedrSearchLoaded = 0;
    // Clears the shared owner only while it still points here, so that no pointer to the destroyed
    // dialog remains and another owner is not disturbed.
    if (g_oReaderListOwner == this)
        g_oReaderListOwner = nullptr;
}

// Loading happens once, on the first show, before the base class handles the event; showing the
// dialog again keeps the conditions and results.
void frmRedrSearch::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    QDialog::showEvent(event);
}

// The condition grid comes first, since the preset and updateQueryButton work on its rows. The
// preset goes in before the button is updated, so a text handed over by the opener makes the query
// available at once.
void frmRedrSearch::load()
{
    LIB_CenterForm(this, 0);
    buildConditionGrid();
    optSel[0]->setChecked(true);
    optFrontMatch->setChecked(true);
    optSel_Click();
    if (const int row = presetRow(idxCbo); row > 0 && !txtCbo.isEmpty())
        spdRedrQuery->setText(1, row, txtCbo);
    updateQueryButton();
    // a look-up that found several readers is followed up here, not by the book search
    if (cmdQuery->isEnabled())
        g_nAutoSearch = 0;
    subInitSpd();
    m_blnIfSelect = false;
    EnableResultButtons(false);
}

void frmRedrSearch::buildConditionGrid()
{
    SheetGrid &g = *spdRedrQuery;
    g.setRedraw(false);
    g.setMaxCols(1);
    g.setMaxRows(READER_CONDITION_ROWS);
    g.setText(1, 0, u"检 索 条 件"_s);
    g.setColWidth(0, 12);
    g.setColWidth(1, 22);
    // The order of the captions fixes the row numbers used elsewhere: presetRow, the upper-cased
    // rows 1, 2, 4 and 10, and the combo rows below. Moving a caption means changing all of these.
    const QString captions[READER_CONDITION_ROWS] = {
        g_arrReaderCaptions[0],  g_arrReaderCertCaptions[0], g_arrReaderCaptions[4],  g_arrReaderCaptions[3],
        g_arrReaderCaptions[1],  g_arrReaderCaptions[21],    g_arrReaderCaptions[7],  g_arrReaderCaptions[8],
        g_arrReaderCaptions[29], g_arrReaderCaptions[33],    g_arrReaderCaptions[9],  g_arrReaderCaptions[10],
        u"证件状态"_s};
    for (int row = 1; row <= READER_CONDITION_ROWS; ++row)
        g.setText(0, row, captions[row - 1]);

    // pickItems appends, so old codes have to go first or the combo indexes would no longer match
    // them.
    m_typeCodes.clear();
    m_departmentIds.clear();
    // Index -1 and an empty text leave the row without a choice, so updateQueryButton does not
    // count it as a condition. Type and department cannot be edited because their entries stand
    // for codes by position; the other lists also take typed text.
    const auto list = [&g](int row, const QString &items, bool editable) {
        g.setComboBoxType(SheetRange::cell(1, row), items, editable);
        g.setComboIndex(1, row, -1);
        g.setText(1, row, QString());
    };
    list(READER_ROW_TYPE, pickItems(g_arrReaderTypeTbl, &m_typeCodes), false);
    list(6, listItems(g_arrItemList11), true);
    list(7, listItems(g_arrItemList15), true);
    list(8, listItems(g_arrItemList12), true);
    list(READER_ROW_DEPARTMENT, pickItems(g_arrDepartmentTbl, &m_departmentIds), false);
    list(11, listItems(g_arrItemList13), true);
    list(12, listItems(g_arrItemList14), true);
    list(READER_ROW_STATUS, u"注销 0\t有效 1\t挂失 2\t停借 3"_s, true);
    g.setRedraw(true);
}

// The button's position is cast to the enum, so the captions in the constructor and
// ReaderSearchKind must keep the same order. With no button checked the answer is Combined.
ReaderSearchKind frmRedrSearch::kind() const
{
    for (int i = 0; i < 6; ++i) {
        if (optSel[i]->isChecked())
            return ReaderSearchKind(i);
    }
    return ReaderSearchKind::Combined;
}

// Fits the inputs to the search kind. For a combined query both range pairs are disabled, and
// whichever pair was visible stays so.
void frmRedrSearch::optSel_Click()
{
    const ReaderSearchKind k = kind();
    const bool file = k == ReaderSearchKind::File;
    const bool range = k == ReaderSearchKind::BarcodeRange || k == ReaderSearchKind::CertRange;
    const bool dates = k == ReaderSearchKind::ExpiryDates || k == ReaderSearchKind::RegistrationDates;
    fraSelOut->setVisible(file);
    txtFrom->parentWidget()->setVisible(!file);
    fraSearch->setEnabled(!file);
    spdRedrQuery->setEnabled(!file);
    lblFrom->setEnabled(range || dates);
    lblTo->setEnabled(range || dates);
    txtFrom->setEnabled(range);
    txtTo->setEnabled(range);
    txtFromDate->setEnabled(dates);
    txtToDate->setEnabled(dates);
    if (range || dates) {
        txtFrom->setVisible(range);
        txtTo->setVisible(range);
        txtFromDate->setVisible(dates);
        txtToDate->setVisible(dates);
        cmdQuery->setEnabled(true);
    } else if (file) {
        // A file search starts with the file button, as its query needs the rows that the import
        // in cmdFile_Click puts in the work table.
        cmdQuery->setEnabled(false);
    }
}

// A combined query needs at least one non-blank condition, while the other kinds can run without
// any. The scan stops at the first condition found; up to there, text cells are written back
// trimmed and combo cells are left as they are.
void frmRedrSearch::updateQueryButton()
{
    bool any = false;
    for (int row = 1; row <= READER_CONDITION_ROWS && !any; ++row) {
        const QString text = spdRedrQuery->getText(1, row).trimmed();
        if (spdRedrQuery->cellType(1, row) != platform::SheetCellType::ComboBox)
            spdRedrQuery->setText(1, row, text);
        any = !text.isEmpty();
    }
    cmdQuery->setEnabled(any || kind() != ReaderSearchKind::Combined);
}

void frmRedrSearch::upperCaseRows(std::initializer_list<int> rows)
{
    for (int row : rows)
        spdRedrQuery->setText(1, row, spdRedrQuery->getText(1, row).trimmed().toUpper());
}

// Takes a snapshot of all inputs, so that building the statement does not depend on the controls.
// A statement that cannot be built or run leaves the earlier results in the grid.
void frmRedrSearch::cmdQuery_Click()
{
    ReaderSearchInput input;
    input.kind = kind();
    input.wholeMatch = m_intQueryOption == 1;
    const bool dates = input.kind == ReaderSearchKind::ExpiryDates || input.kind == ReaderSearchKind::RegistrationDates;
    input.from = dates ? txtFromDate->text() : txtFrom->text();
    input.to = dates ? txtToDate->text() : txtTo->text();
    for (int row = 1; row <= READER_CONDITION_ROWS; ++row) {
        // Rows count from 1 and the array from 0, so row 1 goes to texts[0]. A chosen index is
        // recorded for combo rows alone; for type and department it is the position in the code
        // lists passed along below.
        input.texts[row - 1] = spdRedrQuery->getText(1, row);
        if (spdRedrQuery->cellType(1, row) == platform::SheetCellType::ComboBox)
            input.chosen[row - 1] = spdRedrQuery->comboIndex(1, row);
    }
    input.typeCodes = m_typeCodes;
    input.departmentIds = m_departmentIds;

    const ReaderSearchSql built = BuildReaderSearchSql(input);
    // An empty statement means the input was turned down, and the message says why.
    if (built.sql.isEmpty()) {
        LIB_MsgBox(built.message);
        return;
    }
    if (dates) {
        // Shows the range as the builder returned it, so the boxes agree with what was searched.
        txtFromDate->setText(built.from);
        txtToDate->setText(built.to);
    }
    QueryResult result;
    {
        // The block restores the normal cursor before an error message can appear.
        platform::ui::WaitCursor wait;
        g_nRetCode = qint16(LIB_DB_Select(built.sql, result));
    }
    if (g_nRetCode != 0) {
        LIB_ShowError();
        return;
    }
    m_varRedrInfo = result;
    // Makes the buttons available first; FillResultGrid then disables those that have nothing to
    // act on, so the order matters.
    EnableResultButtons(true);
    if (FillResultGrid() < 0) {
        LIB_ShowError();
        unloadSelf();
    }
}

void frmRedrSearch::cmdFile_Click()
{
    // The dialog is the list owner for the length of the import, and the previous owner is put
    // back on success and failure alike.
    ReaderListOwner *previous = g_oReaderListOwner;
    g_oReaderListOwner = this;
    LIB_DB_BeginTrans();
    // A cancelled dialog or a failed import lists nothing: the rows of the work table belong
    // to this import only.
    if (LoadReaderListFromFile()) {
        // The query runs inside the open transaction, where it can see the rows just imported; the
        // commit follows once they have been read.
        cmdQuery_Click();
        LIB_DB_CommitTrans();
    } else {
        LIB_DB_Rollback();
    }
    g_oReaderListOwner = previous;
}

void frmRedrSearch::subInitSpd()
{
    SheetGrid &g = *spdQueryResult;
    lblQueryResult->setText(u"0"_s);
    g.setRedraw(false);
    g.setMaxRows(0);
    g.setMaxCols(ResultCols);
    for (int c = 1; c <= ResultCols; ++c) {
        g.setText(c, 0, QString::fromUtf16(ResultColumns[c - 1].heading));
        g.setColWidth(c, ResultColumns[c - 1].width);
    }
    g.setCheckBoxType(SheetRange::column(ColCancelled));
    // Locks every cell, so the cancelled box shows the card's state and cannot be ticked by the
    // user.
    g.setLocked(SheetRange::all(), true);
    g.setRedraw(true);
}

qint16 frmRedrSearch::FillResultGrid()
{
    platform::ui::WaitCursor wait;
    SheetGrid &g = *spdQueryResult;
    const QueryResult &r = m_varRedrInfo;
    if (r.recordCount() == 0) {
        g.setMaxRows(0);
        g.setEnabled(false);
        EnableResultButtons(false);
        lblQueryResult->setText(u"0"_s);
        return 0;
    }
    // The first card of each reader, in the statement's order; the further ones are not shown.
    QList<int> shown;
    // Each row is compared with the last one kept, which works as long as the statement delivers a
    // reader's cards next to each other. Certificate numbers A, A, B in rows 2, 3, 4 keep rows 2
    // and 4.
    for (int gridRow = 2; gridRow <= r.recordCount() + 1; ++gridRow) {
        if (shown.isEmpty() || r.text(FieldCertId, gridRow) != r.text(FieldCertId, shown.constLast()))
            shown << gridRow;
    }
    g.setRedraw(false);
    // Going through zero rows discards the old contents before the new rows are made.
    g.setMaxRows(0);
    g.setMaxRows(int(shown.size()));
    g.setEnabled(true);
    int rows = 0;
    for (const int gridRow : std::as_const(shown)) {
        ++rows;
        g.setValue(ColCancelled, rows, r.text(0, gridRow) == u"0" ? 1 : 0);
        // Columns 2 to 11 copy fields 1 to 10, with the identity number replaced by as many stars.
        // Columns 1 and 12 are handled apart because they turn a flag into a tick and a word.
        for (int c = ColBarcode; c < ColStatus; ++c)
            g.setText(c, rows, c == ColIdCard ? QString(r.text(c - 1, gridRow).size(), u'*') : r.text(c - 1, gridRow));
        g.setText(ColStatus, rows, statusWord(r.text(ColStatus - 1, gridRow)));
    }
    g.setRedraw(true);
    lblQueryResult->setText(QString::number(rows));
    // No row of the new results is selected yet, so there is nothing to confirm or to clear until
    // one is clicked.
    cmdOK->setEnabled(false);
    cmdResultCancel->setEnabled(false);
    return 0;
}

void frmRedrSearch::EnableResultButtons(bool enabled)
{
    cmdOK->setEnabled(enabled);
    cmdSelectAll->setEnabled(enabled);
    cmdResultCancel->setEnabled(enabled);
}

// Keeps the pick to one reader: the clicked row's state is noted, everything is cleared, and the
// state is put back. If row 2 was selected and the click selects row 5, only 5 remains; if the
// click deselected row 5, none does. A click on the heading leaves the selection alone.
void frmRedrSearch::spdQueryResult_Click(int, int row)
{
    SheetGrid &g = *spdQueryResult;
    if (row >= 1 && row <= g.maxRows()) {
        const bool selected = g.isRowSelected(row);
        g.clearSelection();
        g.setRowSelected(row, selected);
    }
    const bool any = g.selectedRowCount() > 0;
    cmdOK->setEnabled(any);
    cmdResultCancel->setEnabled(any);
}

// Takes the topmost selected row and stores the pick before accept ends exec, because the opener
// reads it right afterwards. With no row selected the dialog stays open.
void frmRedrSearch::cmdOK_Click()
{
    SheetGrid &g = *spdQueryResult;
    for (int row = 1; row <= g.maxRows(); ++row) {
        if (g.isRowSelected(row)) {
            m_strRedrID = g.getText(ColCertId, row);
            m_strRedrBarcode = g.getText(ColBarcode, row);
            m_blnIfSelect = true;
            accept();
            return;
        }
    }
}

// Cancel and Escape both end here; clearing the flag makes the opener ignore any pick.
void frmRedrSearch::reject()
{
    m_blnIfSelect = false;
    QDialog::reject();
}

void frmRedrSearch::cmdSelectAll_Click()
{
    SheetGrid &g = *spdQueryResult;
    for (int row = 1; row <= g.maxRows(); ++row)
        g.setRowSelected(row, true);
    cmdOK->setEnabled(true);
    cmdResultCancel->setEnabled(true);
}

void frmRedrSearch::cmdResultCancel_Click()
{
    spdQueryResult->clearSelection();
    spdQueryResult->setActiveCell(0, 1);
    cmdOK->setEnabled(false);
    cmdResultCancel->setEnabled(false);
}

void frmRedrSearch::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted()) {
        m_blnIfSelect = false;
        // The deletion is deferred because exec, and the opener's code after it, may still be on
        // the stack.
        deleteLater();
    }
}

// Hiding the dialog ends a running exec, and the deletion follows from the event loop. The flag is
// cleared first, so the opener takes no reader from it.
void frmRedrSearch::unloadSelf()
{
    m_blnIfSelect = false;
    hide();
    deleteLater();
}
