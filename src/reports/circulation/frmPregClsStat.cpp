/*
 * Runs the per-class statistics of reservations or entrusted requests: a condition panel, a
 * seven-column grid and the printout. Choosing a template lays out one row per class and a closing
 * total row. A run reads the panel's conditions, has countRequestStatistics fill the counts and
 * writes them into those rows. After a successful run the conditions are kept in m_run, and
 * printing takes its heading lines from there and not from the panel.
 */
#include "reports/circulation/frmPregClsStat.h"

#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;

frmPregClsStat::frmPregClsStat(qint16 kind, QWidget *parent)
    : ReportFrame(kind == 0 ? u"预约图书分类统计"_s : u"委托图书分类统计"_s, 7470, 11070, parent), intFrmType(kind)
{
    m_panel = new ConditionPanel(u"条件"_s, true, this);
    ConditionPanel *p = m_panel;
    p->place(0, 0, u"统计类型"_s, p->cobStatType);
    p->place(0, 1, u"统计时间"_s, p->periodBox());
    p->place(1, 0, u"语种"_s, p->cboLanguage);
    p->place(1, 1, u"分类模板"_s, p->cboTemplate);
    p->place(2, 0, u"文献类型"_s, p->cboDocType);
    p->place(2, 1, u"馆藏地"_s, p->cobLoca);
    setConditions(p);
    // The word for the request kind is built into both the help text and the column headings, so
    // the two kinds share all the code below.
    const QString what = kind == 0 ? u"预约"_s : u"委托"_s;
    setHelpText(u"指定"_s + what + u"时间，按分类模板统计出图书"_s + what + u"情况。\r\n"_s + what + u"申请：指定"_s + what
                + u"时间内，"_s + what + u"申请次数。\r\n"_s + what + u"到书：指定"_s + what + u"时间内，"_s + what
                + u"已到的图书册次。\r\n已借阅：指定"_s + what + u"时间内，"_s + what
                + u"的图书实际已外借的册次。\r\n借阅比例一：已借阅/"_s + what + u"。\r\n借阅比例二：已借阅/"_s + what
                + u"到书。"_s);

    spdPreg = new platform::SheetGrid(this);
    spdPreg->setMaxCols(7);
    spdPreg->setMaxRows(0);
    spdPreg->setOperationMode(platform::SheetOperationMode::ReadOnly);
    const QStringList headings{u"类名"_s, u"类号"_s, what + u"申请"_s, what + u"到书"_s, u"已外借"_s, u"比例一"_s,
                               u"比例二"_s};
    for (int col = 1; col <= 7; ++col) {
        spdPreg->setText(col, 0, headings.at(col - 1));
        spdPreg->setColWidth(col, col <= 2 ? 24 : 11);
    }
    setResult(spdPreg);
    // Connected before load(), because load() chooses the first template itself and the resulting
    // templateChosen is what first fills the class rows.
    connect(p, &ConditionPanel::templateChosen, this, &frmPregClsStat::showTemplateClasses);
    p->load();
}

void frmPregClsStat::showTemplateClasses()
{
    const TemplateSets &sets = m_panel->templateSets();
    const int classes = sets.classCount();
    spdPreg->setRedraw(false);
    spdPreg->setMaxRows(0);
    // One row more than there are classes: with 22 classes the total stands in row 23. subRunStat
    // relies on this, both to check the layout and to find the total row.
    spdPreg->setMaxRows(classes + 1);
    for (int k = 1; k <= classes; ++k) {
        spdPreg->setText(1, k, sets.className(k));
        spdPreg->setText(2, k, sets.classRanges(sets.classCode(k)));
    }
    spdPreg->setText(1, classes + 1, u"馆藏合计"_s);
    spdPreg->setRedraw(true);
}

void frmPregClsStat::subRunStat()
{
    const std::optional<CommonConditions> conditions = m_panel->conditions(QDate::currentDate());
    // Without a usable period or location the run ends here, with the grid, the print button and
    // m_run as they were.
    if (!conditions || !checkLocationsPicked(conditions->location))
        return;
    platform::ui::WaitCursor busy;
    // The rows stand for the classes of the window's template.
    if (spdPreg->maxRows() != conditions->templateSets.classCount() + 1)
        showTemplateClasses();
    circulation::RequestStatistics statistics;
    // Drawing is held back while the figures change; each way out below has to turn it on again.
    spdPreg->setRedraw(false);
    const bool counted = circulation::countRequestStatistics(intFrmType, *conditions, statistics) == 0;
    const int rows = spdPreg->maxRows();
    if (!counted) {
        // Nothing that looks counted stays on show after a failed run.
        spdPreg->clearText(platform::SheetRange::block(3, 1, 7, rows));
        printButton()->setEnabled(false);
        spdPreg->setRedraw(true);
        return;
    }
    // Grid rows count from 1 and the class list from 0, so row 1 takes entry 0. The loop stops
    // before the last row, which is the total's.
    for (int row = 1; row < rows; ++row)
        setCounts(row, statistics.classes.value(row - 1));
    setCounts(rows, statistics.total);
    // Kept only once the counting has succeeded, so the printed conditions belong to the figures
    // shown even if the panel is changed afterwards.
    m_run = *conditions;
    m_run.location.text = m_panel->locationText();
    printButton()->setEnabled(true);
    spdPreg->setRedraw(true);
}

void frmPregClsStat::setCounts(int row, const circulation::RequestCounts &counts)
{
    for (int col = 3; col <= 5; ++col)
        spdPreg->setNumberFormat(platform::SheetRange::cell(col, row), 0, 0, 1e12);
    spdPreg->setValue(3, row, counts.requests);
    spdPreg->setValue(4, row, counts.arrivals);
    spdPreg->setValue(5, row, counts.lent);
    // With 40 requests, 32 arrivals and 24 lent, column 6 gets 24/40 = 0.6 and column 7 gets 24/32
    // = 0.75.
    setShare(6, row, counts.lent, counts.requests);
    setShare(7, row, counts.lent, counts.arrivals);
}

void frmPregClsStat::setShare(int col, int row, double part, double whole)
{
    const platform::SheetRange cell = platform::SheetRange::cell(col, row);
    // A share of nothing has no value, so the cell becomes right-aligned text with a dash instead
    // of dividing by zero.
    if (whole == 0) {
        spdPreg->setTextType(cell);
        spdPreg->setHAlign(cell, platform::HAlign::Right);
        spdPreg->setText(col, row, u"-"_s);
        return;
    }
    // The format is set on each call because an earlier run may have left this cell as text with a
    // dash.
    spdPreg->setPercentFormat(cell, 2);
    spdPreg->setValue(col, row, part / whole);
}

void frmPregClsStat::subPrintStat()
{
    const Period &period = m_run.period;
    // A span is printed from its two dates; a year or month uses the text the panel composed.
    const QString periodText = period.kind == PeriodKind::Span
        ? period.from.toString(u"yyyy-MM-dd"_s) + u"到"_s + period.to.toString(u"yyyy-MM-dd"_s)
        : period.text;
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6, 7};
    print.app = windowTitle();
    print.headings = {windowTitle(),
                      u"统计时期 : "_s + periodText,
                      u"文献类型: "_s + m_run.docTypeName,
                      tableDateLine(),
                      tableWorkerLine(),
                      u"馆藏地："_s + m_run.location.text,
                      u"分类模板： "_s + m_run.templateSets.name + u"语种："_s + m_run.languageName};
    printGrid(*spdPreg, print);
}
