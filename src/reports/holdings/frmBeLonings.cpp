/*
 * Lists asset cards for an intake mode, location and set of item statuses, one card per row under
 * 23 fixed headings. Between runs the same grid previews the template: chooseTemplate loads
 * m_template and ApplyTemplate writes its class rows. RunCardStat asks for a row limit, brings the
 * card headings back, has countAssetCards collect the cards and fills the grid. It also keeps the
 * condition texts for the print headings. Printing goes off with a preview and comes on when a run
 * has filled the grid.
 */
#include "reports/holdings/frmBeLonings.h"

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportTemplates.h"
#include "reports/holdings/AssetCardCounting.h"
#include "reports/holdings/HoldingsGrid.h"
#include "reports/holdings/ListPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::holdings;

namespace {

// Heading and width of one grid column; the entry at index i describes column i + 1.
struct CardColumn
{
    const char16_t *heading;
    double width;
};

// InitCardGrid and subPrintStat count to 23 on their own, so adding or removing an entry means
// changing both, along with the column numbers in RunCardStat.
constexpr CardColumn kCardColumns[] = {
    {u"分类名称", 15}, {u"文献类型", 15}, {u"卡片编号", 10}, {u"资产分类代码", 15}, {u"数量", 8},
    {u"取得方式", 10}, {u"取得日期", 12}, {u"存放地点", 15}, {u"管理单位", 15}, {u"使用部门", 15},
    {u"使用人", 15},   {u"使用状况", 10}, {u"使用方向", 15}, {u"文物等级", 10}, {u"坐落位置", 15},
    {u"折旧状况", 15}, {u"资产名称", 20}, {u"计量单位", 10}, {u"累计使用年限", 15}, {u"原值", 10},
    {u"累计折旧", 10}, {u"净值", 10},     {u"备注", 25}};

} // namespace

frmBeLonings::frmBeLonings(QWidget *parent) : ReportFrame(u"图书文物卡片"_s, 8235, 11775, parent)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *grid = new QGridLayout(frame);
    cboTemplate = new QComboBox(frame);
    cboInMode = new QComboBox(frame);
    cboInMode->addItems({u"新入藏图书"_s, u"回溯建库"_s});
    cobLoca = new QComboBox(frame);
    chkBookStat = new QCheckBox(u"限定书刊状态"_s, frame);
    chkBookStat->setToolTip(u"选中此项则不统计剔旧丢失等书目"_s);
    grid->addWidget(new QLabel(u"分类模板"_s, frame), 0, 0, Qt::AlignRight);
    grid->addWidget(cboTemplate, 0, 1);
    grid->addWidget(new QLabel(u"入藏方式"_s, frame), 0, 2, Qt::AlignRight);
    grid->addWidget(cboInMode, 0, 3);
    grid->addWidget(new QLabel(u"馆藏地"_s, frame), 1, 0, Qt::AlignRight);
    grid->addWidget(cobLoca, 1, 1);
    grid->addWidget(chkBookStat, 1, 2, 1, 2);
    setConditions(frame);
    setHelpText(u"新入藏图书按验收日期分组显示，回溯图书按入藏日期分组显示。"_s);
    spdStat = new platform::SheetGrid(this);
    spdStat->setOperationMode(platform::SheetOperationMode::ReadOnly);
    setResult(spdStat);
    picBookState = new ListPicker(u"E尚未选择文献类型!"_s, this);
    InitCardGrid();

    if (loadTemplateList(cboTemplate)) {
        if (cboTemplate->count() > 0)
            chooseTemplate(0);
        // RunCardStat recognises this entry by its text, so the two literals must stay the same.
        cobLoca->addItem(u"所有馆藏地"_s);
        for (int r = 2; r < g_arrOperLocation2.recordCount() + 2; ++r)
            cobLoca->addItem(g_arrOperLocation2.text(1, r));
        QStringList names;
        QStringList codes;
        for (const ItemStatusWord &status : g_arrItemStatus) {
            names << status.name;
            codes << status.code;
        }
        picBookState->fill(names, codes);
    }
    connect(cboTemplate, &QComboBox::activated, this, &frmBeLonings::chooseTemplate);
    connect(chkBookStat, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            picBookState->showOver(spdStat);
        else
            picBookState->hide();
        // While the status picker is open no run can be started from the button; accepting or
        // cancelling enables it again.
        goButton()->setEnabled(!on);
    });
    connect(picBookState, &ListPicker::accepted, this, [this] {
        goButton()->setEnabled(true);
        // New statuses make the cards on show outdated, so the preview replaces them and printing
        // goes off.
        ApplyTemplate();
    });
    connect(picBookState, &ListPicker::cancelled, this, [this] {
        // setChecked does not emit clicked, so the handler above does not run and the button must
        // be enabled here.
        chkBookStat->setChecked(false);
        goButton()->setEnabled(true);
    });
}

void frmBeLonings::InitCardGrid()
{
    // Removes the preview rows and restores the heading of column 2, which ApplyTemplate
    // overwrites.
    spdStat->setMaxRows(0);
    spdStat->setMaxCols(23);
    for (int c = 1; c <= 23; ++c) {
        spdStat->setText(c, 0, QString::fromUtf16(kCardColumns[c - 1].heading));
        spdStat->setColWidth(c, kCardColumns[c - 1].width);
    }
}

void frmBeLonings::chooseTemplate(int index)
{
    cboTemplate->setCurrentIndex(index);
    std::optional<TemplateSets> sets = templateNamed(cboTemplate->itemText(index));
    if (!sets)
        return;
    m_template = std::move(*sets);
    ApplyTemplate();
}

void frmBeLonings::ApplyTemplate()
{
    // The class preview is no set of cards: printing waits for the next run.
    printButton()->setEnabled(false);
    // One row per class and one for copies without a call number; this preview has no total row.
    const int n = m_template.classCount();
    spdStat->setMaxRows(n + 1);
    showClassRanges(*spdStat, m_template, 5);
    spdStat->setText(1, n + 1, u"未分配索书号"_s);
    spdStat->setText(2, 0, u"分类号"_s);
}

void frmBeLonings::RunCardStat()
{
    const std::optional<QString> answer =
        askInput(u"请输入最大记录输出值，默认请输入10000,上限与数据库参数配置相关。"_s, QString());
    // A cancelled dialog is handled like an empty answer. An answer that yields no number brings
    // the message, while 0 ends the run silently.
    const std::optional<int> rows = maxRowsAnswer(answer.value_or(QString()));
    if (!rows) {
        LIB_MsgBox(u"E条件输入不正确！"_s);
        return;
    }
    if (*rows == 0)
        return;
    m_lMaxRows = *rows;
    CardConditions c;
    // Relies on "新入藏图书" being the first item added to cboInMode.
    c.newIntake = cboInMode->currentIndex() == 0;
    c.anyLocation = cobLoca->currentText() == u"所有馆藏地"_s;
    if (!c.anyLocation)
        c.locationCode = strGetLocaCode(cobLoca->currentText());
    // With the box off the status list stays empty.
    if (chkBookStat->isChecked())
        c.statusCodes = picBookState->pickedCodes();
    c.maxRows = m_lMaxRows;
    platform::ui::WaitCursor busy;
    const QString today = LIB_GetSysVar(1).toString();
    // The headings change before the count, so a failed count leaves an empty card grid instead of
    // the preview.
    InitCardGrid();
    QList<AssetCard> cards;
    const Outcome outcome = countAssetCards(c, m_template, cards);
    // Only Failed stops here: a run without cards goes on, keeps its conditions and shows zero
    // rows.
    if (outcome == Outcome::Failed)
        return;
    // Kept as texts for subPrintStat, since the boxes may be changed before printing.
    m_runMode = cboInMode->currentText();
    m_runLocation = cobLoca->currentText();
    m_runTemplate = cboTemplate->currentText();
    spdStat->setRedraw(false);
    spdStat->setMaxRows(int(cards.size()));
    for (int i = 0; i < cards.size(); ++i) {
        const AssetCard &card = cards[i];
        const int r = i + 1;
        spdStat->setText(1, r, card.classCode.isEmpty() ? u"未分配索书号"_s : m_template.nameOf(card.classCode));
        spdStat->setText(2, r, strGetDocTypeName(card.docType));
        // The card number is the row number padded to ten digits: row 7 gives 0000000007. It
        // belongs to this run's order, not to the copies.
        spdStat->setText(3, r, u"%1"_s.arg(r, 10, 10, QLatin1Char('0')));
        spdStat->setText(5, r, card.copies);
        // A blank date gets a wording of its own, so the cell is never empty.
        spdStat->setText(7, r, card.date.trimmed().isEmpty() ? u"取得日期为空"_s : card.date);
        spdStat->setText(12, r, u"在用"_s);
        spdStat->setText(13, r, u"自用"_s);
        spdStat->setText(16, r, u"不记提折旧"_s);
        spdStat->setText(18, r, u"本"_s);
        spdStat->setText(19, r, yearsInUse(card.date, today));
        // Original and net value take the same price, matching the "不记提折旧" written to column 16;
        // column 21 for accumulated depreciation gets no text.
        spdStat->setText(20, r, card.price);
        spdStat->setText(22, r, card.price);
    }
    spdStat->setRedraw(true);
    printButton()->setEnabled(true);
}

void frmBeLonings::subPrintStat()
{
    GridPrint print;
    // Columns that RunCardStat leaves unfilled are printed too, so the card keeps its full layout.
    for (int c = 1; c <= 23; ++c)
        print.columns << c;
    print.app = u"图书文物卡片"_s;
    print.simplePrint = 0;
    print.headings = {u"图书文物卡片("_s + m_runMode + u')', u"馆藏地："_s + m_runLocation, tableDateLine(),
                      tableWorkerLine(), u"分类模板： "_s + m_runTemplate, QString(), u" "_s};
    printGrid(*spdStat, print);
}
