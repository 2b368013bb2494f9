/*
 * Counts the holdings by the classes of a chosen template, then shows, prints and drills into the
 * result. chooseTemplate loads m_template and BuildGrid lays out its rows: the classes, the copies
 * without a call number, the total. DoStat counts with that template and copies it, its name and
 * the class names into the run members. Drill-down and print read those copies, so choosing
 * another template afterwards does not change what they describe.
 */
#include "reports/holdings/frmAllLocaStat.h"

#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportTemplates.h"
#include "reports/holdings/HoldingsCounting.h"
#include "reports/holdings/HoldingsDrillDown.h"
#include "reports/holdings/HoldingsGrid.h"
#include "reports/holdings/HoldingsPanel.h"
#include "reports/holdings/HoldingsText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::holdings;

namespace {

// The order is fixed by DoStat, which writes the four figures from column 3 and their shares from
// column 7.
const QStringList kHeadings{u"类名"_s, u"类号"_s, u"种"_s, u"册"_s, u"码洋"_s, u"实洋"_s,
                            u"种数比例"_s, u"册数比例"_s, u"码洋比例"_s, u"实洋比例"_s};

} // namespace

frmAllLocaStat::frmAllLocaStat(QWidget *parent)
    : HoldingsStatFrame(u"馆藏分类统计"_s, 7845, 11235,
                        u"指定入藏时间,或者不指定,分类统计某个或者全馆图书分布情况.\n新入藏图书:经采访验收入数据库的书刊.\n"
                        u"回溯建库:经回溯建库入数据库的书刊.\n不在馆书目的书刊状态是:书刊修补、破损报废、剔旧报废、"
                        u"赠送出、交换出、丢失、遗失赔偿、下架装订、声明丢失."_s,
                        parent)
    , spdAllLocaStat(statGrid())
{
    cboTemplate = new QComboBox(panel);
    panel->grid()->addWidget(new QLabel(u"分类模板"_s, panel), 5, 0, Qt::AlignRight);
    panel->grid()->addWidget(cboTemplate, 5, 1, 1, 3);
    spdAllLocaStat->setMaxCols(10);
    spdAllLocaStat->setMaxRows(0);
    for (int c = 1; c <= 10; ++c)
        spdAllLocaStat->setText(c, 0, kHeadings.at(c - 1));

    // The panel's lists are loaded only once the template list has been.
    if (loadTemplateList(cboTemplate)) {
        if (cboTemplate->count() > 0)
            chooseTemplate(0);
        panel->load();
    }
    connect(cboTemplate, &QComboBox::activated, this, &frmAllLocaStat::chooseTemplate);
    connect(panel, &HoldingsPanel::docTypesChosen, this, &frmAllLocaStat::BuildGrid);
    // Changing the in-library limit takes the drill-down button away until another run, as the
    // rows were counted under the old setting.
    connect(panel->chkStat, &QCheckBox::clicked, bookButton, [this] { bookButton->setEnabled(false); });
    connect(bookButton, &QPushButton::clicked, this, [this] { ShowDrillDown(spdAllLocaStat->activeRow(), u"到"_s); });
    connect(spdAllLocaStat, &platform::SheetGrid::doubleClicked, this,
            [this](int, int row) { ShowDrillDown(row, u" 到 "_s); });
}

void frmAllLocaStat::chooseTemplate(int index)
{
    // This comes before the template is taken, so the button goes off even when takeTemplate
    // fails.
    bookButton->setEnabled(false);
    if (!takeTemplate(*cboTemplate, index, m_template))
        return;
    BuildGrid();
    // The emptied grid is no result to print.
    printButton()->setEnabled(false);
}

void frmAllLocaStat::BuildGrid()
{
    // With 20 classes the grid gets 22 rows: 21 for the copies without a call number and 22 for
    // the total.
    const int n = m_template.classCount();
    spdAllLocaStat->setMaxRows(n + 2);
    showClassRanges(*spdAllLocaStat, m_template, 10);
    spdAllLocaStat->setText(1, n + 1, u"未分配索书号"_s);
    spdAllLocaStat->setText(1, n + 2, u"馆藏合计"_s);
    fitColumns(*spdAllLocaStat, {1, 2});
}

void frmAllLocaStat::DoStat()
{
    HoldingsSettings settings = panel->settings();
    const auto cond = runConditions(settings, CondForm::ByClass, Grouping::Location);
    if (!cond)
        return;
    ClassCount count;
    {
        platform::ui::WaitCursor busy;
        // Failed and Empty both end here, before anything is kept, so the members of the previous
        // run survive. The inner block ends the wait cursor before the grid is filled.
        if (countByClass(cond->sqlCond, m_template, count) != Outcome::Counted)
            return;
    }
    keepRun(*cond, settings);
    m_strLocName = cond->locName;
    // A copy, because m_template changes as soon as the user chooses another template.
    m_runTemplate = m_template;
    m_runTemplateName = cboTemplate->currentText();
    m_runClassNames.clear();
    const int n = m_template.classCount();
    BuildGrid();
    spdAllLocaStat->setRedraw(false);
    // For k = 1 the copies go to column 4 and their share of the total copies to column 8.
    const auto fill = [this, &count](int row, const HoldingsFigures &f, bool shares) {
        const double values[4] = {f.titles, f.copies, f.price, f.realPrice};
        const double totals[4] = {count.total.titles, count.total.copies, count.total.price, count.total.realPrice};
        for (int k = 0; k < 4; ++k) {
            spdAllLocaStat->setValue(3 + k, row, values[k]);
            if (shares)
                spdAllLocaStat->setValue(7 + k, row, shareOf(values[k], totals[k]));
        }
    };
    for (int k = 1; k <= n; ++k) {
        // Template classes count from 1 and count.classes from 0; value() gives blank figures if a
        // class has no entry.
        fill(k, count.classes.value(k - 1), true);
        m_runClassNames << m_template.className(k);
    }
    // This extra name keeps the list in step with the rows, so that row r stands at index r - 1.
    m_runClassNames << u"未分配索书号"_s;
    fill(n + 1, count.noCallNo, true);
    // The total row carries no shares, which is why the percent format below stops at row n + 1.
    fill(n + 2, count.total, false);
    const int last = n + 2;
    spdAllLocaStat->setNumberFormat(platform::SheetRange::block(3, 1, 4, last), 0, -1e12, 1e12);
    spdAllLocaStat->setNumberFormat(platform::SheetRange::block(5, 1, 6, last), 2, -1e12, 1e12);
    spdAllLocaStat->setPercentFormat(platform::SheetRange::block(7, 1, 10, n + 1), 2);
    spdAllLocaStat->setHAlign(platform::SheetRange::block(3, 1, 10, last), platform::HAlign::Right);
    // The drill-down button works on the active row, so one is set if none is active.
    if (spdAllLocaStat->activeRow() < 1)
        spdAllLocaStat->setActiveCell(1, 1);
    fitColumns(*spdAllLocaStat, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    spdAllLocaStat->setRedraw(true);
    showResult();
}

void frmAllLocaStat::ShowDrillDown(int row, const QString &separator)
{
    // m_runClassNames holds one name fewer than the grid has rows. With 20 classes it has 21
    // names, so the total in row 22 opens nothing.
    if (row < 1 || row > int(m_runClassNames.size()) || !m_bHasResult)
        return;
    DrillDownRequest request = drillRequest(u"frmNewBookCls"_s, row, separator);
    request.templateSets = m_runTemplate;
    // The entries follow the grid's row order, so that the row passed in the request points to its
    // own class.
    for (int k = 1; k <= request.templateSets.classCount(); ++k)
        request.entries.append({m_runClassNames.value(k - 1), request.templateSets.classCode(k), false});
    request.entries.append({u"未分配索书号"_s, {}, true});
    openDrillDown(request);
}

void frmAllLocaStat::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    print.app = u"书目馆藏分类统计"_s;
    print.simplePrint = 0;
    // The suffix leaves out the in-library note because the document-type heading below adds it.
    print.headings = {windowTitle() + intakeSuffix(m_run, false), u"统计时间："_s + periodText(m_run),
                      u"文献类型:"_s + m_strDocType + (m_run.inLibraryOnly ? u"(在馆)"_s : QString()), tableDateLine(),
                      tableWorkerLine(),
                      u"分类模板： "_s + m_runTemplateName + u"    语种类型："_s + m_runLanguage, u"馆藏地："_s + m_strLocName};
    printGrid(*spdAllLocaStat, print);
}
