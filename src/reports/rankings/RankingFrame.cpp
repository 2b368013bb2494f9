/*
 * Lays out and drives the two grids that the reader rankings share. A derived window runs its
 * statement and hands the rows to showRanking with a function that writes one grid row; a click
 * then stores the reader's name and certificate number and calls the window's showDetail, which
 * can fill the lower grid through showDetailRows. m_bStatDone links the steps: showRanking sets it
 * once rows are on show, clearRanking and markStale drop it, and without it a click selects
 * nobody. Grid rows count from 1 and records from 2, so the fill functions get both numbers.
 */
#include "reports/rankings/RankingFrame.h"

#include "codes/basCodeFunc.h"
#include "core/QueryResult.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/RankingCount.h"
#include "reports/common/ReportConditions.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports::rankings {

platform::SheetGrid *headedGrid(const QStringList &headings, QWidget *parent)
{
    auto *grid = new platform::SheetGrid(parent);
    grid->setMaxCols(int(headings.size()));
    grid->setMaxRows(0);
    grid->setOperationMode(platform::SheetOperationMode::SingleSelect);
    // Row 0 holds the headings, and grid columns count from 1 where the list counts from 0.
    for (int col = 1; col <= int(headings.size()); ++col)
        grid->setText(col, 0, headings.at(col - 1));
    return grid;
}

QComboBox *codeList(QWidget *parent, const QueryResult &table, bool editable)
{
    auto *list = new QComboBox(parent);
    list->setEditable(editable);
    // Added without data, so its code reads as an empty string, which readerConditions takes as no
    // condition.
    list->addItem(QString::fromUtf16(kAllText));
    for (int r = 2; r < table.recordCount() + 2; ++r)
        list->addItem(table.text(1, r), table.text(0, r).trimmed());
    return list;
}

RankingFrame::RankingFrame(const QString &caption, const QStringList &rankHeadings, const QStringList &detailHeadings,
                           QWidget *parent)
    : ReportFrame(caption, 9555, 13635, parent)
{
    Cmbcount = new QComboBox(this);
    fillCountList(*Cmbcount);
    // activated is sent for the user's choices only, so the setCurrentIndex in chooseCount does
    // not call it again.
    connect(Cmbcount, &QComboBox::activated, this, &RankingFrame::chooseCount);

    picSplit = new QSplitter(Qt::Vertical, this);
    picSplit->setChildrenCollapsible(false);
    auto *rankFrame = new QFrame(picSplit);
    rankFrame->setFrameShape(QFrame::StyledPanel);
    auto *rankLayout = new QVBoxLayout(rankFrame);
    spdReader = headedGrid(rankHeadings, rankFrame);
    rankLayout->addWidget(spdReader, 1);
    auto *detailFrame = new QFrame(picSplit);
    detailFrame->setFrameShape(QFrame::StyledPanel);
    auto *detailLayout = new QVBoxLayout(detailFrame);
    spdLend = headedGrid(detailHeadings, detailFrame);
    detailLayout->addWidget(spdLend);
    // The splitter stays 1200 twips below the top and 800 above the bottom.
    rankFrame->setMinimumHeight(80);
    detailFrame->setMinimumHeight(54);
    // As children of the splitter both frames are in it already; adding them again settles the
    // order, ranking at 0 and detail at 1, on which fitPanes relies.
    picSplit->addWidget(rankFrame);
    picSplit->addWidget(detailFrame);
    setResult(picSplit);

    m_lend = addButton(u"细目(&L)"_s, u"借阅记录"_s);
    m_lend->setEnabled(false);
    connect(m_lend, &QPushButton::clicked, this, [this] {
        setFocus();
        subPrintDetail();
    });
    connect(spdReader, &platform::SheetGrid::clicked, this, [this](int, int row) { clickReader(row); });
}

void RankingFrame::addConditionStrip()
{
    // The casts here and below rest on the constructor, which puts spdReader into a QFrame with a
    // QVBoxLayout.
    auto *frame = static_cast<QFrame *>(spdReader->parentWidget());
    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"统计条件"_s, frame));
    LblCount = new QLabel(frame);
    LblLocation = new QLabel(u"所有馆藏地"_s, frame);
    LblTime = new QLabel(frame);
    for (QLabel *label : {LblCount, LblLocation, LblTime}) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        strip->addWidget(label, 1);
    }
    static_cast<QVBoxLayout *>(frame->layout())->insertLayout(0, strip);
    // Comes last because it writes LblCount. It also takes the first listed count; until some
    // chooseCount succeeds, m_lTopCount is 0.
    chooseCount(0);
}

void RankingFrame::chooseCount(int index)
{
    Cmbcount->setCurrentIndex(index);
    // Switched off before the number is asked for, so that the early return leaves it off;
    // m_lTopCount then still holds the former count.
    goButton()->setEnabled(false);
    const std::optional<qint32> chosen =
        chosenCount(*Cmbcount, index, u"请输入将要统计的读者人数\n 如: 10,13,45,100 等数字"_s, u"读者排行榜"_s);
    if (!chosen)
        return;
    const qint32 count = *chosen;
    m_lTopCount = count;
    goButton()->setEnabled(true);
    // Null until addConditionStrip has run, and in a window that goes without the strip.
    if (LblCount)
        LblCount->setText(u"选择前 "_s + QString::number(count) + u"位读者"_s);
}

void RankingFrame::clearRanking()
{
    spdReader->setMaxRows(0);
    printButton()->setEnabled(false);
    m_bStatDone = false;
}

void RankingFrame::showRanking(const QueryResult &rows, const std::function<void(int row, int record)> &fill)
{
    // An empty run empties only the detail here and leaves m_bStatDone alone; the ranking grid and
    // the flag rely on a clearRanking before the run.
    if (rows.recordCount() == 0) {
        spdLend->setMaxRows(0);
        m_lend->setEnabled(false);
        return;
    }
    // Redrawing is off while the cells are written, so that the grid is not painted for each of
    // them. fitPanes has to wait until the rows and column widths stand, as it measures the grid.
    spdReader->setRedraw(false);
    spdReader->setMaxRows(rows.recordCount());
    for (int r = 1; r <= rows.recordCount(); ++r)
        fill(r, r + 1);
    fitAll(*spdReader);
    spdReader->setRedraw(true);
    fitPanes();
    printButton()->setEnabled(true);
    m_lend->setEnabled(true);
    m_bStatDone = true;
}

void RankingFrame::showReaderRanking(const QueryResult &rows, std::optional<int> departmentField)
{
    showRanking(rows, [&](int row, int r) {
        platform::SheetGrid &grid = *spdReader;
        // clickReader reads the name and the certificate number back from columns 1 and 2, so
        // these two places must not move.
        grid.setText(1, row, rows.text(0, r));
        grid.setText(2, row, rows.text(1, r));
        grid.setText(3, row, rows.text(7, r));
        grid.setText(4, row, strGetRedrTypeName(rows.text(2, r)));
        grid.setText(5, row, rows.text(3, r));
        grid.setText(6, row, rows.text(4, r));
        int col = 7;
        // The department pushes the figure and the rank from columns 7 and 8 to 8 and 9; the
        // headings given to the constructor must match.
        if (departmentField)
            grid.setText(col++, row, strGetDepName(rows.text(*departmentField, r)));
        grid.setValue(col, row, rows.number(5, r));
        grid.setValue(col + 1, row, rows.number(6, r));
    });
}

void RankingFrame::showDetailRows(const QueryResult &rows, const std::function<void(int line, int record)> &fill)
{
    platform::SheetGrid &grid = *spdLend;
    grid.setRedraw(false);
    // Going through 0 rows drops the former reader's cells, so that none shows through where the
    // fill writes nothing.
    grid.setMaxRows(0);
    grid.setMaxRows(rows.recordCount());
    for (int line = 1; line <= rows.recordCount(); ++line)
        fill(line, line + 1);
    fitAll(grid);
    grid.setRedraw(true);
    fitPanes();
}

void RankingFrame::fitPanes()
{
    // Pending layout changes are carried out first, since the heights read below would otherwise
    // be those from before the grids were filled.
    if (QLayout *frame = layout())
        frame->activate();
    // the height of a pane that shows every row of its grid
    const auto needed = [](const platform::SheetGrid &grid) {
        return grid.parentWidget()->height() + grid.lackingSize(QSize(0, 0)).height();
    };
    const int ranking = needed(*spdReader);
    const int detail = needed(*spdLend);
    // the ranking takes what its rows need, the detail the rest, as far as the detail then
    // keeps half the height
    const auto split = [&] {
        const QList<int> sizes = picSplit->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        // With 600 to share, needs of 200 and 300 give 200 and 400. Needs of 500 and 200 give 400
        // and 200, as the detail fits into less than half. Needs of 500 and 450 give 300 each.
        const int top = ranking + detail <= total ? ranking : std::min(ranking, std::max(total - detail, total / 2));
        picSplit->setSizes({top, total - top});
    };
    // the height that the window gains goes to the detail, the ranking keeping what it needs
    picSplit->setStretchFactor(0, 0);
    picSplit->setStretchFactor(1, 1);
    split();
    platform::growToShowResult(*this);
    if (QLayout *frame = layout())
        frame->activate();
    // The sizes are read afresh, so this second split deals out the height after growing, by the
    // needs measured before it.
    split();
}

void RankingFrame::clickReader(int row)
{
    // Cleared before the test, so that a click on the headings or on a stale ranking leaves no
    // former reader selected.
    m_strCertId.clear();
    m_strRedrName.clear();
    if (!m_bStatDone || row < 1 || row > spdReader->maxRows())
        return;
    m_strRedrName = spdReader->getText(1, row);
    m_strCertId = spdReader->getText(2, row);
    // Lives until the function returns and so covers the whole of showDetail, which may rely on
    // the name and number set above.
    platform::ui::WaitCursor busy;
    showDetail(row);
}

void RankingFrame::fitAll(platform::SheetGrid &grid)
{
    QList<int> columns;
    for (int col = 1; col <= grid.maxCols(); ++col)
        columns << col;
    fitColumns(grid, columns, 60);
}

void RankingFrame::printDetail(const QString &title, const QString &period, bool keyPrinted)
{
    GridPrint print;
    // Of ten columns, 1 to 9 are printed and the tenth serves as the key alone; with keyPrinted
    // all ten are printed and the tenth is still the key.
    const int printed = keyPrinted ? spdLend->maxCols() : spdLend->maxCols() - 1;
    for (int col = 1; col <= printed; ++col)
        print.columns << col;
    print.keyColumn = spdLend->maxCols();
    print.simplePrint = keyPrinted ? 1 : 0;
    print.centreCells = true;
    print.headings = {title,
                      u"统计日期: "_s + period,
                      u"读者姓名: "_s + m_strRedrName,
                      u"读者证件号: "_s + m_strCertId,
                      tableDateLine(),
                      tableWorkerLine(),
                      QString()};
    printGrid(*spdLend, print);
}

void RankingFrame::printRanking(const QString &second, const QString &third)
{
    GridPrint print;
    for (int col = 1; col <= spdReader->maxCols(); ++col)
        print.columns << col;
    print.centreCells = true;
    // Seven heading lines as in printDetail, the unused ones left empty.
    print.headings = {windowTitle(), second, third, tableDateLine(), tableWorkerLine(), QString(), QString()};
    printGrid(*spdReader, print);
}

} // namespace reports::rankings
