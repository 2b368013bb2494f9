/*
 * Tabulates purchase suggestions per class of a chosen classification template, with the titles
 * ordered and accessioned and their shares. The constructor builds the conditions and a
 * nine-column grid before it loads the templates. layOutClasses gives the grid one row per class
 * and a total row below them. subRunStat then fills columns 3 to 9 of those same rows, so the grid
 * must have been laid out for the current m_template. A successful run also records its conditions
 * as headings and enables printing.
 */
#include "reports/suggestions/frmSuggestClsStat.h"

#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportTemplates.h"
#include "reports/suggestions/SuggestionClassCounting.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::suggestions;

namespace {

const QStringList kHeadings{u"类名"_s, u"类号"_s,     u"荐购种数"_s, u"荐购次数"_s, u"比例"_s,
                            u"订购"_s, u"订购比例"_s, u"入藏种数"_s, u"入藏比例"_s};
const QStringList kMarcTypes{u"全部"_s, u"中文"_s, u"西文"_s};

// Gives 0 for an empty whole, so a class without suggestions shows 0% and nothing is divided by
// zero. The result is a fraction for the percent format: 3 of 12 gives 0.25, shown as 25%.
double share(double part, double whole)
{
    return whole > 0 ? part / whole : 0.0;
}

} // namespace

frmSuggestClsStat::frmSuggestClsStat(QWidget *parent) : TemplateClassFrame(u"荐购分类统计"_s, 8000, 11000, parent)
{
    setObjectName(u"frmSuggestClsStat"_s);
    auto *conditions = new QWidget(this);
    auto *grid = new QGridLayout(conditions);
    const QStringList dayLabels{u"起 始 日"_s, u"截 止 日"_s};
    for (int i = 0; i < 2; ++i) {
        // A reference to the array slot, so that the assignment below stores the picker in
        // DTPicker1, where subRunStat reads it.
        QDateEdit *&picker = DTPicker1[size_t(i)];
        picker = new QDateEdit(i == 0 ? QDate::currentDate().addMonths(-1) : QDate::currentDate(), conditions);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(u"yyyy-MM-dd"_s);
        grid->addWidget(new QLabel(dayLabels.at(i), conditions), 0, 2 * i, Qt::AlignRight);
        grid->addWidget(picker, 0, 2 * i + 1);
    }
    auto *types = new QWidget(conditions);
    auto *typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        // The buttons share one parent, which makes Qt keep them mutually exclusive. Their order
        // matters, as marcTypeIndex turns the position into a MarcTypeFilter.
        optMarcType[size_t(i)] = new QRadioButton(kMarcTypes.at(i), types);
        typeRow->addWidget(optMarcType[size_t(i)]);
    }
    optMarcType[0]->setChecked(true);
    grid->addWidget(types, 1, 1, 1, 3);
    cboSuggType = new QComboBox(conditions);
    // The order must match SuggestionKind, because subRunStat casts the index of the entry to it.
    cboSuggType->addItems({u"全部"_s, u"征订目录荐购"_s, u"读者推荐"_s});
    grid->addWidget(new QLabel(u"荐购方式"_s, conditions), 2, 0, Qt::AlignRight);
    grid->addWidget(cboSuggType, 2, 1);
    cboTemplate = new QComboBox(conditions);
    grid->addWidget(new QLabel(u"分类模板"_s, conditions), 2, 2, Qt::AlignRight);
    grid->addWidget(cboTemplate, 2, 3);
    setConditions(conditions);
    setHelpText(u"1.分类统计征订目录荐购和读者推荐的荐购数量及其在总推荐数中所占的比例、订购数量及其占荐购数量的比例、"
                u"入藏数量及其占荐购数量的比例。\n"
                u"2.中西文按照馆藏及订购数据的MARC类型进行区分,未订购的按照推荐记录中的标识进行区分，"
                u"无馆藏及订购且已删除征订数据的记录按中文计算。\n"
                u"3.分类以馆藏数据中的索书号为第一依据，无馆藏数据的读者推荐记录不做分类，"
                u"无馆藏数据的征订目录荐购以书商征订数据中的中图法类号为依据。\n"
                u"4.因为读者推荐记录只有订购到馆分配了索书号之后才能按照分类进行统计，所以读者推荐记录的各分类统计结果中，"
                u"荐购种数、订购、入藏3个数值相等，订购入藏的比例也是100%。"_s);

    spdList = new platform::SheetGrid(this);
    spdList->setMaxCols(9);
    spdList->setMaxRows(0);
    // Row 0 is the heading row and columns count from 1, while the list counts from 0.
    for (int c = 1; c <= 9; ++c)
        spdList->setText(c, 0, kHeadings.at(c - 1));
    setResult(spdList);

    // Comes last because layOutClasses writes to spdList, which has to exist by then.
    loadTemplates();
}

// The position of the checked button, or 0 (all types) when none is checked. It serves both as the
// filter value and as the index into kMarcTypes for the print heading.
int frmSuggestClsStat::marcTypeIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (optMarcType[size_t(i)]->isChecked())
            return i;
    return 0;
}

void frmSuggestClsStat::layOutClasses()
{
    const int n = m_template.classCount();
    spdList->setRedraw(false);
    // Going down to no rows first drops the figures of the previous template, which would
    // otherwise stay beside the new class names.
    spdList->setMaxRows(0);
    spdList->setMaxRows(n + 1);
    showTemplateClasses(*spdList, m_template);
    spdList->setText(1, n + 1, u"总计"_s);
    fitColumns(*spdList, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    spdList->setRedraw(true);
}

void frmSuggestClsStat::subRunStat()
{
    SuggestionClassConditions c;
    c.from = DTPicker1[0]->date().toString(u"yyyy-MM-dd"_s);
    c.to = DTPicker1[1]->date().toString(u"yyyy-MM-dd"_s);
    // A combo box without a selection has index -1, which is raised to 0, the entry for all kinds.
    c.kind = SuggestionKind(std::max(0, cboSuggType->currentIndex()));
    c.marcType = MarcTypeFilter(marcTypeIndex());
    SuggestionClassCount count;
    {
        platform::ui::WaitCursor busy;
        // The grid has not been touched yet, so a failed count leaves the previous figures and
        // their headings in place.
        if (!countSuggestionClasses(c, m_template, count))
            return;
    }
    const int n = m_template.classCount();
    const int totalRow = n + 1;
    const double titles = count.total.titles;
    const bool readerKind = c.kind == SuggestionKind::Reader;
    spdList->setRedraw(false);
    // Columns 7 and 9 of the class rows are not written for reader suggestions, so without this
    // clearing they would keep the values of an earlier run of another kind.
    for (int row = 1; row <= totalRow; ++row)
        for (int col = 3; col <= 9; ++col)
            spdList->setText(col, row, QString());
    spdList->setNumberFormat(platform::SheetRange::block(3, 1, 4, totalRow), 0, -1e12, 1e12);
    spdList->setNumberFormat(platform::SheetRange::block(6, 1, 6, totalRow), 0, -1e12, 1e12);
    spdList->setNumberFormat(platform::SheetRange::block(8, 1, 8, totalRow), 0, -1e12, 1e12);
    spdList->setPercentFormat(platform::SheetRange::block(5, 1, 5, n), 2);
    spdList->setPercentFormat(platform::SheetRange::block(7, totalRow, 7, totalRow), 2);
    spdList->setPercentFormat(platform::SheetRange::block(9, totalRow, 9, totalRow), 2);
    // With reader suggestions alone the class rows get no ratios: as the help text explains, such
    // a suggestion has a class only once its copy has a call number, so the ratios would all be
    // 100%. The total row still shows them, hence its separate formats above.
    if (!readerKind) {
        spdList->setPercentFormat(platform::SheetRange::block(7, 1, 7, n), 2);
        spdList->setPercentFormat(platform::SheetRange::block(9, 1, 9, n), 2);
    }
    // Both ratios are taken of the row's own titles: 10 titles with 4 ordered and 3 accessioned
    // give 40% and 30%. Column 5 is left to the loop below, since it needs the overall total.
    const auto fill = [&](int row, const SuggestionFigures &f, bool withShares) {
        spdList->setValue(3, row, f.titles);
        spdList->setValue(4, row, f.suggestions);
        spdList->setValue(6, row, f.ordered);
        spdList->setValue(8, row, f.accessioned);
        if (withShares) {
            spdList->setValue(7, row, share(f.ordered, f.titles));
            spdList->setValue(9, row, share(f.accessioned, f.titles));
        }
    };
    for (int k = 1; k <= n; ++k) {
        const SuggestionFigures &f = count.classes.at(k - 1);
        fill(k, f, !readerKind);
        // The class's part of all suggested titles, for example 20 of 80 gives 25%. The total row
        // leaves this column blank.
        spdList->setValue(5, k, share(f.titles, titles));
    }
    fill(totalRow, count.total, true);
    spdList->setHAlign(platform::SheetRange::block(3, 1, 9, totalRow), platform::HAlign::Right);
    fitColumns(*spdList, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    spdList->setRedraw(true);

    // Recorded together with the figures, so the headings name the conditions of this run even
    // when the controls are changed afterwards.
    m_runHeadings = {u"统计时期 : "_s + c.from + u"到"_s + c.to, u"文献类型: "_s + kMarcTypes.at(marcTypeIndex()),
                     u"荐购方式："_s + cboSuggType->currentText(), u"分类模板： "_s + cboTemplate->currentText()};
    printButton()->setEnabled(true);
}

void frmSuggestClsStat::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    print.centreCells = true;
    print.headings = printHeadings();
    printGrid(*spdList, print);
}
