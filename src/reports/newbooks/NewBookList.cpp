/*
 * Shows the titles behind one row of a statistic in a modal window and steps through the other
 * rows by a combo box. Choosing an entry builds its condition, reads the first titles and shows
 * them; the condition then waits in m_rest until completeList reads the remaining titles, after a
 * paint or before printing. An empty m_rest means nothing is left to read. The grid's columns take
 * their texts from the shared list and cache, which are replaced as a whole and never changed once
 * shown.
 */
#include "reports/newbooks/NewBookList.h"

#include "codes/basStat.h"
#include "platform/Twips.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "print/basExport.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace reports::newbooks {

namespace {

constexpr int kColumns = 8;

// The texts of one column of a list's title rows, made when a cell is read.
class TitleColumn final : public platform::SheetColumnSource
{
public:
    // Holds its own share of both, so the column can still be read after the window has moved on
    // to another list.
    TitleColumn(std::shared_ptr<const TitleList> list, std::shared_ptr<const TitleCache> cache, int col)
        : m_list(std::move(list)), m_cache(std::move(cache)), m_col(col)
    {
    }
    int size() const override { return int(m_list->lines.size()); }
    void text(int index, QString &text) const override
    {
        const TitleLine &line = m_list->lines[std::size_t(index)];
        switch (m_col) {
        case 5: text = line.callNos; return;
        case 6: text = QString::number(line.copies); return;
        case 7: text = QString::number(line.price, 'f', 2); return;
        case 8: text = line.marcRecNo; return;
        default: break;
        }
        // The headings come with the lines, so every title is there.
        const int at = m_cache->position(line.marcRecNo);
        if (at == 0) {
            text.clear();
            return;
        }
        // Columns 1 to 4 carry the same numbers as Title to Isbn.
        text = m_cache->text(at, TitleCache::Field(m_col));
    }

private:
    std::shared_ptr<const TitleList> m_list;
    std::shared_ptr<const TitleCache> m_cache;
    int m_col;
};

} // namespace

NewBookList::NewBookList(Kind kind, const holdings::DrillDownRequest &request, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_request(request)
{
    const bool fresh = request.strPath == u"new"_s;
    if (kind == Kind::Location)
        setWindowTitle(fresh ? u"新书馆藏分配统计-详细信息"_s : u"书目馆藏分布统计-详细信息"_s);
    else
        setWindowTitle(fresh ? u"新书分配统计－按类详细"_s : u"书目馆藏分类统计－按类详细"_s);
    setModal(true);
    resize(740, 470);

    auto *bar = new QToolBar(this);
    const bool byClass = kind == Kind::Class;
    bar->addAction(u"第一个"_s, this, &NewBookList::goHome)->setToolTip(byClass ? u"第一个"_s : u"第一个馆藏"_s);
    bar->addAction(u"上一个"_s, this, &NewBookList::goPrev)->setToolTip(byClass ? u"上一个"_s : u"上一个馆藏"_s);
    cobLoca = new QComboBox(bar);
    cobLoca->setMinimumWidth(165);
    bar->addWidget(cobLoca);
    bar->addAction(u"下一个"_s, this, &NewBookList::goNext)->setToolTip(byClass ? u"下一个"_s : u"下一个馆藏"_s);
    bar->addAction(u"最后一个"_s, this, &NewBookList::goEnd)->setToolTip(byClass ? u"最后一个"_s : u"最后一个馆藏"_s);
    printAction = bar->addAction(u"打印"_s, this, &NewBookList::subPrintList);
    printAction->setToolTip(u"打印"_s);
    bar->addAction(u"返回"_s, this, &QDialog::reject)->setToolTip(u"返回"_s);

    lblStatTime = new QLabel(u"[统计时间:]"_s, this);
    lblDocType = new QLabel(u"[文献类型:]"_s, this);
    spdNewBookLoca = new platform::SheetGrid(this);
    spdNewBookLoca->setOperationMode(platform::SheetOperationMode::SingleSelect);
    spdNewBookLoca->setMaxCols(kColumns);
    spdNewBookLoca->setMaxRows(0);
    const QStringList headings{u"题名"_s, u"责任者"_s, u"出版社"_s, u"ISBN"_s, u"索书号"_s, u"册数"_s, u"总价"_s, u"记录号"_s};
    for (int c = 1; c <= kColumns; ++c)
        spdNewBookLoca->setText(c, 0, headings.at(c - 1));
    spdNewBookLoca->setColHidden(8, true);
    spdNewBookLoca->setHAlign(platform::SheetRange::column(6), platform::HAlign::Right);
    spdNewBookLoca->setHAlign(platform::SheetRange::column(7), platform::HAlign::Right);
    measureColumns();

    auto *labels = new QHBoxLayout;
    labels->addWidget(lblStatTime);
    labels->addSpacing(14);
    labels->addWidget(lblDocType);
    labels->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(labels);
    layout->addWidget(spdNewBookLoca, 1);

    // With any other path the combo box stays empty, so the step buttons find no entry to choose
    // and printing finds no rows.
    if (!fresh && request.strPath != u"sys"_s)
        return;
    m_docType = request.docType;
    // The label puts its own brackets around the text, so the value drops its pair here; the
    // printed heading uses the same text.
    if ((fresh || byClass) && m_docType == u"[全部]"_s)
        m_docType = u"全部"_s;
    lblStatTime->setText(u"[统计时间: "_s + request.statText + u']');
    lblDocType->setText(u"[文献类型: "_s + m_docType + u']');
    for (const holdings::DrillEntry &entry : std::as_const(request.entries))
        cobLoca->addItem(entry.name);
    // The signal answers the user's choice alone, so the setCurrentIndex in choose() does not call
    // it again.
    connect(cobLoca, &QComboBox::activated, this, &NewBookList::choose);
    // The row counts from 1 and the combo box from 0: of five entries, row 3 gives index 2 and row
    // 9 the last, 4.
    choose(std::clamp(request.row - 1, 0, int(cobLoca->count()) - 1));
}

void NewBookList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

void NewBookList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    platform::growToShowResult(*this);
}

void NewBookList::measureColumns()
{
    // Measured when the texts change and kept, so that a resize only has to share out the width
    // again.
    m_textWidths.clear();
    for (int c = 1; c < kColumns; ++c)
        m_textWidths << platform::contentsWidth(*spdNewBookLoca, c);
    fitColumns();
}

void NewBookList::fitColumns()
{
    platform::SheetGrid &grid = *spdNewBookLoca;
    // Every column an eighth of the width, the hidden record number counted, as long as the
    // texts leave it: the widest keep their widths, the others share the rest.
    std::vector<double> widths;
    for (double units : std::as_const(m_textWidths))
        widths.push_back(grid.colWidthToTwips(units));
    std::sort(widths.begin(), widths.end(), std::greater<>());
    double rest = platform::pixelsToTwips(grid.width(), &grid) * (kColumns - 1) / kColumns;
    double share = 0;
    // Goes from the widest text down. With 7000 to share, one text of 3000 and six of 500: 3000
    // exceeds 7000 / 7, so it is set aside and 4000 remains; 500 is within 4000 / 6, so the share
    // is about 667. If no text fits, the share stays 0.
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] <= rest / double(widths.size() - i)) {
            share = rest / double(widths.size() - i);
            break;
        }
        rest -= widths[i];
    }
    // A column never gets less than its text needs, so with a share of 0 the columns may together
    // be wider than the grid.
    for (int c = 1; c < kColumns; ++c)
        grid.setColWidth(c, std::max(grid.twipsToColWidth(int(std::lround(share))), m_textWidths.value(c - 1)));
}

void NewBookList::choose(int index)
{
    // Also catches the -1 that goEnd and goNext work out for an empty combo box.
    if (index < 0 || index >= cobLoca->count())
        return;
    cobLoca->setCurrentIndex(index);
    if (m_kind == Kind::Class)
        g_lDrillRow = index + 1;
    subShowList();
}

// The steps stop at the ends: going on from the last entry reads that entry again.
void NewBookList::goHome() { choose(0); }
void NewBookList::goPrev() { choose(std::max(cobLoca->currentIndex() - 1, 0)); }
void NewBookList::goNext() { choose(std::min(cobLoca->currentIndex() + 1, int(cobLoca->count()) - 1)); }
void NewBookList::goEnd() { choose(int(cobLoca->count()) - 1); }

QString NewBookList::entryCondition(const holdings::DrillEntry &entry) const
{
    if (m_kind == Kind::Location) {
        // In this mode the entries are document types, so their codes are compared with the record
        // and not with the copy's location.
        const QString column = m_request.operMode == u"1"_s ? u"marc.doc_type_code"_s : u"indi_acct.dis_location"_s;
        return codeCondition(column, entry.code, entry.noCode) + m_request.sqlCond;
    }
    if (entry.noCode)
        return u" AND indi_acct.call_no IS NULL"_s + m_request.sqlCond;
    // The run's own template, whatever another window has loaded since.
    m_request.templateSets.install();
    // strGetClsCond is given just the table and the class code, so the template has to be
    // installed before this call.
    return m_request.sqlCond + classMembership(strGetClsCond(u"call_no_lst"_s, entry.code));
}

bool NewBookList::subShowList()
{
    const int index = cobLoca->currentIndex();
    if (index < 0 || index >= m_request.entries.size())
        return false;
    const QString condition = entryCondition(m_request.entries.at(index));
    // Drops what was still unread of the entry shown before.
    m_rest.clear();
    auto list = std::make_shared<TitleList>();
    auto cache = std::make_shared<TitleCache>();
    bool built = false;
    {
        platform::ui::WaitCursor busy;
        built = listTitles(firstTitles(condition, kFirstTitles), *list, cache.get());
    }
    if (!built) {
        showFailure();
        return false;
    }
    // Exactly kFirstTitles lines may be the whole list too, but that shows only when the next read
    // finds nothing; completeList then just adds the summary row.
    const bool whole = list->lines.size() < std::size_t(kFirstTitles);
    showLines(list, cache, whole);
    if (whole)
        return true;
    // Set after the first lines are shown, because completeList goes on from the last line of
    // m_list.
    m_rest = condition;
    // Before the window shows, the rest waits for it, so that the first titles come up at once.
    return !isVisible() || completeList();
}

bool NewBookList::completeList()
{
    if (m_rest.isEmpty())
        return true;
    // Emptied before the read, so that a further paint or a call already queued does not start it
    // a second time.
    const QString condition = std::exchange(m_rest, QString());
    // The first titles stay on the screen while the rest is read.
    spdNewBookLoca->repaint();
    platform::ui::WaitCursor busy;
    TitleList rest;
    // The columns on the screen still use the old cache, so the new titles go into a copy, behind
    // the positions already given.
    auto cache = std::make_shared<TitleCache>(*m_cache);
    if (!listTitles(condition + titlesAfter(m_list->lines.back().marcRecNo), rest, cache.get())) {
        // The first titles go as well, so a partial list is not left standing as if it were
        // complete.
        showFailure();
        return false;
    }
    auto list = std::make_shared<TitleList>(*m_list);
    appendTitles(*list, std::move(rest));
    showLines(list, cache, true);
    return true;
}

// Reading waits for the event loop, so this paint can finish first. Several paints may queue
// several calls; the first takes m_rest and the others return at once.
void NewBookList::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Once the first titles are on the screen, the rest is read.
    if (!m_rest.isEmpty())
        QTimer::singleShot(0, this, &NewBookList::completeList);
}

void NewBookList::showLines(std::shared_ptr<const TitleList> list, std::shared_ptr<const TitleCache> cache, bool whole)
{
    platform::SheetGrid &grid = *spdNewBookLoca;
    grid.setRedraw(false);
    grid.setMaxRows(0);
    const int n = int(list->lines.size());
    // The summary row is added once all titles are there, since the sums of the first part would
    // be too low.
    grid.setMaxRows(whole ? n + 1 : n);
    for (int c = 1; c <= kColumns; ++c)
        grid.setColumnSource(c, std::make_shared<TitleColumn>(list, cache, c));
    if (whole) {
        grid.setText(1, n + 1, u"种:"_s + QString::number(list->summary.titles));
        grid.setText(2, n + 1, u"册："_s + QString::number(list->summary.copies));
        grid.setText(3, n + 1, u"价："_s + plainNumber(list->summary.price));
    }
    // Moved only now: the column sources and the summary above still needed both pointers.
    m_list = std::move(list);
    m_cache = std::move(cache);
    measureColumns();
    grid.setRedraw(true);
    printAction->setEnabled(true);
    if (isVisible())
        platform::growToShowResult(*this);
}

void NewBookList::showFailure()
{
    m_rest.clear();
    // Empty objects and not null pointers, so later code can read them without a test.
    m_list = std::make_shared<TitleList>();
    m_cache = std::make_shared<TitleCache>();
    spdNewBookLoca->setMaxRows(0);
    measureColumns();
    spdNewBookLoca->setRedraw(true);
    printAction->setEnabled(false);
}

void NewBookList::subPrintList()
{
    // Neither the print nor the saved file may hold just the first titles.
    if (!completeList())
        return;
    platform::SheetGrid &grid = *spdNewBookLoca;
    if (grid.maxRows() > kPreviewRowLimit) {
        SaveResultToFile(grid, m_save);
        return;
    }
    // An entry without titles still has its summary row, so no rows at all means that no list is
    // shown.
    if (grid.maxRows() == 0)
        return;
    const bool fresh = m_request.strPath == u"new"_s;
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6, 7};
    // The hidden record number is not among the printed columns but serves as their key.
    print.keyColumn = 8;
    print.simplePrint = 0;
    print.centreCells = true;
    if (m_kind == Kind::Location) {
        print.app = fresh ? u"新书馆藏统计"_s : u"馆藏分布配统计"_s;
        print.headings << u"馆藏分布统计－详细信息 ("_s + cobLoca->currentText() + u')';
    } else {
        print.app = fresh ? u"新书分类统计"_s : u"分类统计"_s;
        print.headings << u"分类统计－按类详细 ("_s + cobLoca->currentText() + u')';
    }
    print.headings << u"统计时期 : "_s + m_request.statText << u"文献类型: "_s + m_docType << tableDateLine()
                   << tableWorkerLine() << QString() << QString();
    printGrid(grid, print);
}

} // namespace reports::newbooks
