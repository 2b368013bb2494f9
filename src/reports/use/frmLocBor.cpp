/*
 * Cross-tabulates loans or returns by template class against months, days or groups of readers,
 * with subtotals and shares. The work has two stages: the condition dialog gives a setting from
 * which buildGrid lays out headings and rows, and only then can a run count and fill them. Between
 * the stages m_setting holds the conditions, m_keys the reader groups in column order and
 * m_spdCurrent the grid in use, so these three must belong together. Printing takes the visible
 * columns of that grid and the condition texts shown in the labels.
 */
#include "reports/use/frmLocBor.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "codes/basStatItems.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"
#include "reports/use/frmStatProp.h"
#include "templates/frmTmpSetTemplate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::use;
using platform::SheetRange;

namespace {

// Indexed by int(kind) - 1, so the order must follow the values of LoanClassKind, which start at 1
// here.
const QStringList kCaptions{u"借还分类综合统计 - 分类借阅统计"_s,       u"借还分类综合统计 - 还书上架统计"_s,
                            u"借还分类综合统计 - 读者分类借阅统计"_s, u"借还分类综合统计 - 系别分类借阅统计"_s,
                            u"借还分类综合统计 - 单位分类借阅统计"_s, u"借还分类综合统计 - 年级组分类借阅统计"_s,
                            u"借还分类综合统计 - 职业专业分类借阅统计"_s};

// Tells the user about an invalid period and returns false. It is asked both when the grid is laid
// out and again before each run.
bool periodChecked(const LoanPeriod &period)
{
    if (periodIsValid(period))
        return true;
    platform::ui::showMessageBox(QCoreApplication::applicationName(), u"统计时间设定不正确！"_s,
                                 {platform::ui::MessageIcon::Question, platform::ui::MessageButtons::Ok, false, false});
    return false;
}

QString periodText(const LoanPeriod &period)
{
    switch (period.kind) {
    case PeriodKind::Year:
        return period.year + u" 年 "_s;
    case PeriodKind::Month:
        return period.year + u" 年 "_s + period.month + u" 月 "_s;
    case PeriodKind::Span:
        break;
    }
    return period.from + u" 至 "_s + period.to;
}

// Both grids start without rows or columns; buildGrid gives them their size once the conditions
// are known.
platform::SheetGrid *resultGrid(QWidget *parent)
{
    auto *grid = new platform::SheetGrid(parent);
    grid->setOperationMode(platform::SheetOperationMode::SingleSelect);
    grid->setMaxRows(0);
    grid->setMaxCols(0);
    return grid;
}

QLabel *valueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(u"color: #000080;"_s);
    return label;
}

} // namespace

frmLocBor::frmLocBor(QWidget *parent) : ReportFrame(u"借还分类综合统计"_s, 7560, 12015, parent)
{
    setObjectName(u"frmLocBor"_s);
    auto *strip = new QWidget(this);
    auto *stripBox = new QHBoxLayout(strip);
    stripBox->setContentsMargins(0, 0, 0, 0);
    stripBox->addWidget(new QLabel(u"检索条件"_s, strip));
    auto *picCond = new QFrame(strip);
    picCond->setObjectName(u"picCond"_s);
    picCond->setFrameShape(QFrame::StyledPanel);
    picCond->setAutoFillBackground(true);
    picCond->setStyleSheet(u"QFrame#picCond { background: white; }"_s);
    auto *cond = new QHBoxLayout(picCond);
    lblTemplateName = valueLabel(picCond);
    lblDocType = valueLabel(picCond);
    lblDate = valueLabel(picCond);
    lblLocaName = valueLabel(picCond);
    const QList<std::pair<QString, QLabel *>> pairs{{u"分类模板:"_s, lblTemplateName},
                                                    {u"文献类型:"_s, lblDocType},
                                                    {u"统计时间:"_s, lblDate},
                                                    {u"统计馆藏:"_s, lblLocaName}};
    for (const auto &[caption, value] : pairs) {
        cond->addWidget(new QLabel(caption, picCond));
        cond->addWidget(value);
        cond->addSpacing(14);
    }
    cond->addStretch(1);
    stripBox->addWidget(picCond, 1);
    chkHideZero = new QCheckBox(u"隐藏统计结果为0的列"_s, strip);
    chkHideZero->setChecked(true);
    stripBox->addWidget(chkHideZero);
    setConditions(strip);
    setHelpText({});

    auto *grids = new QWidget(this);
    auto *gridBox = new QVBoxLayout(grids);
    gridBox->setContentsMargins(0, 0, 0, 0);
    spdYear = resultGrid(grids);
    spdMonth = resultGrid(grids);
    // The two grids share one place in the layout and only one is visible at a time; buildGrid
    // switches between them.
    spdMonth->hide();
    gridBox->addWidget(spdYear);
    gridBox->addWidget(spdMonth);
    setResult(grids);
    m_spdCurrent = spdYear;

    m_set = addButton(u"条件(&B) "_s, u"设定检索条件"_s, goButton());
    exitButton()->setText(u"退出(&E) "_s);
    // There is no layout to count into until conditions have been accepted, so
    // setConditionsFromDialog enables this button.
    goButton()->setEnabled(false);
    connect(m_set, &QPushButton::clicked, this, [this] {
        setFocus();
        setConditionsFromDialog();
    });
}

frmLocBor::~frmLocBor()
{
    // The next window starts with a fresh ad-hoc template.
    UnloadTmpSetTemplate();
}

// Creates the dialog on first use and returns the same one afterwards.
frmStatProp *frmLocBor::conditionDialog()
{
    if (!m_prop)
        m_prop = new frmStatProp(this);
    return m_prop;
}

void frmLocBor::setConditionsFromDialog()
{
    frmStatProp &dialog = *conditionDialog();
    // The dialog is reused, so an Accepted left from its last use must be reset before it is shown
    // again.
    dialog.setResult(QDialog::Rejected);
    runDialog(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    // The new setting stays a local copy until buildGrid succeeds. buildGrid also changes it,
    // putting the loaded template sets in, so m_setting must be taken from it afterwards.
    LoanClassConditions setting = dialog.setting();
    if (!buildGrid(setting))
        return;
    m_setting = std::move(setting);
    m_statTypeText = dialog.statTypeText();
    lblTemplateName->setText(strGetTemplateName(m_setting.templateSets.code));
    lblDocType->setText(m_setting.docTypeName);
    lblLocaName->setText(m_setting.location.text);
    lblDate->setText(periodText(m_setting.period));
    setWindowTitle(kCaptions.at(int(m_setting.kind) - 1));
    goButton()->setEnabled(true);
    // the new layout holds no counts yet
    printButton()->setEnabled(false);
}

// Lays out the grid for a setting: class name and number, then the columns of the chosen kind,
// then subtotal and share. Returns false for an invalid period, a template that fails to load or
// reader values that cannot be read. On success m_keys and m_spdCurrent are ready for subRunStat
// and fill.
bool frmLocBor::buildGrid(LoanClassConditions &setting)
{
    if (!periodChecked(setting.period))
        return false;
    TemplateSets &sets = setting.templateSets;
    if (!sets.code.trimmed().isEmpty()) {
        // The template has to be loaded first, because current() then takes the sets from what is
        // loaded.
        if (LoadStatTemplate(sets.code) < 0)
            return false;
        sets = TemplateSets::current(sets.name, sets.code);
    }
    // Only the first two kinds, loans and returns, have columns per day. Reader kinds use spdYear
    // even when the period is a month.
    const bool byMonth = int(setting.kind) <= 2 && setting.period.kind == PeriodKind::Month;
    platform::SheetGrid &g = byMonth ? *spdMonth : *spdYear;
    spdMonth->setVisible(byMonth);
    spdYear->setVisible(!byMonth);
    g.setRedraw(false);
    g.clearText(SheetRange::all());
    // Columns hidden by a former fill would otherwise stay hidden under the new headings.
    for (int col = 1; col <= g.maxCols(); ++col)
        g.setColHidden(col, false);

    QStringList keys, headings;
    switch (setting.kind) {
    case LoanClassKind::Loans:
    case LoanClassKind::Returns:
        // A year gives 12 columns and a month one per day. A span adds none here, so its only
        // count column is the quantity added below.
        if (setting.period.kind == PeriodKind::Year) {
            for (int m = 1; m <= 12; ++m)
                headings << QString::number(m) + u"月"_s;
        } else if (byMonth) {
            for (int d = 1; d <= monthDays(setting.period); ++d)
                headings << QString::number(d) + u"号"_s;
        }
        break;
    case LoanClassKind::ReaderType:
    case LoanClassKind::Department: {
        const QueryResult &table = setting.kind == LoanClassKind::ReaderType ? g_arrRedrTypeStat : g_arrDepartmentTbl;
        // The records start at table row 2, so 3 records are rows 2, 3 and 4. Column 0 gives the
        // key to count by and column 1 the heading.
        for (int r = 2; table.hasGrid() && r < table.recordCount() + 2; ++r) {
            keys << table.text(0, r);
            headings << table.text(1, r);
        }
        break;
    }
    default:
        if (readReaderValues(readerColumn(setting.kind), keys) < 0) {
            // Redrawing was switched off above and must be switched on again before this early
            // return.
            g.setRedraw(true);
            return false;
        }
        // An empty value gets a readable heading, but its key stays empty so that readers without
        // a value are still counted under it.
        for (const QString &value : keys)
            headings << (value.isEmpty() ? u"空值"_s : value);
        break;
    }
    const bool span = int(setting.kind) <= 2 && setting.period.kind == PeriodKind::Span;
    // Two columns go in front and two behind: a year gives 2 + 12 + 2 = 16, with counts in 3 to
    // 14, the subtotal in 15 and the share in 16. fill depends on these positions.
    headings.prepend(u"类名"_s);
    headings.insert(1, u"类号"_s);
    headings << (span ? u"数量"_s : u"分类小计"_s) << u"借阅比例"_s;
    const int classes = sets.classCount();
    g.setMaxCols(int(headings.size()));
    // The two extra rows below the classes hold the totals and the shares of the columns.
    g.setMaxRows(classes + 2);
    for (int col = 1; col <= g.maxCols(); ++col)
        g.setText(col, 0, headings.at(col - 1));
    for (int k = 1; k <= classes; ++k) {
        g.setText(1, k, sets.className(k));
        g.setText(2, k, sets.classRanges(sets.classCode(k), u';'));
    }
    g.setText(1, classes + 1, u"馆藏借阅合计"_s);
    g.setText(1, classes + 2, u"借阅比例"_s);
    QList<int> columns;
    for (int col = 1; col <= g.maxCols(); ++col)
        columns << col;
    fitColumns(g, columns);
    g.setRedraw(true);
    m_keys = keys;
    m_spdCurrent = &g;
    return true;
}

void frmLocBor::subRunStat()
{
    if (!periodChecked(m_setting.period))
        return;
    const bool byReader = int(m_setting.kind) > 2;
    // Reader kinds count by key, so without keys there is nothing to do. For loans and returns
    // m_keys is empty by design and must not stop the run.
    if (byReader && m_keys.isEmpty())
        return;
    printButton()->setEnabled(false);
    platform::ui::WaitCursor busy;
    LoanClassCounts counts;
    // The in-dates are corrected before counting. If either step fails, the grid is left as it was
    // and printing stays disabled.
    if (correctItemInDates() < 0 || countLoanClasses(m_setting, m_keys, counts) < 0)
        return;
    fill(counts);
}

// Writes the counts into the layout made by buildGrid, then derives the shares. With c columns,
// the counts are in 3 to c - 2, the subtotal in c - 1 and the share in c; the total row and the
// ratio row follow the classes.
void frmLocBor::fill(const LoanClassCounts &counts)
{
    platform::SheetGrid &g = *m_spdCurrent;
    const int c = g.maxCols();
    const int classes = int(counts.classes.size());
    const int totalRow = classes + 1;
    const int ratioRow = classes + 2;
    g.setRedraw(false);
    // Every run counts into the full layout: the columns a former run hid come back.
    for (int col = 1; col <= c; ++col)
        g.setColHidden(col, false);
    g.setNumberFormat(SheetRange::block(3, 1, c - 1, totalRow), 0, -1e15, 1e15);
    g.setPercentFormat(SheetRange::block(3, ratioRow, c - 1, ratioRow), 2);
    g.setPercentFormat(SheetRange::block(c, 1, c, ratioRow), 2);
    for (int col = 3; col <= c; ++col) {
        for (int row = 1; row <= ratioRow; ++row)
            g.setValue(col, row, 0);
    }
    // Figure 0 belongs to column 3 and the last one is the subtotal: with 16 columns, indexes 0 to
    // 12 fill columns 3 to 15. value() gives 0 past the end, so a short list leaves zeros.
    const auto put = [&g, c](int row, const QList<qint64> &figures) {
        for (int col = 3; col <= c - 1; ++col)
            g.setValue(col, row, double(figures.value(col - 3)));
    };
    for (int k = 0; k < classes; ++k)
        put(k + 1, counts.classes.at(k));
    put(totalRow, counts.total);
    // Both ways out of this method need this step, since it switches redrawing on again.
    const auto finish = [&] {
        g.setHAlign(SheetRange::block(1, 1, 2, ratioRow), platform::HAlign::Left);
        g.setHAlign(SheetRange::block(3, 1, c, ratioRow), platform::HAlign::Right);
        g.setRedraw(true);
    };
    const double all = g.value(c - 1, totalRow);
    // A grand total of 0 cannot be divided by. The zeros stay on show, the user gets a message,
    // and printing remains disabled.
    if (all == 0) {
        finish();
        LIB_MsgBox(u"ITJ006"_s);
        return;
    }
    // Each share is taken of the grand total: a class with 40 of 200 gets 0.2, shown as 20.00%.
    // The loop below does the same for the column totals.
    for (int row = 1; row <= classes; ++row)
        g.setValue(c, row, g.value(c - 1, row) / all);
    for (int col = 3; col <= c - 2; ++col)
        g.setValue(col, ratioRow, g.value(col, totalRow) / all);
    // These three cells lie where totals and shares cross and carry no ratio of their own. They
    // were formatted as numbers above, so they are turned into text before the dash is written.
    for (const auto &[col, row] : {std::pair{c, totalRow}, std::pair{c - 1, ratioRow}, std::pair{c, ratioRow}}) {
        g.setTextType(SheetRange::cell(col, row));
        g.setText(col, row, u"-"_s);
    }
    if (chkHideZero->isChecked()) {
        // Compares the text shown in the total row with "0". The loop ends at c - 2, so subtotal
        // and share stay visible; a span has 4 columns, so there it hides nothing.
        for (int col = 3; col <= c - 2; ++col)
            g.setColHidden(col, g.getText(col, totalRow) == u"0"_s);
    }
    QList<int> columns;
    for (int col = 1; col <= c; ++col)
        columns << col;
    fitColumns(g, columns);
    finish();
    printButton()->setEnabled(true);
}

void frmLocBor::subPrintStat()
{
    const platform::SheetGrid &g = *m_spdCurrent;
    GridPrint print;
    // Columns hidden because their total is 0 are left out of the print as well.
    for (int col = 1; col <= g.maxCols(); ++col) {
        if (!g.colHidden(col))
            print.columns << col;
    }
    print.app = m_statTypeText;
    print.nameColumns = 2; // the class's name and number
    const auto &accession = m_setting.accession;
    print.headings = {windowTitle(),
                      u"馆藏地："_s + lblLocaName->text() + u" 文献类型："_s + lblDocType->text(),
                      u"统计时间："_s + lblDate->text(),
                      tableDateLine(),
                      tableWorkerLine(),
                      accession ? u"入藏日期："_s + accession->first + u"到"_s + accession->second : QString(),
                      QString()};
    printGrid(g, print);
}
