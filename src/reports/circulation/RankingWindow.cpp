/*
 * Runs, shows and prints a ranking of titles per class; derived windows supply the layout, place
 * the conditions and do the counting. A derived constructor places its controls and then calls
 * loadPanel(). subRunStat() stores the whole ranking in m_varTopResult and its conditions in
 * m_run, and subShowTopRows() cuts it to m_lngTopCount, so another count needs no new counting.
 * m_blnStatDone tells whether there is a ranking to cut again.
 */
#include "reports/circulation/RankingWindow.h"

#include "core/LibMessage.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/RankingCount.h"
#include "reports/common/ReportRun.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace reports::circulation {

// Columns are fields shifted by two: the figures 7 and 8 stand in columns 9 and 10, the ratio 9 in
// column 11, and column 12 holds the hidden record number. The ten headings skip the hidden class
// code in column 2.
RankingLayout copiesRankingLayout(const QString &caption, const QString &printApp, bool conditionLines)
{
    return {caption,
            12,
            {7, 8},
            {9},
            {u"类名"_s, u"题名"_s, u"责任者"_s, u"出版社"_s, u"出版年"_s, u"ISBN"_s, u"索书号"_s, u"复本数"_s,
             u"借阅次数"_s, u"借阅比率"_s},
            u"图书排行榜"_s,
            printApp,
            conditionLines};
}

RankingWindow::RankingWindow(const RankingLayout &layout, QWidget *parent)
    : ReportFrame(layout.caption, 8000, 11700, parent), m_layout(layout)
{
    m_panel = new ConditionPanel(u"条件"_s, true, this);
    setConditions(m_panel);
    Cmbcount = new QComboBox(m_panel);
    fillCountList(*Cmbcount);
    connect(Cmbcount, &QComboBox::activated, this, &RankingWindow::chooseCount);

    auto *result = new QFrame(this);
    result->setFrameShape(QFrame::StyledPanel);
    auto *resultLayout = new QVBoxLayout(result);
    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"统计条件"_s, result));
    LblCount = new QLabel(result);
    LblLocation = new QLabel(QString::fromUtf16(kAllLocations), result);
    LblTime = new QLabel(result);
    for (QLabel *label : {LblCount, LblLocation, LblTime}) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        strip->addWidget(label, 1);
    }
    resultLayout->addLayout(strip);
    spdBook = new platform::SheetGrid(result);
    spdBook->setMaxCols(m_layout.columns);
    spdBook->setMaxRows(0);
    spdBook->setOperationMode(platform::SheetOperationMode::SingleSelect);
    spdBook->setText(1, 0, m_layout.headings.value(0));
    for (int col = 3; col < m_layout.columns; ++col)
        spdBook->setText(col, 0, m_layout.headings.value(col - 2));
    spdBook->setColHidden(2, true);
    spdBook->setColHidden(m_layout.columns, true);
    spdBook->setColWidth(1, 16);
    spdBook->setColWidth(3, 28);
    for (int col = 4; col < m_layout.columns; ++col)
        spdBook->setColWidth(col, col == 8 ? 14 : 11);
    // the figures a ranking is read for stand last, and long titles give way to them
    const QList<int> figures = m_layout.numberFields + m_layout.ratioFields;
    // A layout must name at least one figure field, or min_element() would return the end of an
    // empty list. With the fields 7, 8 and 9 the first figure column is 2 + 7 = 9.
    platform::keepLastColumnsInView(*spdBook, 2 + *std::min_element(figures.cbegin(), figures.cend()));
    resultLayout->addWidget(spdBook, 1);
    setResult(result);

    connect(m_panel, &ConditionPanel::changed, this, [this] {
        LblTime->setText(m_panel->periodText());
        LblLocation->setText(m_panel->locationText());
        markStale();
    });
    connect(m_panel, &ConditionPanel::templateChosen, this, &RankingWindow::showTemplateClasses);
    // setCurrentIndex() does not emit activated, so chooseCount() is called by hand to set the
    // first count and its label.
    Cmbcount->setCurrentIndex(0);
    chooseCount(0);
}

bool RankingWindow::loadPanel()
{
    const bool loaded = m_panel->load();
    LblTime->setText(m_panel->periodText());
    m_blnStatDone = false;
    return loaded;
}

// Takes the count from the entry's text or asks for one. No answer or a 0 returns early, leaving
// the former count, rows and label.
void RankingWindow::chooseCount(int index)
{
    goButton()->setEnabled(true);
    qint32 count = 0;
    if (isCustomCount(*Cmbcount, index)) {
        const QString prompt = (m_blnStatDone ? u"请输入将要显示的图书排行榜的前n条记录."_s : u"请输入将要统计的图书种数"_s)
            + u"\n 如: 10,13,45,100 等数字"_s;
        const std::optional<qint32> typed = askCount(prompt, m_blnStatDone ? u"图书排行榜"_s : m_layout.inputTitle);
        if (!typed || *typed == 0)
            return;
        count = *typed;
    } else {
        count = Cmbcount->itemText(index).toInt();
    }
    m_lngTopCount = count;
    if (m_blnStatDone) {
        platform::ui::WaitCursor busy;
        subShowTopRows();
    }
    LblCount->setText(u"选择前 "_s + QString::number(count) + u" 种书"_s);
}

void RankingWindow::subRunStat()
{
    const std::optional<CommonConditions> conditions = m_panel->conditions(QDate::currentDate());
    if (!conditions || !checkLocationsPicked(conditions->location))
        return;
    platform::ui::WaitCursor busy;
    Ranking ranking;
    if (countRanking(*conditions, ranking) < 0)
        return;
    // Stored only after success, so a failed count keeps the former ranking and its conditions
    // together.
    m_varTopResult = ranking;
    m_run = *conditions;
    m_run.location.text = m_panel->locationText();
    // A run that found nothing leaves nothing to show again or to print.
    m_blnStatDone = ranking.recordCount() > 0;
    printButton()->setEnabled(m_blnStatDone);
    // Called for an empty ranking too, to clear the former rows from the grid.
    subShowTopRows();
}

// Shows the records whose row_num is within the count, so with 10 a class ranked 1 to 25 gives its
// first ten titles. The matching rows are gathered first, because the grid is sized before it is
// filled.
void RankingWindow::subShowTopRows()
{
    const int last = m_layout.columns;
    QList<int> shown;
    for (int r = 2; r < m_varTopResult.recordCount() + 2; ++r) {
        if (m_varTopResult.number(11, r) <= m_lngTopCount)
            shown << r;
    }
    spdBook->setRedraw(false);
    spdBook->setMaxRows(0);
    spdBook->setMaxRows(int(shown.size()));
    QString previous;
    int row = 0;
    for (int r : shown) {
        ++row;
        const QString code = m_varTopResult.text(10, r);
        spdBook->setText(2, row, code);
        // Relies on the order by class code: the name is written where the code changes, and on
        // row 1 even for an empty code.
        if (row == 1 || code != previous)
            spdBook->setText(1, row, m_run.templateSets.nameOf(code));
        previous = code;
        for (int col = 3; col < last; ++col) {
            const int field = col - 2;
            if (m_layout.numberFields.contains(field) || m_layout.ratioFields.contains(field))
                spdBook->setValue(col, row, m_varTopResult.number(field, r));
            else
                spdBook->setText(col, row, m_varTopResult.text(field, r));
        }
        spdBook->setText(last, row, m_varTopResult.text(0, r));
    }
    for (int field : m_layout.numberFields)
        spdBook->setNumberFormat(platform::SheetRange::column(field + 2), 0, 0, 1e12);
    for (int field : m_layout.ratioFields)
        spdBook->setNumberFormat(platform::SheetRange::column(field + 2), 2, 0, 1e12);
    platform::widenColumnsToContents(*spdBook);
    spdBook->setRedraw(true);
}

void RankingWindow::showTemplateClasses()
{
    showClassRows(*spdBook, m_panel->templateSets());
    // The grid now lists classes, so a new count must not bring the former ranking back;
    // chooseCount() redraws only while this is set.
    m_blnStatDone = false;
}

void RankingWindow::subPrintStat()
{
    GridPrint print;
    // Column 2, the class code, is left out, and the record number in the last column goes along
    // as the key only.
    print.columns << 1;
    for (int col = 3; col < m_layout.columns; ++col)
        print.columns << col;
    print.carryFirst = true;
    print.keyColumn = m_layout.columns;
    print.app = m_layout.printApp;
    print.simplePrint = 0;
    // The headings come from the conditions counted, since the panel may have changed after the
    // run.
    print.headings = {windowTitle(), u"统计时期： "_s + m_run.period.text, u"馆藏地： "_s + m_run.location.text,
                      tableDateLine(), tableWorkerLine()};
    if (m_layout.conditionLines)
        print.headings << u"文献类型："_s + m_run.docTypeName
                       << u"语种："_s + m_run.languageName + u"    分类模板："_s + m_run.templateSets.name;
    printGrid(*spdBook, print);
}

} // namespace reports::circulation
