/*
 * Runs a statistic over two dates, shows its rows in a grid grouped by column 1, and hands the
 * visible rows to the print preview. subRunStat() gets the rows from the derived class through
 * count(), and fillGrid() writes them and calls buildOutline() when the spec asks for groups.
 * Derived windows adapt the result through the virtual hooks, which run after the cells they may
 * need are written. The grid itself holds the result: ratios and print data are read back from its
 * cell texts. The caption of the toggle button records whether the groups are open.
 */
#include "reports/common/OrderOutlineFrame.h"

#include "reports/common/ReportPrint.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbFormat.h"
#include "platform/ui/WaitCursor.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "shell/WindowTwips.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// subShowDetail() compares the button's caption with this text to learn the state, so the caption
// must be set from these constants only.
const QString kDetail = u"详细>> "_s;
const QString kBrief = u"缩略<< "_s;

} // namespace

double cellNumber(const platform::OutlineGrid &grid, int row, int col)
{
    return platform::vbVal(grid.textMatrix(row, col));
}

// The text follows the application's default locale, so it suits display; count() gets its dates
// in a fixed format instead.
QString shortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

OrderOutlineFrame::OrderOutlineFrame(const OutlineSpec &spec, QWidget *parent) : QWidget(parent), m_spec(spec)
{
    setWindowTitle(spec.caption);
    // Closing the window deletes it, so it must be created on the heap and not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    const QSize size = shell::twipsSize(this, spec.widthTwips, spec.heightTwips);
    resize(size);
    setMinimumSize(size);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *conditionFrame = new QGroupBox(u"条件"_s, this);
    m_conditions = new QFormLayout(conditionFrame);
    for (int i = 0; i < 2; ++i) {
        m_dates[i] = new QDateEdit(QDate::currentDate(), conditionFrame);
        m_dates[i]->setCalendarPopup(true);
        m_dates[i]->setDisplayFormat(u"yyyy-MM-dd"_s);
        m_conditions->addRow(i == 0 ? spec.startLabel : spec.endLabel, m_dates[i]);
    }
    top->addWidget(conditionFrame);
    auto *descriptionFrame = new QGroupBox(u"说明"_s, this);
    auto *descriptionLayout = new QVBoxLayout(descriptionFrame);
    auto *description = new QLabel(spec.description, descriptionFrame);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descriptionLayout->addWidget(description);
    top->addWidget(descriptionFrame, 1);
    layout->addLayout(top);

    m_grid = new platform::OutlineGrid(this);
    m_grid->setCols(int(spec.headings.size()));
    // Row 0 holds the headings and is the only row until a run; data rows start at 1.
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(0);
    for (int c = 0; c < spec.headings.size(); ++c)
        m_grid->setTextMatrix(0, c, spec.headings.at(c));
    for (const auto &[col, twips] : spec.widths)
        m_grid->setColWidth(col, twips);
    platform::widenColumnsToContents(*m_grid); // the headings whole before a run
    m_grid->setCellAlignment({0, 0, 0, m_grid->cols() - 1}, platform::GridAlignment::CenterCenter);
    for (int col : spec.leftAligned)
        m_grid->setColAlignment(col, platform::GridAlignment::LeftCenter);
    m_grid->setHighlight(platform::HighlightMode::Never);
    m_grid->setWordWrap(true);
    if (spec.outlined) {
        m_grid->setSubtotalPosition(platform::SubtotalPosition::Above);
        m_grid->setOutlineButtons(true);
    }
    layout->addWidget(m_grid, 1);

    auto *bottom = new QHBoxLayout;
    auto *totals = new QVBoxLayout;
    m_total = new QLabel(u"总计："_s, this);
    m_second = new QLabel(this);
    m_second->hide();
    totals->addWidget(m_total);
    totals->addWidget(m_second);
    bottom->addLayout(totals, 1);
    m_buttons = new QWidget(this);
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Each key becomes the button's object name, by which button() finds it and the click handler
    // picks the action. The toggle and the exit button exist only when the spec asks for them.
    QList<std::pair<QString, QString>> keys = {{u"go"_s, u"统计(&S) "_s}};
    if (spec.outlined)
        keys.append({u"book"_s, kDetail});
    keys.append({u"print"_s, u"打印(&P) "_s});
    if (spec.exitButton)
        keys.append({u"exit"_s, u"退出(&E) "_s});
    for (const auto &[key, caption] : keys) {
        auto *b = new QPushButton(caption, m_buttons);
        b->setObjectName(key);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        // The key is copied into the handler because the loop's list is gone by the time a button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, name = key] {
            setFocus();
            if (name == u"print"_s)
                subPrintStat();
            else if (name == u"exit"_s)
                close();
            else if (name == u"go"_s) {
                subRunStat();
                platform::widenColumnsToContents(*m_grid);
                platform::growToShowResult(*this);
            } else {
                subShowDetail();
                platform::growToShowResult(*this);
            }
        });
    }
    button(u"print"_s).setEnabled(false);
    bottom->addWidget(m_buttons);
    layout->addLayout(bottom);
}

// The result of the search is dereferenced unchecked, so the key must name a button this window
// has: "book" needs an outlined spec and "exit" needs exitButton.
QPushButton &OrderOutlineFrame::button(const QString &key) const
{
    return *m_buttons->findChild<QPushButton *>(key);
}

void OrderOutlineFrame::addCondition(const QString &label, QWidget *field)
{
    m_conditions->addRow(label, field);
}

// Counts and shows a new result. Refused dates, a failed query or a cancelled run leave the grid,
// the totals and the stored run dates as they were, so a print still names the period its figures
// came from.
void OrderOutlineFrame::subRunStat()
{
    const QDate from = m_dates[0]->date();
    const QDate to = m_dates[1]->date();
    if (datesAccepted(from, to)) {
        // The lambda limits the wait cursor to the counting; fillGrid() sets its own.
        const OrderRows rows = [&] {
            platform::ui::WaitCursor busy;
            return count(from.toString(u"yyyy-MM-dd"_s), to.toString(u"yyyy-MM-dd"_s));
        }();
        if (rows.counted) {
            // The dates are stored before the grid is filled, so hooks called from fillGrid()
            // already read the new period through runFrom() and runTo().
            m_runFrom = from;
            m_runTo = to;
            fillGrid(rows);
        }
    }
    if (m_spec.outlined)
        button(u"book"_s).setText(kDetail);
}

void OrderOutlineFrame::fillGrid(const OrderRows &result)
{
    platform::ui::WaitCursor busy;
    platform::OutlineGrid &grid = *m_grid;
    grid.setRedraw(platform::RedrawMode::Off);
    // Old subtotals are cleared and the grid is cut back to its heading row before it grows again,
    // so no rows of an earlier result survive.
    grid.subtotal(platform::SubtotalFunction::Clear);
    grid.setRows(1);
    grid.setRows(1 + int(result.rows.size()));
    for (int r = 0; r < int(result.rows.size()); ++r) {
        const QStringList &cells = result.rows[size_t(r)];
        // Cells beyond the last grid column are dropped, and a row with fewer cells leaves the
        // rest of its columns unwritten.
        for (int c = 0; c < cells.size() && c < grid.cols(); ++c)
            grid.setTextMatrix(r + 1, c, cells.at(c));
    }
    // The number comes from the result, so subtotal rows never count towards it.
    if (countInCorner())
        grid.setTextMatrix(0, 0, QString::number(result.rows.size()));
    grid.setRedraw(platform::RedrawMode::On);
    grid.setCellAlignment({0, 0, 0, grid.cols() - 1}, platform::GridAlignment::CenterCenter);
    // an empty run shows zero totals, never the figures of an earlier run
    m_total->setText(result.totalLine);
    m_second->setText(result.secondLine);
    m_second->setVisible(!result.secondLine.isEmpty());
    const bool any = !result.rows.empty();
    button(u"print"_s).setEnabled(any);
    // A plain list is only fitted to its contents. An outlined result without rows skips the
    // grouping, which needs at least one data row to select.
    if (!m_spec.outlined)
        grid.autoSize(0, grid.cols() - 1);
    else if (any)
        buildOutline();
    afterFill();
}

// Groups the filled rows by column 1 and closes the groups. The steps depend on each other:
// sorting, subtotals, collapsing, ratios, then column widths.
void OrderOutlineFrame::buildOutline()
{
    platform::OutlineGrid &grid = *m_grid;
    grid.select(1, 1, grid.rows() - 1, 1);
    // Subtotals break where column 1 changes, so equal texts must be adjacent. Rows B, A, B become
    // A, B, B and give two groups with counts 1 and 2; unsorted, B would form two groups.
    grid.sort(platform::SortSetting::StringAscending);
    grid.subtotal(platform::SubtotalFunction::Count, 1, m_spec.countCol, m_spec.countFormat, {}, {}, true);
    for (int c : m_spec.countSums)
        grid.subtotal(platform::SubtotalFunction::Sum, 1, c, m_spec.countFormat, {}, {}, true);
    for (int c : m_spec.moneySums)
        grid.subtotal(platform::SubtotalFunction::Sum, 1, c, m_spec.moneyFormat, {}, {}, true);
    grid.outline(1);
    // The subtotal rows have been inserted by now, so the row count is read afresh: three data
    // rows in two groups make rows 1 to 5.
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.isSubtotal(r))
            fillSubtotal(r);
    }
    // Fitting comes after fillSubtotal(), so that the ratio texts are measured too.
    grid.autoSize(0, grid.cols() - 1);
    // column 0 carries the outline buttons, which need more room than its empty cells
    grid.setColWidth(0, std::max(grid.colWidth(0), 330));
    afterOutline();
}

// Divides two cells of the same subtotal row, so their sums must be in place already. With 30 in
// column 7 and 12 in the spec's column, column 8 shows 2.50. A spec column of 0 switches the ratio
// off.
void OrderOutlineFrame::fillSubtotal(int row)
{
    if (m_spec.copyRateTitlesCol > 0)
        m_grid->setTextMatrix(row, 8, platform::vbFormatNumber(cellNumber(*m_grid, row, 7)
                                                                   / cellNumber(*m_grid, row, m_spec.copyRateTitlesCol),
                                                               u"0.00"));
}

// The position in the list decides which heading label of the preview gets the line, so an
// override must keep the order. The totals are read from the labels and therefore match the grid
// on screen.
QStringList OrderOutlineFrame::headingLines() const
{
    return {m_spec.title,
            u"起始日期："_s + m_runFrom.toString(u"yyyy-MM-dd"_s),
            u"截止日期："_s + m_runTo.toString(u"yyyy-MM-dd"_s),
            tableDateLine(),
            tableWorkerLine(),
            m_total->text(),
            m_second->text()};
}

// Opens or closes all groups at once, depending on the button's caption. The caption is changed
// before detailToggled() runs, so the hook sees the new state. It requires an outlined spec, since
// otherwise there is no such button.
void OrderOutlineFrame::subShowDetail()
{
    QPushButton &book = button(u"book"_s);
    if (book.text() == kDetail) {
        m_grid->outline(-1);
        book.setText(kBrief);
        detailToggled(true);
    } else {
        m_grid->outline(1);
        book.setText(kDetail);
        detailToggled(false);
    }
}

void OrderOutlineFrame::subPrintStat()
{
    const platform::OutlineGrid &grid = *m_grid;
    const QStringList headings = printHeadings();
    const int cols = int(headings.size());
    g_lPrintCols = cols;
    // Sized for the case that every row is printed; g_lPrintRows later tells how many were filled.
    // Row 0 takes the headings and column 0 the row keys, so the printed cells start at 1, 1.
    g_vPrintData.resize(cols, grid.rows() - 1);
    for (int c = 1; c <= cols; ++c)
        g_vPrintData(c, 0) = headings.at(c - 1);
    // the rows as the outline shows them: every subtotal row, and the rows of open groups
    bool detail = false;
    int copied = 0;
    // A subtotal row decides for the rows below it, which works because it stands above its group.
    // With group A closed over one row and group B open over two, the two subtotal rows and B's
    // two rows are copied, so four of five rows are printed.
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.isSubtotal(r))
            detail = !grid.isCollapsed(r);
        else if (m_spec.outlined && !detail)
            continue;
        ++copied;
        // Starting at 2 skips the group's text in a detail row, as the subtotal row above already
        // shows it.
        const int first = m_spec.blankGroupInDetail && !grid.isSubtotal(r) ? 2 : 1;
        for (int c = first; c <= cols; ++c)
            g_vPrintData(c, copied) = grid.textMatrix(r, c);
        if (m_spec.printKeyCol >= 0)
            g_vPrintData(0, copied) = grid.textMatrix(r, m_spec.printKeyCol);
    }
    g_lPrintRows = copied;

    frmFlexPrint &preview = frmFlexPrint::instance();
    preview.m_strApp = m_spec.app;
    preview.m_iAddOrder = 0;
    preview.m_iSimplePrint = m_spec.simplePrint;
    const QStringList lines = headingLines();
    // value() gives an empty text for a missing line, so a short list also clears what an earlier
    // print left in the label. Lines after the seventh are ignored.
    for (int line = 0; line < 7; ++line)
        preview.lblInfo(line).setPlainText(lines.value(line));
    platform::OutlineGrid &table = preview.grdOrder();
    table.setCellAlignment({0, 0, table.rows() - 1, table.cols() - 1}, platform::GridAlignment::CenterCenter);
    // The preview is shown last, once the print data, counts and headings are all in place.
    preview.showModal();
}

} // namespace reports
