/*
 * Builds the holdings-list window in code, fills its choice boxes from global code tables and a
 * query of the workers, and turns its entries into a HoldingsListPanel. Both output buttons go
 * through run(), which checks the date ranges, has BuildHoldingsList() make the list, and then
 * prints or exports it. The state of the last run stays in m_run, which the build writes and the
 * two outputs read, so the build must come first. The eight boxes with a multiple choice share the
 * table m_codeBoxes, whose order load() and panel() rely on.
 */
#include "reports/holdingslists/frmMarcData.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "codes/pickers/frmMultiSelect.h"
#include "codes/pickers/frmMultiSelectLoca.h"
#include "core/LibDialog.h"
#include "core/LibEditGrid.h"
#include "core/LibText.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/common/ReportRun.h"
#include "reports/holdingslists/HoldingsListCompletion.h"
#include "reports/holdingslists/HoldingsListOutput.h"
#include "core/LibMessage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace reports::holdingslists;

namespace {

// At 96 dots per inch a pixel is 15 twips, so the window's 11730 by 7650 twips become 782 by 510
// pixels.
constexpr int twips(int t)
{
    return t / 15;
}

// The row limit is written out in this text, so a change of PrintRowLimit has to be made here too.
const QString helpText = u"   按种或按册统计输出馆藏清单。\n\n"
                         u"    统计结果一般数量较多，不建议打印统计结果，建议直接导出成Access文件，速度快且节省纸张资源。"
                         u"超过20000条记录时，“打印”也直接导出成Access文件。\n\n"
                         u"    导出时选择要保存的Access文件即可，清单直接从数据库写入文件，无需其他配置。\n\n"
                         u"    因为数据量较大，根据服务器性能和数据量,全过程大约需要几分钟或更长时间,请耐心等待。"_s;

// The box has no parent yet; it gets one when its layout is put into a window.
QComboBox *comboBox(const char *name, const QStringList &items = {})
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1StringView(name));
    box->addItems(items);
    return box;
}

QLineEdit *lineEdit(const char *name, int maxLength = 32767)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1StringView(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QDateEdit *dateEdit(const QString &name)
{
    // Both ends of a range start at today, so a range that is merely ticked covers the current
    // day.
    auto *edit = new QDateEdit(QDate::currentDate());
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"yyyy-MM-dd"_s);
    return edit;
}

QString workerEntry(const QString &number, const QString &name)
{
    // Padding to four characters lines the names up: "12" is followed by two blanks and the
    // separating one. A longer number is kept whole.
    return number.trimmed().leftJustified(4, u' ') + u' ' + name.trimmed();
}

// Taking the pickers as a reference to an array of two makes the compiler refuse any other size.
// The dates are passed on even when the box is not ticked; the first member tells whether they
// count.
DateRange rangeOf(const QCheckBox *check, QDateEdit *const (&pickers)[2])
{
    return {check->isChecked(), pickers[0]->date(), pickers[1]->date()};
}

} // namespace

frmMarcData::frmMarcData(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmMarcData"_s);
    setWindowTitle(u"馆藏清单"_s);
    setFixedSize(twips(11730), twips(7650));

    cboType = comboBox("cboType");
    optMarcType = new QButtonGroup(this);
    cboClsID = comboBox("cboClsID");
    txtODBC = lineEdit("txtODBC");
    txtODBC->setMinimumWidth(twips(1200));
    cmdODBC = new QPushButton(u"配置ODBC"_s);
    cboLocation = comboBox("cboLocation");
    cboCurLoca = comboBox("cboCurLoca");
    cboUseFlagCond = comboBox("cboUseFlagCond");
    cboUseFlag = comboBox("cboUseFlag");
    cboDocType = comboBox("cboDocType");
    cboLangCode = comboBox("cboLangCode");
    txtYearBgn = lineEdit("txtYearBgn", 20);
    txtYearEnd = lineEdit("txtYearEnd", 20);
    txtYear = lineEdit("txtYear");
    txtVol = lineEdit("txtVol");
    cmbBookState = comboBox("cmbBookState");
    cboGetMode = comboBox("cboGetMode");
    cboCarrier = comboBox("cboCarrier");
    txtShelf = lineEdit("txtShelf");
    txtAttachment = lineEdit("txtAttachment");
    txtRemark = lineEdit("txtRemark");
    chkIndate = new QCheckBox(u"限定入藏时间"_s);
    chkCataDate = new QCheckBox(u"限定编目日期"_s);
    chkCheckDate = new QCheckBox(u"限定验收日期"_s);
    // Index 0 is the start of a range and index 1 its end, in the boxes as in their object names.
    for (int i = 0; i < 2; ++i) {
        dtpInDate[i] = dateEdit(u"dtpInDate%1"_s.arg(i));
        dtpCataDate[i] = dateEdit(u"dtpCataDate%1"_s.arg(i));
        dtpCheckDate[i] = dateEdit(u"dtpCheckDate%1"_s.arg(i));
    }
    cboIndiWorker = comboBox("cboIndiWorker");
    cboCataWorker = comboBox("cboCataWorker");
    cboIndex = comboBox("cboIndex");
    cboOperator = comboBox("cboOperator");
    // A grid and not a line edit: the value to search for is typed into its cell (1, 1), where
    // panel() reads it.
    txtValue = new platform::OutlineGrid;
    txtValue->setObjectName(u"txtValue"_s);
    cboSection = comboBox("cboSection");
    txtBegin = lineEdit("txtBegin");
    txtEnd = lineEdit("txtEnd");
    cboBatch = comboBox("cboBatch");
    txtBatch = lineEdit("txtBatch");
    cboFile = comboBox("cboFile");
    txtFile = lineEdit("txtFile");
    cmdBrowse = new QPushButton(u"浏览"_s);
    cboPubl = comboBox("cboPubl");
    txtInvoNo = lineEdit("txtInvoNo");
    txtInvoCode = lineEdit("txtInvoCode");
    txtSQL = new QPlainTextEdit;
    txtSQL->setObjectName(u"txtSQL"_s);
    lblInfo = new QLabel;
    lblInfo->setObjectName(u"lblInfo"_s);
    cmdExp = new QPushButton(u"导出"_s);
    cmdPrint = new QPushButton(u"打印"_s);
    cmdExit = new QPushButton(u"退出"_s);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    const auto label = [](const QString &text) { return new QLabel(text); };
    const auto pair = [&](QWidget *a, QWidget *b) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a, 1);
        l->addWidget(new QLabel(u"到"_s));
        l->addWidget(b, 1);
        return w;
    };
    // Puts pairs of label and field into columns 0 and 1, 2 and 3, 4 and 5, then moves to the next
    // row. It shares row with the direct addWidget calls below, which advance it themselves, so
    // the order of all these calls is the order on the screen.
    const auto line = [&](std::initializer_list<std::pair<QString, QWidget *>> cells) {
        int col = 0;
        for (const auto &[text, widget] : cells) {
            if (!text.isEmpty())
                grid->addWidget(label(text), row, col);
            grid->addWidget(widget, row, col + 1);
            col += 2;
        }
        ++row;
    };

    auto *marcTypes = new QWidget;
    auto *marcTypeLayout = new QHBoxLayout(marcTypes);
    marcTypeLayout->setContentsMargins(0, 0, 0, 0);
    const QStringList typeTexts{u"全部"_s, u"CN MARC"_s, u"US MARC"_s};
    // The button ids 0 to 2 follow the texts, and panel() casts the checked id straight to
    // MarcType; a new option must keep the two in step.
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(typeTexts.at(i));
        option->setObjectName(u"optMarcType%1"_s.arg(i));
        optMarcType->addButton(option, i);
        marcTypeLayout->addWidget(option);
    }
    auto *useFlags = new QWidget;
    auto *useFlagLayout = new QHBoxLayout(useFlags);
    useFlagLayout->setContentsMargins(0, 0, 0, 0);
    useFlagLayout->addWidget(cboUseFlagCond);
    useFlagLayout->addWidget(cboUseFlag, 1);
    // The list goes straight from the database into the file: no data source to configure.
    for (QWidget *odbc : std::initializer_list<QWidget *>{txtODBC, cmdODBC}) {
        // The two stand in no layout, so the window is made their owner here. Without hide() they
        // would appear at its corner once it is shown.
        odbc->setParent(this);
        odbc->hide();
    }
    auto *file = new QWidget;
    auto *fileLayout = new QHBoxLayout(file);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(txtFile, 1);
    fileLayout->addWidget(cmdBrowse);
    const auto withCheck = [](QCheckBox *check, QWidget *range) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(check);
        l->addWidget(range, 1);
        return w;
    };

    grid->addWidget(label(u"统计方式"_s), row, 0);
    grid->addWidget(cboType, row, 1);
    grid->addWidget(label(u"MARC类型"_s), row, 2);
    grid->addWidget(marcTypes, row++, 3, 1, 3);
    line({{u"分类法"_s, cboClsID}});
    line({{u"馆 藏 地"_s, cboLocation}, {u"当前馆藏地"_s, cboCurLoca}});
    line({{u"MARC状态"_s, useFlags}, {u"文献类型"_s, cboDocType}, {u"语种代码"_s, cboLangCode}});
    line({{u"出 版 年"_s, pair(txtYearBgn, txtYearEnd)}, {u"年    代"_s, txtYear}, {u"卷    期"_s, txtVol}});
    line({{u"书刊状态"_s, cmbBookState}, {u"获得方式"_s, cboGetMode}, {u"载体类型"_s, cboCarrier}});
    line({{u"排 架 号"_s, txtShelf}, {u"附    件"_s, txtAttachment}, {u"说    明"_s, txtRemark}});
    // The date range spans columns 0 to 3, which leaves columns 4 and 5 of the same row for the
    // worker.
    grid->addWidget(withCheck(chkIndate, pair(dtpInDate[0], dtpInDate[1])), row, 0, 1, 4);
    grid->addWidget(label(u"复本修改工号"_s), row, 4);
    grid->addWidget(cboIndiWorker, row++, 5);
    grid->addWidget(withCheck(chkCataDate, pair(dtpCataDate[0], dtpCataDate[1])), row, 0, 1, 4);
    grid->addWidget(label(u"MARC编目工号"_s), row, 4);
    grid->addWidget(cboCataWorker, row++, 5);
    grid->addWidget(cboIndex, row, 0);
    grid->addWidget(cboOperator, row, 1);
    grid->addWidget(txtValue, row++, 2, 1, 4);
    grid->addWidget(cboSection, row, 0);
    grid->addWidget(pair(txtBegin, txtEnd), row, 1, 1, 3);
    grid->addWidget(cboBatch, row, 4);
    grid->addWidget(txtBatch, row++, 5);
    grid->addWidget(cboFile, row, 0);
    grid->addWidget(file, row++, 1, 1, 5);
    grid->addWidget(label(u"书    商"_s), row, 0);
    grid->addWidget(cboPubl, row, 1);
    grid->addWidget(withCheck(chkCheckDate, pair(dtpCheckDate[0], dtpCheckDate[1])), row++, 2, 1, 4);
    line({{u"发票号码"_s, txtInvoNo}, {u"发票代码"_s, txtInvoCode}});
    grid->addWidget(label(u"附加SQL语句"_s), row, 0);
    grid->addWidget(txtSQL, row++, 1, 1, 5);
    grid->addWidget(label(u"例: AND marc_rec_no IN (select marc_rec_no from table)"_s), row++, 1, 1, 5);
    // The grid is held to about the height of the box beside it, so that it looks like a single
    // entry line.
    txtValue->setFixedHeight(cboIndex->sizeHint().height() + 4);
    txtSQL->setFixedHeight(48);
    // Columns 1, 3 and 5 hold most of the entry fields and share the spare width; the label
    // columns keep their natural size.
    for (int c = 1; c < 6; c += 2)
        grid->setColumnStretch(c, 1);

    auto *help = new QGroupBox(u"说明"_s);
    auto *helpLayout = new QVBoxLayout(help);
    auto *helpLabel = new QLabel(helpText);
    helpLabel->setWordWrap(true);
    QFont small = helpLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    helpLabel->setFont(small);
    helpLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    helpLayout->addWidget(helpLabel);
    help->setFixedWidth(twips(2700));

    auto *top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addWidget(help);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblInfo, 1);
    bottom->addWidget(cmdExp);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // The order is fixed: panel() takes each choice by its position, and load() fills entries 0 to
    // 5 before the workers are read and 6 and 7 afterwards. Each entry also points to the members
    // that keep the codes and names picked for its box.
    m_codeBoxes = {{cboLocation, &g_arrOperLocation2, true, &m_strLocaCodes, &m_strLocaNames},
                   {cboCurLoca, &g_arrOperLocation2, true, &m_strCurLocaCodes, &m_strCurLocaNames},
                   {cboDocType, &g_arrDocTypeTbl, false, &m_strDocTypeCodes, &m_strDocTypeNames},
                   {cboLangCode, &g_arrLanguageTbl, false, &m_strLangCodes, &m_strLangNames},
                   {cboCarrier, &g_arrCarrierTbl, false, &m_strCarrierCodes, &m_strCarrierNames},
                   {cboGetMode, &g_arrGetModeTbl, false, &m_strGetModeCodes, &m_strGetModeNames},
                   {cboIndiWorker, &m_arrWorkers, false, &m_strIndiWorkerCodes, &m_strIndiWorkerNames},
                   {cboCataWorker, &m_arrWorkers, false, &m_strCataWorkerCodes, &m_strCataWorkerNames}};
    for (const CodeBox &box : std::as_const(m_codeBoxes)) {
        // activated comes from the user's choice and not from setCurrentIndex, so pickCodes can
        // set the index without opening the picker again. It also comes when the current entry is
        // chosen once more, which lets the user reopen the picker to change a selection.
        connect(box.box, &QComboBox::activated, this, [this, box](int index) {
            if (index == box.box->count() - 1)
                pickCodes(box);
        });
    }
    connect(cmdBrowse, &QPushButton::clicked, this, &frmMarcData::browse);
    connect(cmdExp, &QPushButton::clicked, this, [this] { run(false); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { run(true); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it fills the widgets and walks m_codeBoxes, which must both exist by
    // then.
    load();
}

void frmMarcData::fillCodeBox(const CodeBox &box)
{
    box.box->clear();
    box.box->addItem(box.location ? u"所有馆藏地"_s : u"全部"_s);
    // Entry 0 stands for no restriction and the last entry for the picker. Between them entry i
    // shows table row i + 1, because the rows start at 2; choiceOf counts back by the same rule.
    for (int r = 2; r < box.records->recordCount() + 2; ++r) {
        box.box->addItem(box.records == &m_arrWorkers ? workerEntry(box.records->text(0, r), box.records->text(1, r))
                                                      : box.records->text(1, r));
    }
    box.box->addItem(box.location ? u"多选馆藏地"_s : u"多选"_s);
}

void frmMarcData::load()
{
    LIB_CenterForm(this, 0);
    cboType->addItems({u"按册统计"_s, u"按种统计"_s});
    optMarcType->button(0)->setChecked(true);
    cboClsID->addItem(u"全部"_s);
    // Entry i again belongs to row i + 1, as panel() expects when it looks up the scheme's code.
    for (int r = 2; r < g_arrClsSchemeTbl.recordCount() + 2; ++r)
        cboClsID->addItem(g_arrClsSchemeTbl.text(1, r));
    txtODBC->setText(u"RAVLEN"_s);
    cboUseFlagCond->addItems(useFlagOps());
    cboUseFlag->addItems(useFlagTexts());
    // The last two boxes list the workers and have to wait for the query below.
    for (int i = 0; i < 6; ++i)
        fillCodeBox(m_codeBoxes.at(i));
    // These two fixed entries shift the statuses: status k of g_arrItemStatus stands at entry k +
    // 2.
    cmbBookState->addItems({u"全部"_s, u"在馆书目"_s});
    for (const ItemStatusWord &status : g_arrItemStatus)
        cmbBookState->addItem(status.name);

    // If the query fails, the boxes filled below stay empty and their index is -1, which panel()
    // treats like the first entry.
    if (!reports::selectReported(u" SELECT distinct wkr_no, wkr_name FROM lib_worker  ORDER BY wkr_no "_s,
                                 m_arrWorkers))
        return;
    fillCodeBox(m_codeBoxes.at(7));
    fillCodeBox(m_codeBoxes.at(6));
    cboIndex->addItems(indexTexts());
    cboOperator->addItems(matchTexts());
    LIB_InitEditGridLarge(*txtValue);
    cboSection->addItems(rangeTexts());
    cboBatch->addItems(batchTexts());
    cboFile->addItems(fileTexts());
    cboPubl->addItem(u"全部"_s);
    for (int r = 2; r < g_arrWorkerPublTbl.recordCount() + 2; ++r)
        cboPubl->addItem(g_arrWorkerPublTbl.text(1, r));
}

void frmMarcData::pickCodes(const CodeBox &box)
{
    if (box.location) {
        auto *picker = new frmMultiSelectLoca(this);
        // The picker opens with the codes chosen last time, so a selection can be extended and
        // need not be made anew.
        picker->strLocaList = *box.codes;
        picker->strOperType = u"2"_s;
        picker->exec();
        // The picker answers through globals, which are read right after exec() before another
        // dialog can overwrite them. After a cancel the earlier codes and names stay.
        if (g_bDialogOK) {
            *box.codes = g_strLocaSelCodes;
            *box.names = g_strLocaSelNames;
        }
    } else {
        auto *picker = new frmMultiSelect(this);
        picker->varList = *box.records;
        picker->strList = *box.codes;
        picker->exec();
        if (g_bDialogOK) {
            *box.codes = g_strMultiSelCodes;
            *box.names = g_strMultiSelNames;
        }
    }
    // The box rests on the picker's entry after a cancel too; choiceOf then takes the codes kept
    // from before.
    box.box->setCurrentIndex(box.box->count() - 1);
}

CodeChoice frmMarcData::choiceOf(const CodeBox &box) const
{
    const int index = box.box->currentIndex();
    // Index 0 is the entry for everything and -1 an empty box; both mean no condition.
    if (index <= 0)
        return {};
    // Must be tested before the table is read: with three records the last entry has index 4, and
    // row 5 would lie past the last row, 4.
    if (index == box.box->count() - 1)
        return CodeChoice::many(*box.codes, *box.names);
    return CodeChoice::one(box.records->text(0, index + 1).trimmed(), box.box->currentText());
}

HoldingsListPanel frmMarcData::panel() const
{
    HoldingsListPanel p;
    p.mode = cboType->currentIndex() == 1 ? ListMode::PerTitle : ListMode::PerCopy;
    // checkedId() is -1 when no button is checked; max turns that into the first type.
    p.marcType = MarcType(std::max(0, optMarcType->checkedId()));
    if (cboClsID->currentIndex() > 0) {
        p.clsId = g_arrClsSchemeTbl.text(0, cboClsID->currentIndex() + 1);
        p.clsName = cboClsID->currentText();
    }
    // The numbers are positions in m_codeBoxes as the constructor lists them. A box inserted in
    // the middle there would shift the choices here without any error from the compiler.
    p.location = choiceOf(m_codeBoxes.at(0));
    p.curLoca = choiceOf(m_codeBoxes.at(1));
    p.docType = choiceOf(m_codeBoxes.at(2));
    p.language = choiceOf(m_codeBoxes.at(3));
    p.carrier = choiceOf(m_codeBoxes.at(4));
    p.getMode = choiceOf(m_codeBoxes.at(5));
    p.indiWorker = choiceOf(m_codeBoxes.at(6));
    p.cataWorker = choiceOf(m_codeBoxes.at(7));
    p.useFlagOp = std::max(0, cboUseFlagCond->currentIndex());
    p.useFlag = std::max(0, cboUseFlag->currentIndex());
    p.yearBgn = txtYearBgn->text();
    p.yearEnd = txtYearEnd->text();
    const int state = cmbBookState->currentIndex();
    if (state == 1) {
        p.bookState = BookState::InLibrary;
    } else if (state >= 2) {
        p.bookState = BookState::One;
        // Takes off the two fixed entries: index 2 is the first status, element 0.
        p.bookStateCode = g_arrItemStatus.at(state - 2).code;
        p.bookStateName = cmbBookState->currentText();
    }
    p.shelf = txtShelf->text();
    p.year = txtYear->text();
    p.vol = txtVol->text();
    p.attachment = txtAttachment->text();
    p.remark = txtRemark->text();
    p.inDate = rangeOf(chkIndate, dtpInDate);
    p.cataDate = rangeOf(chkCataDate, dtpCataDate);
    p.checkDate = rangeOf(chkCheckDate, dtpCheckDate);
    // The index itself becomes the enum value, here and for match, range, batch and file kind, so
    // the texts that fill these boxes must stand in the order of their enums.
    p.index = IndexKind(std::max(0, cboIndex->currentIndex()));
    p.match = MatchKind(std::max(0, cboOperator->currentIndex()));
    p.indexValue = txtValue->textMatrix(1, 1);
    p.range = RangeKind(std::max(0, cboSection->currentIndex()));
    p.rangeBegin = txtBegin->text();
    p.rangeEnd = txtEnd->text();
    p.batchKind = BatchKind(std::max(0, cboBatch->currentIndex()));
    p.batch = txtBatch->text();
    p.fileKind = FileKind(std::max(0, cboFile->currentIndex()));
    p.file = txtFile->text();
    // Entry 0 means every bookseller and leaves code and name empty; entry 1 is row 2 of the
    // table.
    if (cboPubl->currentIndex() > 0) {
        p.publCode = g_arrWorkerPublTbl.text(0, cboPubl->currentIndex() + 1).trimmed();
        p.publName = cboPubl->currentText();
    }
    p.invoNo = txtInvoNo->text();
    p.invoCode = txtInvoCode->text();
    p.extraSql = txtSQL->toPlainText();
    return p;
}

bool frmMarcData::BuildHoldingsList()
{
    // Taken before the boxes are rewritten, so the run gets the texts as they were typed.
    const HoldingsListPanel p = panel();
    // Worked out here for the screen: the range boxes are to show the bounds in the form the
    // conditions give them.
    const HoldingsListConditions shown = holdingsListConditions(p);
    txtBegin->setText(shown.rangeBegin);
    txtEnd->setText(shown.rangeEnd);
    for (QLineEdit *edit : {txtYearBgn, txtYearEnd, txtShelf, txtYear, txtVol, txtAttachment, txtRemark,
                            txtBatch, txtFile})
        edit->setText(edit->text().trimmed());
    // This just moves the cursor to the range; the run below is still called with the same panel.
    if (shown.refusedAtRange)
        txtBegin->setFocus();
    // The full name is needed because this method has the same name and would hide the function.
    const bool built = reports::holdingslists::BuildHoldingsList(p, m_run, [this](const QString &text) { showStatus(text); });
    // Taken over even when the run stopped, whereas the condition text below changes only after a
    // successful build.
    m_strTmpTable = m_run.tmpTable;
    if (built) {
        m_strCondText = m_run.condText;
    } else if (lblInfo->text() != CompletingText) {
        // A run stopped before its list was built leaves no progress text behind.
        lblInfo->clear();
    }
    return built;
}

void frmMarcData::browse()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        u"文本文件 (*.txt);;MARC流文件 (*.mrc);;MARC流文件 (*.iso);;任意文件 (*)"_s);
    // A cancelled dialog returns an empty path, and then the file named before stays in the box.
    if (!path.isEmpty())
        txtFile->setText(path);
}

void frmMarcData::run(bool print)
{
    QCoreApplication::processEvents();
    lblInfo->clear();
    // Looks at ticked ranges alone, and a range of one day passes. The return comes before the
    // buttons are disabled, so they remain usable.
    for (const auto &[check, pickers] : {std::pair{chkIndate, dtpInDate}, std::pair{chkCataDate, dtpCataDate},
                                         std::pair{chkCheckDate, dtpCheckDate}}) {
        if (check->isChecked() && pickers[0]->date() > pickers[1]->date())
            return;
    }
    // showStatus lets waiting events through during the run. A click on an enabled button could
    // then start a second run inside the first and overwrite m_run.
    for (QPushButton *button : {cmdExp, cmdPrint, cmdExit})
        button->setEnabled(false);
    // A list can be built and still hold no rows; then there is nothing to print or export.
    if (BuildHoldingsList() && m_run.records != 0) {
        // A list of exactly PrintRowLimit rows is still printed; one row more goes to a file,
        // after a message if printing was asked for.
        if (print && m_run.records <= PrintRowLimit) {
            PrintHoldingsList();
        } else {
            if (print)
                LIB_MsgBox(u"I数据量过大，将直接导出成文件"_s);
            ExportHoldingsList();
        }
    }
    // No return lies between the disabling and this loop, so a stopped build gives the buttons
    // back as well.
    for (QPushButton *button : {cmdExp, cmdPrint, cmdExit})
        button->setEnabled(true);
}

void frmMarcData::showStatus(const QString &text)
{
    lblInfo->setText(text);
    // The run keeps the window's thread busy, so without this call the new text would not be
    // painted until the run is over.
    QCoreApplication::processEvents();
}

bool frmMarcData::PrintHoldingsList()
{
    // Status texts from printing go through showStatus like those of the build, so the label keeps
    // moving in a long print.
    return reports::holdingslists::PrintHoldingsList(m_run, [this](const QString &text) { showStatus(text); });
}

bool frmMarcData::ExportHoldingsList()
{
    // Works on the list that m_run describes, and so counts on a build that has just succeeded, as
    // run() ensures.
    return reports::holdingslists::ExportHoldingsList(m_run, this, [this](const QString &text) { showStatus(text); });
}
