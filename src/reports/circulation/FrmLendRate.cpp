/*
 * Counts how often the titles accessioned in one period were lent in another, and lists them by
 * class with their loans per lendable copy. The window collects two date spans, the panel's
 * conditions and a ratio filter; subRunStat() checks them, has countLendRate() do the counting and
 * keeps the conditions in m_run. showRows() and subPrintStat() read m_run and not the controls, so
 * class names and printed headings belong to the last successful run even after the panel has been
 * changed.
 */
#include "reports/circulation/FrmLendRate.h"

#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportGrid.h"
#include "reports/common/ReportPrint.h"
#include "reports/common/ReportRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;

namespace {

// The ratio typed: a number in the C locale, or nothing.
std::optional<double> ratioValue(const QLineEdit *box)
{
    bool ok = false;
    const double value = box->text().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString spanText(const QDate &from, const QDate &to)
{
    return from.toString(u"yyyy-MM-dd"_s) + u" 到 "_s + to.toString(u"yyyy-MM-dd"_s);
}

constexpr int kColumns = 13;

} // namespace

FrmLendRate::FrmLendRate(QWidget *parent) : ReportFrame(u"文献借阅率统计"_s, 8010, 11940, parent)
{
    m_panel = new ConditionPanel(QString(), false, this);
    ConditionPanel *p = m_panel;
    CobChose = new QComboBox(p);
    CobChose->addItems({u"大于"_s, u"小于"_s, u"等于"_s, u"大于等于"_s, u"小于等于"_s, u"区间"_s});
    txtValue = new QLineEdit(p);
    TxtValue2 = new QLineEdit(p);
    for (QLineEdit *box : {txtValue, TxtValue2})
        box->setMaximumWidth(70);
    auto *ratio = new QWidget(p);
    auto *ratioRow = new QHBoxLayout(ratio);
    ratioRow->setContentsMargins(0, 0, 0, 0);
    ratioRow->addWidget(CobChose);
    ratioRow->addWidget(txtValue);
    ratioRow->addWidget(new QLabel(u"到"_s, ratio));
    ratioRow->addWidget(TxtValue2);
    chkNull = new QCheckBox(u"统计借阅率为零的书刊"_s, p);
    p->place(0, 0, u"入藏时间"_s, dateSpan(p, dtpInDate));
    p->place(0, 1, u"分类模板"_s, p->cboTemplate);
    p->place(1, 0, u"借阅区间"_s, dateSpan(p, dtpLendDate));
    p->place(1, 1, u"馆藏地"_s, p->cobLoca);
    p->place(2, 0, u"文献类型"_s, p->cboDocType);
    p->place(2, 1, u"语种"_s, p->cboLanguage);
    p->place(3, 0, u"借阅比率"_s, ratio);
    p->place(3, 1, {}, chkNull);
    setConditions(p);
    setHelpText(u"可借复本数:该MARC下符合入藏日期、馆藏地等限定条件的可借复本数\r\n"
                u"可借复本总数:该MARC下所有可借复本总数\r\n"
                u"借阅次数:时间区间内所有可借复本借阅次数之和\r\n"
                u"借阅比率:借阅次数/可借复本总数"_s);
    connect(CobChose, &QComboBox::activated, this, &FrmLendRate::chooseOperator);
    connect(chkNull, &QCheckBox::toggled, this, &FrmLendRate::chooseZeroLoans);

    spdBook = new platform::SheetGrid(this);
    spdBook->setMaxCols(kColumns);
    spdBook->setMaxRows(0);
    spdBook->setOperationMode(platform::SheetOperationMode::SingleSelect);
    const QStringList headings{u"类名"_s,     QString(),         u"题名"_s,         u"责任者"_s, u"出版社"_s,
                               u"出版年"_s,   u"ISBN"_s,         u"索书号"_s,       u"可借复本数"_s,
                               u"可借复本总数"_s, u"借阅次数"_s, u"借阅比率"_s};
    const double widths[] = {22, 0, 20.12, 14.83, 12.25, 10.5, 14.75, 9.33, 10.38, 11.33, 9.58, 8.08};
    for (int col = 1; col < kColumns; ++col) {
        spdBook->setText(col, 0, headings.at(col - 1));
        spdBook->setColWidth(col, widths[col - 1]);
    }
    // The class code stays in the grid but out of sight; its name in column 1 stands only on the
    // first row of a class.
    spdBook->setColHidden(2, true);
    spdBook->setColHidden(kColumns, true);
    setResult(spdBook);
    connect(p, &ConditionPanel::templateChosen, this, &FrmLendRate::showTemplateClasses);
    // The user has activated nothing yet, so the starting state is set by hand: ">" with the upper
    // bound disabled.
    if (p->load())
        chooseOperator(0);
}

// Maps the list index to the operator text: index 3 gives ">=". Index 5, the interval, has no
// entry in the table, so m_strCompOper keeps its former value and subRunStat() goes by the index
// instead. The order here must match the entries of CobChose.
void FrmLendRate::chooseOperator(int index)
{
    CobChose->setCurrentIndex(index);
    static const char16_t *const operators[] = {u">", u"<", u"=", u">=", u"<="};
    const bool interval = index == 5;
    if (!interval)
        m_strCompOper = QString::fromUtf16(operators[index]);
    TxtValue2->setEnabled(interval);
    TxtValue2->setStyleSheet(interval ? QString() : u"background-color: #C0C0C0;"_s);
}

// Counting zero loans excludes a ratio filter, so ticking clears both bounds, goes back to ">" and
// locks the inputs.
void FrmLendRate::chooseZeroLoans(bool ticked)
{
    CobChose->setEnabled(!ticked);
    txtValue->setEnabled(!ticked);
    if (ticked) {
        txtValue->clear();
        TxtValue2->clear();
        chooseOperator(0);
        TxtValue2->setEnabled(false);
    } else {
        TxtValue2->setEnabled(true);
    }
}

void FrmLendRate::showTemplateClasses()
{
    showClassRows(*spdBook, m_panel->templateSets());
}

// Runs in the order check, count, keep, show. Each early return comes before m_run and the grid
// are touched, so a refused or failed run leaves the former result and its headings in place.
void FrmLendRate::subRunStat()
{
    if (dtpInDate[0]->date() > dtpInDate[1]->date() || dtpLendDate[0]->date() > dtpLendDate[1]->date())
        return;
    const std::optional<CommonConditions> common = m_panel->conditions(QDate::currentDate());
    if (!common || !checkLocationsPicked(common->location))
        return;
    circulation::LendRateConditions conditions;
    conditions.common = *common;
    conditions.common.location.text = m_panel->locationText();
    conditions.inFrom = dtpInDate[0]->date();
    conditions.inTo = dtpInDate[1]->date();
    conditions.lendFrom = dtpLendDate[0]->date();
    conditions.lendTo = dtpLendDate[1]->date();
    conditions.zeroLoans = chkNull->isChecked();
    if (!conditions.zeroLoans) {
        // The inputs are checked before anything is written or counted.
        const bool interval = CobChose->currentIndex() == 5;
        const std::optional<double> value = ratioValue(txtValue);
        // Without an interval the upper bound is set to 0, so that the test below fails only on a
        // bound that is really needed; an interval needs both.
        const std::optional<double> value2 = interval ? ratioValue(TxtValue2) : std::optional<double>(0);
        if (!value || !value2) {
            LIB_MsgBox(u"E请输入正确的借阅比率"_s);
            return;
        }
        conditions.oper = interval ? u"区间"_s : m_strCompOper;
        conditions.value = *value;
        conditions.value2 = *value2;
    }
    platform::ui::WaitCursor busy;
    circulation::LendRateResult result;
    if (circulation::countLendRate(conditions, result) < 0)
        return;
    // m_run must be set before showRows(), which takes the class names from its template sets.
    m_run = conditions;
    showRows(result);
    printButton()->setEnabled(true);
}

void FrmLendRate::showRows(const circulation::LendRateResult &result)
{
    const QueryResult &rows = result.rows;
    const TemplateSets &sets = m_run.common.templateSets;
    spdBook->setRedraw(false);
    // Emptying the sheet first drops the old rows; column 1 is written only where a class begins,
    // so old names could otherwise remain.
    spdBook->setMaxRows(0);
    spdBook->setMaxRows(rows.recordCount());
    QString previous;
    for (int row = 1; row <= rows.recordCount(); ++row) {
        // Records start at row 2 of the result, grid rows at 1: grid row 1 shows record row 2.
        const int r = row + 1;
        const QString code = rows.text(10, r);
        spdBook->setText(2, row, code);
        // The rows come ordered by class code, so a change of code marks a new class. The test for
        // row 1 covers a first code that is empty, like the initial previous.
        if (row == 1 || code != previous)
            spdBook->setText(1, row, sets.nameOf(code));
        previous = code;
        for (int col = 3; col <= 8; ++col)
            spdBook->setText(col, row, rows.text(col - 2, r));
        // The copies of the period are looked up by title and call number; without a value the
        // cell stays blank rather than showing 0.
        if (const std::optional<double> copies = result.periodCopiesOf(rows.text(0, r), rows.text(6, r)))
            spdBook->setValue(9, row, *copies);
        spdBook->setValue(10, row, rows.number(7, r));
        spdBook->setValue(11, row, rows.number(8, r));
        spdBook->setValue(12, row, rows.number(9, r));
        spdBook->setText(13, row, rows.text(0, r));
    }
    for (int col = 9; col <= 12; ++col)
        spdBook->setNumberFormat(platform::SheetRange::column(col), col == 12 ? 2 : 0, 0, 1e12);
    fitColumns(*spdBook, {1, 8, 9, 10, 11, 12});
    spdBook->setRedraw(true);
}

void FrmLendRate::subPrintStat()
{
    GridPrint print;
    // Leaves out the hidden columns 2 and 13; column 13, the record number, serves as the key
    // only.
    print.columns = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    print.keyColumn = kColumns;
    print.app = u"文献借阅率统计"_s;
    print.simplePrint = 0;
    print.headings = {windowTitle(),
                      u"统计时期： "_s + u"入藏时间 "_s + spanText(m_run.inFrom, m_run.inTo) + u"  借阅区间 "_s
                          + spanText(m_run.lendFrom, m_run.lendTo),
                      u"馆藏地："_s + m_run.common.location.text,
                      tableDateLine(),
                      tableWorkerLine(),
                      u"语种："_s + m_run.common.languageName + u"  文献类型："_s + m_run.common.docTypeName,
                      u"分类模板："_s + m_run.common.templateSets.name};
    printGrid(*spdBook, print);
}
