/*
 * Shows the annual check-in list in a window with two stacked grids, a summary holding headings
 * and a detail grid holding the figures. Ticking the detail box switches grids and starts the
 * count, which clears the detail grid, queries, fills one row per issue and then merges the
 * repeated journal cells. Bound volumes are added afterwards to the merged rows. Printing uses the
 * conditions remembered from the last successful count, so later changes in the panel do not alter
 * the headings.
 */
#include "reports/periodicals/FrmStatArrival.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/basQK_TJinit.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/periodicals/PeriodicalPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace reports::periodicals {

namespace {

constexpr int kDetailColumns = 12;
// Position of 合订本信息 in the detail headings; it must follow any change to that list.
constexpr int kBindColumn = 11;

// Prepares an empty grid with headings in row 0 and columns numbered from 1. Missing widths
// default to 8, so an empty list gives equal columns. The last column is always hidden, so the
// record number has to stay last.
void setHeadings(platform::SheetGrid &grid, const QStringList &headings, const QList<double> &widths)
{
    grid.setMaxCols(int(headings.size()));
    for (int col = 1; col <= headings.size(); ++col) {
        grid.setText(col, 0, headings.at(col - 1));
        grid.setColWidth(col, widths.value(col - 1, 8));
    }
    grid.setColHidden(int(headings.size()), true);
    grid.setMaxRows(0);
    grid.setOperationMode(platform::SheetOperationMode::SingleSelect);
    grid.setSelectionColor(QColor(127, 159, 255));
}

} // namespace

FrmStatArrival::FrmStatArrival(QWidget *parent) : ReportFrame(u"年度签收清单"_s, 7575, 11235, parent)
{
    m_panel = new PeriodicalPanel(true, this);
    cmbBatch = new QComboBox(m_panel);
    chkDetail = new QCheckBox(u"显示详细信息"_s, m_panel);
    chkShowBindInfo = new QCheckBox(u"显示合订本信息"_s, m_panel);
    m_panel->addRow(u"订购批次："_s, cmbBatch);
    m_panel->addRow(QString(), chkDetail);
    m_panel->addRow(QString(), chkShowBindInfo);
    setConditions(m_panel);
    setHelpText(u"可以选择订购年度，发行商以及语种等限定条件。统计出限定条件下的每种刊的签收信息，包括订购数，实到数以及合订本信息。"_s);

    auto *grids = new QStackedWidget(this);
    spdBase = new platform::SheetGrid(grids);
    setHeadings(*spdBase,
                {u"发行商"_s, u"年度批次"_s, u"征订号"_s, u"刊名"_s, u"ISSN"_s, u"订户"_s, u"分配地"_s, u"签收状态"_s,
                 u"总期数"_s, u"已签期数"_s, u"部分签期数"_s, u"未签期数"_s, u"订购数"_s, u"年价"_s, u"单价"_s,
                 u"已签总价"_s, u"未签总价"_s, u"排架号"_s, u"MarcRecNo<H>"_s},
                {});
    spdDetail = new platform::SheetGrid(grids);
    // These positions are used as plain numbers when rows are filled, merged and printed: 1 to 7
    // describe journal and place, 8 to 10 the issue, 11 the bound volumes and 12 the record.
    setHeadings(*spdDetail,
                {u"发行商"_s, u"年度批次"_s, u"征订号"_s, u"刊名"_s, u"ISSN"_s, u"订户"_s, u"分配地"_s, u"订购数"_s,
                 u"实到数"_s, u"卷期信息"_s, u"合订本信息"_s, u"MarcRecNo<H>"_s},
                {12, 8, 7, 20, 10, 9, 10, 6, 6, 9, 14});
    spdDetail->setText(0, 0, u"0"_s);
    for (int col : {8, 9})
        spdDetail->setNumberFormat(platform::SheetRange::column(col), 0, 0, 99999999);
    grids->addWidget(spdBase);
    grids->addWidget(spdDetail);
    setResult(grids);

    // Connected before the lists are filled, so that the selections made while filling them load
    // the batches too.
    connect(m_panel->cmbPubl, &QComboBox::currentIndexChanged, this, &FrmStatArrival::LoadBatchList);
    connect(m_panel->cmbYear, &QComboBox::currentIndexChanged, this, &FrmStatArrival::LoadBatchList);
    m_panel->InitPublList();
    m_panel->InitYearList();
    m_panel->InitDocLangList();
    // Called directly because the check box is not connected yet; it sets up the summary view
    // without running a count.
    switchView(false);
    connect(chkDetail, &QCheckBox::toggled, this, &FrmStatArrival::switchView);
    connect(chkShowBindInfo, &QCheckBox::toggled, this, &FrmStatArrival::showBindInfo);
    connect(grids, &QStackedWidget::currentChanged, this, [this] {
        // only the detail view has anything to print
        printButton()->setEnabled(chkDetail->isChecked() && spdDetail->maxRows() > 0);
    });
}

// Replaces the batches after a change of distributor or year. After a failed query the old entries
// remain. Entry 0 stands for no restriction, which is why ShowArrivalDetail takes a batch only
// from an index above 0.
void FrmStatArrival::LoadBatchList()
{
    QStringList batches;
    if (loadBatchList(strGetQKPublCode(m_panel->cmbPubl->currentText()), m_panel->cmbYear->currentText(), batches)
        < 0)
        return;
    cmbBatch->clear();
    cmbBatch->addItem(QString::fromUtf16(kAny));
    cmbBatch->addItems(batches);
    cmbBatch->setCurrentIndex(0);
}

// Either branch counts once: ticking the box emits toggled, and switchView then calls
// ShowArrivalDetail.
void FrmStatArrival::subRunStat()
{
    if (chkDetail->isChecked())
        ShowArrivalDetail();
    else
        chkDetail->setChecked(true);
}

void FrmStatArrival::switchView(bool detail)
{
    // The cast relies on the stack being the direct parent of the grid; putting a container
    // between them would break it.
    static_cast<QStackedWidget *>(spdDetail->parentWidget())->setCurrentWidget(detail ? spdDetail : spdBase);
    chkShowBindInfo->setEnabled(detail);
    if (detail)
        ShowArrivalDetail();
    // The rows may just have been rebuilt without volumes, so the box is cleared. An already clear
    // box emits no signal, hence the column is also hidden explicitly.
    chkShowBindInfo->setChecked(false);
    spdDetail->setColHidden(kBindColumn, true);
}

void FrmStatArrival::ShowArrivalDetail()
{
    platform::ui::WaitCursor busy;
    // Old rows, the count in the corner and the print button are reset before the query, so an
    // error or an empty result cannot leave earlier figures on show.
    spdDetail->setMaxRows(0);
    spdDetail->setText(0, 0, u"0"_s);
    printButton()->setEnabled(false);
    m_arrDetailRows.clear();
    const PanelChoice choice = m_panel->choice();
    const QString batch = cmbBatch->currentIndex() > 0 ? cmbBatch->currentText() : QString();
    QList<ArrivalRow> rows;
    if (countArrivals(choice, batch, rows) < 0)
        return;
    // Remembered only after the query succeeded, for the print headings.
    m_run = choice;
    m_runBatch = cmbBatch->currentText();
    if (rows.isEmpty()) {
        LIB_MsgBox(u"I没有结果！"_s);
        return;
    }
    m_arrDetailRows = rows;
    spdDetail->setRedraw(false);
    spdDetail->setMaxRows(int(rows.size()));
    int row = 0;
    for (const ArrivalRow &r : rows) {
        ++row;
        spdDetail->setText(1, row, strGetQKPublName(r.publCode));
        spdDetail->setText(2, row, r.batch);
        spdDetail->setText(3, row, r.asordNo);
        spdDetail->setText(4, row, r.title);
        spdDetail->setText(5, row, r.issn);
        spdDetail->setText(6, row, strGetLocaName(r.location));
        spdDetail->setText(7, row, strGetLocaName(r.disLocation));
        spdDetail->setValue(8, row, r.ordered);
        spdDetail->setValue(9, row, r.copies);
        spdDetail->setText(10, row, r.issue);
        spdDetail->setText(12, row, r.marcRecNo);
    }
    spdDetail->setRedraw(true);
    // Shows the number of issue lines, not of journals; merging changes no row count.
    spdDetail->setText(0, 0, QString::number(row));
    // Has to wait until every row is filled, because it compares the cell texts.
    MergeDetailRuns();
    printButton()->setEnabled(true);
}

// Joins neighbouring rows whose columns 1 to 7 agree, so journal and place appear once beside
// their issues. It looks at neighbours only and therefore depends on the sort order of
// countArrivals.
void FrmStatArrival::MergeDetailRuns()
{
    const int rows = spdDetail->maxRows();
    if (rows < 2)
        return;
    spdDetail->setRedraw(false);
    auto sameRun = [this](int a, int b) {
        for (int col = 1; col <= 7; ++col) {
            if (spdDetail->getText(col, a) != spdDetail->getText(col, b))
                return false;
        }
        return true;
    };
    int first = 1;
    // Goes one step past the last row to close the final run. With five rows, 1 to 3 alike and 4
    // to 5 alike, the runs close at row 4 with length 3 and at row 6 with length 2.
    for (int row = 2; row <= rows + 1; ++row) {
        if (row <= rows && sameRun(first, row))
            continue;
        const int length = row - first;
        if (length > 1) {
            // Clearing starts after the run's first row, which keeps its texts. An empty column 1
            // thereby marks a continuation row, and showBindInfo skips rows by that mark.
            for (int r = first + 1; r < row; ++r)
                spdDetail->clearText(platform::SheetRange::block(1, r, 7, r));
            // The volume column is spanned as well, so its several lines can use the height of the
            // whole run.
            for (int col : {1, 2, 3, 4, 5, 6, 7, kBindColumn})
                spdDetail->spanCells(col, first, 1, length);
        }
        first = row;
    }
    spdDetail->setRedraw(true);
}

void FrmStatArrival::showBindInfo(bool ticked)
{
    if (ticked) {
        QHash<QString, QString> volumes;
        if (loadBindVolumes(m_panel->cmbYear->currentText(), volumes) == 0) {
            for (int row = 1; row <= spdDetail->maxRows(); ++row) {
                if (spdDetail->getText(1, row).isEmpty())
                    continue;
                spdDetail->setTextType(platform::SheetRange::cell(kBindColumn, row), true);
                // Looked up by the hidden record number; a record without bound volumes gets an
                // empty text.
                spdDetail->setText(kBindColumn, row, volumes.value(spdDetail->getText(12, row)));
            }
        }
    }
    spdDetail->setColHidden(kBindColumn, !ticked);
}

void FrmStatArrival::subPrintStat()
{
    // Only the detail view prints: the summary view holds no figures.
    if (!chkDetail->isChecked())
        return;
    GridPrint print;
    // The printed columns leave out the record number, which is passed separately as the key; the
    // volumes are added only while their box is ticked.
    print.columns = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (chkShowBindInfo->isChecked())
        print.columns << kBindColumn;
    print.keyColumn = 12;
    // 发行商, 年度批次, 征订号 and 刊名 name the journal whose rows a band of columns continues
    print.nameColumns = 4;
    print.simplePrint = 0;
    print.app = windowTitle();
    print.headings = {windowTitle(),
                      u"订购年度："_s + m_run.year + u"   发行商："_s + m_run.publText + u"   订购批次："_s + m_runBatch,
                      QString(),
                      tableLine(),
                      QString(),
                      QString(),
                      QString()};
    printGrid(*spdDetail, print);
}

} // namespace reports::periodicals
