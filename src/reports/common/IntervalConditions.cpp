/*
 * Collects the conditions of a count per interval and reader type, then lays out, fills and prints
 * the grid of its figures. Accepted bounds gather in m_intervals, whose labels become the row
 * captions, while the reader types of g_arrRedrTypeStat become the columns between the caption and
 * the total. The grid functions keep no state of their own, so the caller lays the rows first and
 * passes counts in the same order as the intervals and the headings.
 */
#include "reports/common/IntervalConditions.h"

#include "codes/basStatItems.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportPrint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reports {

IntervalInput::IntervalInput(int firstLower, const QString &unit, const QString &refusal, QWidget *parent)
    : QGroupBox(u"区间划分"_s, parent), m_refusal(refusal)
{
    m_intervals.firstLower = firstLower;
    m_intervals.unit = unit;
    auto *line = new QHBoxLayout(this);
    txtInput = new QLineEdit(this);
    txtInput->setMaximumWidth(80);
    cmdInput = new QPushButton(u">>"_s, this);
    cmdInput->setAutoDefault(false);
    cmdInput->setEnabled(false);
    cmdReset = new QPushButton(u"重置(&R)"_s, this);
    cmdReset->setAutoDefault(false);
    txtDate = new QLineEdit(this);
    txtDate->setReadOnly(true);
    line->addWidget(txtInput);
    line->addWidget(cmdInput);
    line->addWidget(cmdReset);
    line->addWidget(txtDate, 1);
    connect(txtInput, &QLineEdit::textChanged, this, [this](const QString &text) { cmdInput->setEnabled(!text.isEmpty()); });
    // Enter reaches addBound() even while the button is disabled, so an empty text has to be
    // refused there as well.
    connect(txtInput, &QLineEdit::returnPressed, this, &IntervalInput::addBound);
    connect(cmdInput, &QPushButton::clicked, this, &IntervalInput::addBound);
    connect(cmdReset, &QPushButton::clicked, this, &IntervalInput::reset);
}

void IntervalInput::addBound()
{
    // Whole numbers only: a fraction, a text that is no number or one beyond the range is
    // refused like a bound that does not rise.
    bool ok = false;
    const int bound = txtInput->text().trimmed().toInt(&ok);
    // With no bound yet the comparison starts at 0. After 7 and 14, a second 14 is refused because
    // it does not rise, while 15 is accepted.
    const int last = m_intervals.bounds.isEmpty() ? 0 : m_intervals.bounds.constLast();
    if (!ok || bound < kLowestBound || bound > kHighestBound || bound <= last) {
        LIB_MsgBox(m_refusal);
        // The typed text stays in the box for correction, and boundAdded() is not emitted.
        return;
    }
    m_intervals.bounds.append(bound);
    QString summary;
    for (int i = 0; i < m_intervals.count(); ++i)
        summary += u"  "_s + m_intervals.label(i);
    txtDate->setText(summary);
    // Clearing the box fires textChanged, which disables the button until something is typed
    // again.
    txtInput->clear();
    txtInput->setFocus();
    emit boundAdded();
}

// Drops the bounds but keeps the first lower limit and the unit, so the next division starts under
// the same terms. Listeners get cleared() here, not boundAdded().
void IntervalInput::reset()
{
    m_intervals.bounds.clear();
    txtDate->clear();
    txtInput->clear();
    cmdInput->setEnabled(false);
    txtInput->setFocus();
    emit cleared();
}

IntervalConditions::IntervalConditions(int firstLower, const QString &unit, const QString &refusal, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QGroupBox(u"统计条件"_s, this);
    auto *box = new QVBoxLayout(frame);
    PeriodPanelOptions options;
    options.yearCaption = u"时间"_s;
    options.withLocation = true;
    options.locationCaption = u"馆藏地"_s;
    panel = new PeriodPanel(options, frame);
    panel->loadLocations();
    cobBook = new QComboBox(frame);
    cobBook->addItem(u"全部"_s);
    // The table's records start at row 2, so three records are rows 2 to 4. The name is shown and
    // the trimmed code travels as item data for docTypeCode().
    for (int r = 2; r < g_arrDocTypeTbl.recordCount() + 2; ++r)
        cobBook->addItem(g_arrDocTypeTbl.text(1, r), g_arrDocTypeTbl.text(0, r).trimmed());
    // Inserting before the row's last item keeps that item at the end; the caption goes in first
    // so that it stands left of the list.
    panel->row()->insertWidget(panel->row()->count() - 1, new QLabel(u"文献类型"_s, frame));
    panel->row()->insertWidget(panel->row()->count() - 1, cobBook);
    box->addWidget(panel);
    column->addWidget(frame);
    division = new IntervalInput(firstLower, unit, refusal, this);
    column->addWidget(division);
}

QString IntervalConditions::docTypeCode() const
{
    // Index 0 is the entry for all types and -1 means no selection; both give the empty code.
    return cobBook->currentIndex() > 0 ? cobBook->currentData().toString() : QString();
}

QStringList intervalHeadings()
{
    QStringList headings{u"区间划分"_s};
    // hasGrid() is tested before recordCount(), so without a loaded table only the first and last
    // headings remain. Three reader types give five headings, which is the column layout
    // showIntervalCounts() fills.
    for (int r = 2; g_arrRedrTypeStat.hasGrid() && r < g_arrRedrTypeStat.recordCount() + 2; ++r)
        headings << g_arrRedrTypeStat.text(1, r);
    headings << u" 合计 "_s;
    return headings;
}

void layIntervalRows(platform::SheetGrid &grid, const Intervals &intervals)
{
    grid.setMaxRows(intervals.count());
    for (int i = 0; i < intervals.count(); ++i)
        grid.setText(1, i + 1, intervals.label(i));
}

void showIntervalCounts(platform::SheetGrid &grid, const QList<QList<int>> &counts)
{
    const int last = grid.maxCols();
    const int rows = int(counts.size());
    grid.setRedraw(false);
    grid.setNumberFormat(platform::SheetRange::block(2, 1, last, rows), 0, 0, 1e12);
    for (int i = 0; i < rows; ++i) {
        int sum = 0;
        // Type k belongs in column k + 2, and the last column is kept for the sum. With five
        // columns, the counts 4, 0 and 6 go to columns 2 to 4 and 10 to column 5. Counts that find
        // no column are left out of the sum too, so the total matches the cells shown.
        for (int k = 0; k < counts.at(i).size() && k + 2 < last; ++k) {
            grid.setValue(k + 2, i + 1, counts.at(i).at(k));
            sum += counts.at(i).at(k);
        }
        grid.setValue(last, i + 1, sum);
    }
    grid.setHAlign(platform::SheetRange::block(1, 1, last, rows), platform::HAlign::Left);
    grid.setRedraw(true);
}

void printIntervalGrid(const platform::SheetGrid &grid, const QString &title, const QString &period,
                       const QString &location, const QString &docType)
{
    GridPrint print;
    for (int col = 1; col <= grid.maxCols(); ++col)
        print.columns << col;
    print.headings = {title, u"统计时期："_s + period, tableDateLine(), tableWorkerLine(), QString(),
                      u"馆藏地："_s + location, u"文献类型："_s + docType};
    printGrid(grid, print);
}

} // namespace reports
