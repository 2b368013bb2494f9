/*
 * Ranks readers by one of three credit figures or by a single credit item, and lists the entries
 * behind a chosen reader. The first entries of cboType are the fixed figures and loadLists appends
 * the credit items, so an index from kFigures on is an offset into m_creditCodes and
 * m_creditNames. A finished run keeps its conditions in m_run, and the detail and the printed
 * period work from that copy, not from the controls.
 */
#include "reports/rankings/frmRedrCreditTop.h"

#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ConditionPanel.h"
#include "shell/WindowTwips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::rankings;

namespace {

constexpr int kFigures = 3; // "总积分", "剩余积分", "使用积分" before the credit items
constexpr auto kDay = u"yyyy-MM-dd";

} // namespace

frmRedrCreditTop::frmRedrCreditTop(QWidget *parent)
    : RankingFrame(u"读者积分排行"_s,
                   {u"姓名"_s, u"证件号"_s, u"条码号"_s, u"读者类型"_s, u"读者单位"_s, u"年级组"_s, u"积分"_s, u"排名"_s},
                   {u"积分类型"_s, u"积分值"_s, u"说明"_s, u"时间"_s}, parent)
{
    setObjectName(u"frmRedrCreditTop"_s);
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *grid = new QGridLayout(frame);
    // Each pair takes two grid columns: pair 1 puts its caption in column 2 and its control in
    // column 3.
    const auto place = [&](int row, int pair, const QString &caption, QWidget *control) {
        grid->addWidget(new QLabel(caption, frame), row, pair * 2);
        grid->addWidget(control, row, pair * 2 + 1);
    };
    cboType = new QComboBox(frame);
    cboType->addItems({u"总积分"_s, u"剩余积分"_s, u"使用积分"_s});
    place(0, 0, u"统计项目"_s, cboType);
    Cmbcount->setParent(frame);
    place(0, 1, u"排名选择"_s, Cmbcount);
    cobRedrType = codeList(frame, g_arrReaderTypeTbl);
    place(1, 0, u"读者类型"_s, cobRedrType);
    cobDept = codeList(frame, g_arrDepartmentTbl);
    place(1, 1, u"系    别"_s, cobDept);
    // Gets no records here; loadLists adds the groups. As the box is editable, conditions() reads
    // its text and not its index.
    cobClass = codeList(frame, QueryResult());
    cobClass->setEditable(true);
    place(2, 0, u"年 级 组"_s, cobClass);
    const QDate today = QDate::currentDate();
    // The period starts one month back and ends today. addMonths falls back to the last day of a
    // shorter month, so 31 March gives 28 or 29 February.
    for (size_t i = 0; i < DTPicker1.size(); ++i) {
        DTPicker1[i] = new QDateEdit(i == 0 ? today.addMonths(-1) : today, frame);
        DTPicker1[i]->setCalendarPopup(true);
        DTPicker1[i]->setDisplayFormat(QString::fromUtf16(kDay));
    }
    place(3, 0, u"开始日期"_s, DTPicker1[0]);
    place(3, 1, u"截止日期"_s, DTPicker1[1]);
    setConditions(frame);
    setHelpText(u"统计读者积分排行情况，以及一段时间内分项目读者积分排行情况。"_s);
    // This window prints no detail.
    lendButton()->hide();
    for (int col : {7, 8})
        spdReader->setNumberFormat(platform::SheetRange::column(col), 0, -1e12, 1e12);
    spdLend->setNumberFormat(platform::SheetRange::column(2), 0, -1e12, 1e12);
    const int height = shell::twipsSize(this, 13635, 9555).height();
    // A height of 1000 is split into 600 and 400.
    picSplit->setSizes({height * 6 / 10, height * 4 / 10});
    connect(cboType, &QComboBox::activated, this, &frmRedrCreditTop::chooseType);
    // The activated signal does not come from code, so both slots are called once to set the first
    // state; chooseType(0) also disables the dates.
    chooseCount(0);
    chooseType(0);
}

bool frmRedrCreditTop::loadLists()
{
    // A failed load has been reported; the items of an earlier load serve.
    LoadCreditTypes();
    m_creditCodes.clear();
    m_creditNames.clear();
    // Codes and names are filled together, so one index serves both lists; item 0 stands at index
    // 3 of cboType.
    for (int r = 2; r < g_arrCreditTypes.recordCount() + 2; ++r) {
        m_creditCodes << g_arrCreditTypes.text(0, r).trimmed();
        m_creditNames << g_arrCreditTypes.text(1, r);
    }
    cboType->addItems(m_creditNames);
    QStringList groups;
    // On failure the credit items are already in place and only the grade groups are missing.
    if (!readItemList(u"11"_s, groups))
        return false;
    cobClass->addItems(groups);
    return true;
}

void frmRedrCreditTop::chooseType(int index)
{
    cboType->setCurrentIndex(index);
    clearRanking();
    for (QDateEdit *picker : DTPicker1)
        picker->setEnabled(index >= kFigures);
}

CreditConditions frmRedrCreditTop::conditions() const
{
    CreditConditions c;
    const int type = cboType->currentIndex();
    // The cast relies on CreditFigure numbering its figures 0 to 2 in the order of cboType. Index
    // 4 is a credit item, entry 1 of m_creditCodes; value() gives an empty code for an entry that
    // does not exist.
    c.figure = type >= kFigures ? CreditFigure::Item : CreditFigure(type);
    if (type >= kFigures)
        c.creditCode = m_creditCodes.value(type - kFigures);
    // The dates are copied for a figure as well, although their pickers are disabled then;
    // subPrintStat prints them for an item only.
    c.from = DTPicker1[0]->date();
    c.to = DTPicker1[1]->date();
    c.readers.typeCode = cobRedrType->currentIndex() > 0 ? cobRedrType->currentData().toString() : QString();
    c.readers.depId = cobDept->currentIndex() > 0 ? cobDept->currentData().toString() : QString();
    c.readers.gradeGroup = cobClass->currentText();
    c.topCount = topCount();
    return c;
}

void frmRedrCreditTop::subRunStat()
{
    clearRanking();
    const CreditConditions c = conditions();
    QueryResult rows;
    {
        platform::ui::WaitCursor busy;
        // A failed count leaves the ranking empty and m_run as it was.
        if (!rankCredits(c, rows))
            return;
    }
    showReaderRanking(rows);
    spdLend->setMaxRows(0);
    m_run = c;
    m_runType = cboType->currentText();
}

// The row is not needed: the reader comes from m_strCertId and the conditions from m_run, so the
// entries belong to the ranking on show.
void frmRedrCreditTop::showDetail(int)
{
    QueryResult rows;
    if (!creditDetail(m_run, m_strCertId, rows))
        return;
    showDetailRows(rows, [&](int line, int r) {
        // Trimmed because loadLists trimmed the codes it stored. A code not among them gives -1
        // and an empty name.
        const int item = m_creditCodes.indexOf(rows.text(0, r).trimmed());
        spdLend->setText(1, line, item < 0 ? QString() : m_creditNames.at(item));
        spdLend->setValue(2, line, rows.number(1, r));
        spdLend->setText(3, line, rows.text(2, r));
        const QString when = rows.text(3, r);
        // Puts a blank between day and time: 2024-05-0108:30 becomes 2024-05-01 08:30.
        spdLend->setText(4, line, when.left(10) + u' ' + when.mid(10));
    });
}

void frmRedrCreditTop::subPrintStat()
{
    const QString period = m_run.figure == CreditFigure::Item
        ? u"统计时期 : "_s + m_run.from.toString(kDay) + u" 至于 "_s + m_run.to.toString(kDay)
        : QString();
    printRanking(u"统计项目"_s + m_runType, period);
}
