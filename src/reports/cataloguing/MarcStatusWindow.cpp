/*
 * Runs the MARC status count and shows its table in a grid, with two format counts below it, and
 * prints the same grid. The base window builds the conditions, grid and labels; each subclass
 * supplies the mode of a run. A run takes that mode, has the table counted, and only on a count
 * above 0 remembers the mode, fills the grid and enables printing. Filling and printing both go by
 * this remembered mode, which decides the name columns in use.
 */
#include "reports/cataloguing/MarcStatusWindow.h"

#include "platform/Twips.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using reports::cataloguing::MarcStatusMode;
using reports::cataloguing::MarcStatusTable;

namespace {

QString today()
{
    return QDate::currentDate().toString(u"yyyy-MM-dd"_s);
}

} // namespace

MarcStatusWindow::MarcStatusWindow(const QString &caption, const QString &help, bool byDocType, QWidget *parent)
    : ReportFrame(caption, 5745, 9225, parent), m_byDocType(byDocType), m_nameCols(byDocType ? 1 : 2)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    m_conditions = frame;
    auto *form = new QFormLayout(frame);
    // Both dates are taken once, as the window is built; a run does not renew them.
    lblEndYear = new QLabel(today(), frame);
    lblTableDate = new QLabel(today(), frame);
    form->addRow(u"截至日期:"_s, lblEndYear);
    form->addRow(u"制表日期:"_s, lblTableDate);
    setConditions(frame);
    setHelpText(help);

    auto *result = new QWidget(this);
    auto *column = new QVBoxLayout(result);
    column->setContentsMargins(0, 0, 0, 0);
    spdMarcSum = new platform::SheetGrid(result);
    // The six columns after the names are four use flags, the total and the share: 8 columns in
    // all with two names, 7 by document type.
    spdMarcSum->setMaxCols(m_nameCols + 6);
    spdMarcSum->setMaxRows(0);
    spdMarcSum->setOperationMode(platform::SheetOperationMode::SingleSelect);
    QStringList headings = byDocType ? QStringList{u"文献类型"_s} : QStringList{u"语种"_s, u"国家及地区"_s};
    headings << u"订购"_s << u"待编"_s << u"已编"_s << u"审校"_s << u"总计"_s << u"所占比例"_s;
    for (int col = 1; col <= headings.size(); ++col) {
        spdMarcSum->setText(col, 0, headings.at(col - 1));
    }
    column->addWidget(spdMarcSum, 1);
    spdMarcSum->installEventFilter(this);
    auto *note = new QHBoxLayout;
    note->addWidget(new QLabel(u"附注:"_s, result));
    for (std::size_t i = 0; i < 2; ++i) {
        note->addWidget(new QLabel(i == 0 ? u"CNMARC:"_s : u"USMARC:"_s, result));
        lblMarc[i] = new QLabel(result);
        lblMarc[i]->setMinimumWidth(60);
        note->addWidget(lblMarc[i]);
    }
    note->addStretch(1);
    column->addLayout(note);
    setResult(result);
}

bool MarcStatusWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == spdMarcSum && event->type() == QEvent::Resize)
        fitColumns();
    return ReportFrame::eventFilter(watched, event);
}

void MarcStatusWindow::fitColumns()
{
    const double twips = platform::pixelsToTwips(spdMarcSum->width(), spdMarcSum) - 750;
    const int cols = spdMarcSum->maxCols();
    // A grid of 750 twips or less leaves nothing to share out, so the widths stay as they are. At
    // 8750 twips, 8 columns get 1000 each; hidden columns take part in the division.
    if (twips <= 0)
        return;
    for (int col = 1; col <= cols; ++col)
        spdMarcSum->setColWidth(col, spdMarcSum->twipsToColWidth(int(twips / cols)));
}

void MarcStatusWindow::showMode(MarcStatusMode mode)
{
    spdMarcSum->setMaxRows(0);
    // By document type column 2 already holds the first use flag, so hiding by mode must not reach
    // it.
    if (m_byDocType)
        return;
    spdMarcSum->setColHidden(1, mode == MarcStatusMode::Country);
    spdMarcSum->setColHidden(2, mode == MarcStatusMode::Language);
}

void MarcStatusWindow::subRunStat()
{
    const MarcStatusMode chosen = mode();
    MarcStatusTable table;
    int counted = 0;
    {
        // The inner block ends the wait cursor before the window is closed or the grid filled.
        platform::ui::WaitCursor busy;
        counted = reports::cataloguing::countMarcStatus(chosen, table);
    }
    if (counted < 0) {
        close();
        return;
    }
    if (counted == 0)
        return;
    // Set before showTable, which reads it to place the names.
    m_shown = chosen;
    showTable(table);
    printButton()->setEnabled(true);
}

void MarcStatusWindow::showTable(const MarcStatusTable &table)
{
    platform::SheetGrid &grid = *spdMarcSum;
    grid.setRedraw(false);
    showMode(m_shown);
    const int rows = int(table.rows.size());
    grid.setMaxRows(rows);
    // With two name columns the flags stand in 3 to 6, the total in 7 and the share in 8; by
    // document type they stand in 2 to 5, 6 and 7.
    const int first = m_nameCols + 1;
    const int totalCol = first + 4;
    for (int r = 1; r <= rows; ++r) {
        const reports::cataloguing::MarcStatusRow &row = table.rows.at(r - 1);
        // A single name of the country mode stands in the country column.
        const int nameCol = m_shown == MarcStatusMode::Country ? 2 : 1;
        for (int n = 0; n < row.names.size(); ++n)
            grid.setText(nameCol + n, r, row.names.at(n));
        for (int c = 0; c < 4; ++c) {
            // An absent count leaves its cell blank, whereas a count of 0 is written.
            if (row.counts[std::size_t(c)])
                grid.setValue(first + c, r, *row.counts[std::size_t(c)]);
        }
        grid.setValue(totalCol, r, row.total);
        const platform::SheetRange share = platform::SheetRange::cell(totalCol + 1, r);
        if (row.share) {
            grid.setPercentFormat(share, 2);
            grid.setValue(totalCol + 1, r, *row.share);
        } else {
            // Without a grand total there is no share, so the cell becomes text to hold the dash.
            grid.setTextType(share);
            grid.setText(totalCol + 1, r, u"-"_s);
        }
    }
    grid.setNumberFormat(platform::SheetRange::block(first, 1, totalCol, rows), 0, 0, 1e12);
    grid.setHAlign(platform::SheetRange::block(1, 1, totalCol + 1, rows), platform::HAlign::Left);
    // Fixed notation without decimals keeps large counts whole: 1234567 would read 1.23457e+06 in
    // the default format.
    lblMarc[0]->setText(QString::number(table.cnMarc, 'f', 0));
    lblMarc[1]->setText(QString::number(table.usMarc, 'f', 0));
    grid.setRedraw(true);
}

void MarcStatusWindow::subPrintStat()
{
    reports::GridPrint print;
    const int last = m_nameCols + 6;
    for (int col = 1; col <= last; ++col) {
        // By language the printed columns are 1 and 3 to 8, by country 2 to 8; the other modes
        // print every column.
        const bool hidden = (m_shown == MarcStatusMode::Language && col == 2)
            || (m_shown == MarcStatusMode::Country && col == 1);
        if (!hidden)
            print.columns << col;
    }
    print.headings = {windowTitle(),
                      u"截止日期: "_s + lblEndYear->text(),
                      reports::tableDateLine(),
                      reports::tableWorkerLine(),
                      QString(),
                      u"CN Marc:"_s + lblMarc[0]->text(),
                      u"US Marc:"_s + lblMarc[1]->text()};
    reports::printGrid(*spdMarcSum, print);
}

frmMarcLang::frmMarcLang(QWidget *parent)
    : MarcStatusWindow(u"MARC记录状态统计 - 按语种国别统计"_s,
                       u"按语种和国别分组统计出截止目前各种状态的MARC在全馆的分布情况."_s, false, parent)
{
    cobStatType = new QComboBox(conditionFrame());
    // The entries must keep the order of MarcStatusMode, as mode() casts the list index straight
    // to it.
    cobStatType->addItems({u"按语种统计"_s, u"按国别统计"_s, u"按语种国别统计"_s});
    static_cast<QFormLayout *>(conditionFrame()->layout())->insertRow(0, u"统计方式"_s, cobStatType);
    // Connected after the entries are added, so filling the list does not call showMode; the first
    // call is made explicitly below.
    connect(cobStatType, &QComboBox::currentIndexChanged, this, [this] { showMode(mode()); });
    showMode(MarcStatusMode::Language);
}

MarcStatusMode frmMarcLang::mode() const
{
    return MarcStatusMode(cobStatType->currentIndex());
}

frmMarcSum::frmMarcSum(QWidget *parent)
    : MarcStatusWindow(u"MARC记录状态统计 - 按文献类型统计"_s,
                       u"按文献类型分组统计出截止目前各种状态的Marc在全馆的分布情况."_s, true, parent)
{
}

MarcStatusMode frmMarcSum::mode() const
{
    return MarcStatusMode::DocType;
}
