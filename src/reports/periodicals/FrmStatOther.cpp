/*
 * Lists one year's periodical orders in groups by country, language, publisher or frequency. A run
 * turns the selected condition into an OtherKind, gets the groups from countOtherList and writes
 * each as a bold heading row followed by its lines. The grid is emptied before counting, so a
 * failed run leaves no rows and a disabled print button.
 */
#include "reports/periodicals/FrmStatOther.h"

#include "codes/basCF_TJinit.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportPrint.h"
#include "reports/periodicals/PeriodicalCounting.h"
#include "reports/periodicals/PeriodicalPanel.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reports::periodicals {

namespace {

constexpr int kColumns = 9;

} // namespace

FrmStatOther::FrmStatOther(QWidget *parent) : ReportFrame(u"年度杂项订购清单"_s, 7575, 11235, parent)
{
    m_panel = new PeriodicalPanel(false, this);
    cmbCond = new QComboBox(m_panel);
    m_panel->addRow(u"统计条件："_s, cmbCond);
    setConditions(m_panel);
    setHelpText(u"可以选择订购年度，发行商以及类型等限定条件，统计出限定条件下的订购信息。"_s);

    spdTotal = new platform::SheetGrid(this);
    spdTotal->setMaxCols(kColumns);
    const QStringList headings{u"发行商"_s, u"年度批次"_s, u"征订号"_s, u"刊名"_s,        u"ISSN"_s,
                               u"复本数"_s, u"年价"_s,     u"总价"_s,   u"MarcNo<H>"_s};
    const double widths[] = {14, 9, 8, 26, 11, 7, 9, 10, 0};
    for (int col = 1; col <= kColumns; ++col) {
        spdTotal->setText(col, 0, headings.at(col - 1));
        spdTotal->setColWidth(col, widths[col - 1]);
    }
    // The last column is hidden and serves subPrintStat as the key column.
    spdTotal->setColHidden(kColumns, true);
    spdTotal->setMaxRows(0);
    spdTotal->setOperationMode(platform::SheetOperationMode::SingleSelect);
    spdTotal->setSelectionColor(QColor(127, 159, 255));
    setResult(spdTotal);

    m_panel->InitPublList();
    m_panel->InitYearList();
    // The order of these entries must match the values of OtherKind, because subRunStat casts the
    // selected index straight to it.
    cmbCond->addItems({u"国别"_s, u"语种"_s, u"出版社"_s, u"出版频率"_s});
    cmbCond->setCurrentIndex(0);
}

void FrmStatOther::subRunStat()
{
    if (cmbCond->currentIndex() < 0)
        return;
    const PanelChoice choice = m_panel->choice();
    const QString kind = cmbCond->currentText();
    spdTotal->setMaxRows(0);
    printButton()->setEnabled(false);
    platform::ui::WaitCursor busy;
    QList<OtherGroup> groups;
    if (countOtherList(choice, OtherKind(cmbCond->currentIndex()), groups) < 0)
        return; // the grid stays empty
    spdTotal->setRedraw(false);
    for (const OtherGroup &group : groups) {
        // The grid grows group by group: if it has 5 rows, a group of 3 lines puts its heading in
        // row 6 and its lines in rows 7 to 9.
        int row = spdTotal->maxRows() + 1;
        spdTotal->setMaxRows(row);
        // The heading spans the eight visible columns and leaves out the hidden ninth.
        spdTotal->spanCells(1, row, kColumns - 1, 1);
        spdTotal->setFontBold(platform::SheetRange::row(row), true);
        const QueryResult &lines = group.lines;
        // arg() applies to the bracket text alone, so a percent sign in the group's name cannot be
        // taken for a placeholder.
        spdTotal->setText(1, row, group.heading + u"【%1】"_s.arg(lines.recordCount()));
        spdTotal->setMaxRows(row + lines.recordCount());
        for (int r = 2; r <= lines.recordCount() + 1; ++r) {
            ++row;
            spdTotal->setText(1, row, strGetQKPublName(lines.text(0, r)));
            // Record fields count from 0 and grid columns from 1, so column 2 takes field 1 and
            // column 9 takes field 8. Field 0, the distributor's code, was already written above
            // as a name.
            for (int col = 2; col <= kColumns; ++col)
                spdTotal->setText(col, row, lines.text(col - 1, r));
        }
    }
    spdTotal->setRedraw(true);
    m_run = choice;
    m_runKind = kind;
    // A successful count without groups leaves no rows, and printing stays disabled.
    printButton()->setEnabled(spdTotal->maxRows() > 0);
}

void FrmStatOther::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6, 7, 8};
    print.keyColumn = kColumns;
    print.simplePrint = 0;
    print.app = m_run.year + windowTitle();
    print.titles = {u"发行商"_s, u"订购批次"_s, u"订购号"_s, u"刊名"_s, u"ISSN"_s, u"复本数"_s, u"年价"_s, u"总价"_s};
    print.headings = {print.app,
                      u"订购年："_s + m_run.year + u" 年 "_s,
                      u"统计类型："_s + m_runKind,
                      u"发行商："_s + m_run.publText,
                      QString(),
                      tableLine(),
                      QString()};
    printGrid(*spdTotal, print);
}

} // namespace reports::periodicals
