/*
 * Ranks readers by loans, reservations or entrustments in one window class, whose texts, columns
 * and extra controls follow the Activity given to the constructor. A run takes the conditions from
 * the controls, passes them to rankActivity, shows the rows and then opens the first reader. The
 * detail query reads the controls afresh and adds the certificate number in m_strCertId. Period,
 * location and condition line are stored by a finished run, so a print describes that run even
 * after the controls change.
 */
#include "reports/rankings/ActivityRankingWindow.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reports::rankings {

namespace {

struct ActivityTexts
{
    QString caption;
    QString name; // 借阅, 预约, 委托
    QString countHeading;
    QString dateHeading;
};

ActivityTexts textsOf(Activity activity)
{
    switch (activity) {
    case Activity::Loans:
        return {u"读者借阅排行榜"_s, u"借阅"_s, u"借阅册次"_s, u"借书日期"_s};
    case Activity::Reservations:
        return {u"读者预约排行榜"_s, u"预约"_s, u"预约册次"_s, u"预约日期"_s};
    case Activity::Entrustments:
        break;
    }
    return {u"读者委托排行榜"_s, u"委托"_s, u"委托次数"_s, u"委托日期"_s};
}

// Count and rank have to stay the last two headings, since the constructor finds their columns
// from the end of the sheet. Loans have nine headings, the other activities eight.
QStringList rankHeadings(Activity activity)
{
    const ActivityTexts t = textsOf(activity);
    QStringList headings{u"姓名"_s, u"证件号"_s, u"条码号"_s, u"读者类型"_s, u"读者单位"_s, u"年级组"_s};
    if (activity == Activity::Loans)
        headings << u"系别"_s;
    return headings << t.countHeading << t.name + u"排名"_s;
}

// Twelve headings for loans and ten otherwise. showDetail fills the columns by position, so a
// heading added or moved here needs the same change there.
QStringList detailHeadings(Activity activity)
{
    QStringList headings{u"姓名"_s, u"证件号"_s, u"单位"_s, textsOf(activity).dateHeading};
    if (activity == Activity::Loans)
        headings << u"还书日期"_s << u"财产号"_s;
    return headings << u"索书号"_s << u"题名"_s << u"责任者"_s << u"出版社"_s << u"馆藏地"_s << u"marc号"_s;
}

} // namespace

// The base class is initialised before m_activity, so the heading functions receive the parameter
// and not the member.
ActivityRankingWindow::ActivityRankingWindow(Activity activity, QWidget *parent)
    : ReaderRankingFrame(textsOf(activity).caption, rankHeadings(activity), detailHeadings(activity), parent),
      m_activity(activity)
{
    const bool loans = activity == Activity::Loans;
    const ActivityTexts texts = textsOf(activity);
    QWidget *frame = conditionBox();
    QGridLayout *grid = conditionGrid();
    place(1, 0, u"排名选择"_s, Cmbcount);
    cobLoca = new QComboBox(frame);
    cobLoca->addItem(QString::fromUtf16(kAllLocations));
    // The trimmed code is kept as item data, from which conditions() takes it; the text serves for
    // display.
    for (int r = 2; r < g_arrOperLocation3.recordCount() + 2; ++r)
        cobLoca->addItem(g_arrOperLocation3.text(1, r), g_arrOperLocation3.text(0, r).trimmed());
    // Added last on purpose: chooseLocation and conditions recognise this entry by its text
    // together with the last index, so a location of the same name is not mistaken for it.
    if (loans)
        cobLoca->addItem(QString::fromUtf16(kSeveralLocations));
    place(1, 1, u"馆 藏 地"_s, cobLoca);
    place(2, 0, u"读者类型"_s, cobRedrType);
    place(2, 1, u"系    别"_s, cobDept);
    place(3, 0, u"年 级 组"_s, cobClass);
    if (loans) {
        // Created without records; loadLists adds the units later.
        cboDept = codeList(frame, QueryResult(), true);
        place(3, 1, u"单    位"_s, cboDept);
        cobLendMode = new QComboBox(frame);
        // conditions() casts the index of this box to LendMode, so the entries must keep the order
        // of its enumerators.
        cobLendMode->addItems({QString::fromUtf16(kAllText), u"普通借阅"_s, u"复印借阅"_s});
        place(4, 0, u"借阅方式"_s, cobLendMode);
    }
    chkKind = new QCheckBox(loans ? u"类 号"_s : u"类号"_s, frame);
    txtCallNo = new QLineEdit(frame);
    txtCallNo->setToolTip(u"可以使用“,”和“~”符号输入多个类。"_s);
    txtCallNo->setEnabled(false);
    grid->addWidget(chkKind, loans ? 4 : 3, 2);
    grid->addWidget(txtCallNo, loans ? 4 : 3, 3);
    showConditions(u"统计一段时间内,某馆藏地读者"_s + texts.name + u"排行情况.单击列表中的一位读者,可显示其在限制条件范围内的"_s
                   + texts.name + (loans ? u"细目."_s : u"详情."_s));
    lendButton()->setToolTip(texts.name + u"记录"_s);

    // Columns 1 to 3 carry the reader's name, certificate number and unit, the last one the marc
    // number. They are hidden but keep their place in the column numbering.
    const int columns = spdLend->maxCols();
    for (int col : {1, 2, 3, columns})
        spdLend->setColHidden(col, true);
    const int countColumn = spdReader->maxCols() - 1;
    for (int col : {countColumn, countColumn + 1})
        spdReader->setNumberFormat(platform::SheetRange::column(col), 0, -1e12, 1e12);

    // activated is emitted for a user's choice and not by setCurrentIndex, so chooseLocation does
    // not call itself. It also fires when the current entry is chosen again, which lets the user
    // reopen the location dialog.
    connect(cobLoca, &QComboBox::activated, this, &ActivityRankingWindow::chooseLocation);
    connect(chkKind, &QCheckBox::toggled, txtCallNo, &QWidget::setEnabled);
}

bool ActivityRankingWindow::loadLists()
{
    if (!ReaderRankingFrame::loadLists())
        return false;
    // The unit box exists for loans alone, so the other activities finish with the lists of the
    // base class.
    if (cboDept) {
        QStringList units;
        if (!readItemList(u"15"_s, units))
            return false;
        cboDept->addItems(units);
    }
    return true;
}

void ActivityRankingWindow::chooseLocation(int index)
{
    cobLoca->setCurrentIndex(index);
    // Comes before the dialog, so a cancelled pick marks the ranking stale as well.
    markStale();
    if (cobLoca->itemText(index) == kSeveralLocations && index == cobLoca->count() - 1) {
        // A cancelled pick keeps the locations picked before.
        if (std::optional<PickedLocations> picked = pickLocations(m_pickedCodes)) {
            m_pickedCodes = picked->codes;
            m_pickedNames = picked->names;
        }
        LblLocation->setText(m_pickedNames);
        return;
    }
    LblLocation->setText(cobLoca->itemText(index));
}

// Collects the conditions from the controls, or nothing when the panel yields no valid period. It
// is not a pure read, since it also rewrites the call number field.
std::optional<ActivityConditions> ActivityRankingWindow::conditions()
{
    const std::optional<Period> period = panel->period();
    if (!period)
        return std::nullopt;
    ActivityConditions c;
    c.period = *period;
    const int loca = cobLoca->currentIndex();
    if (cobLoca->currentText() == kSeveralLocations && loca == cobLoca->count() - 1)
        c.location = {LocationChoice::Several, m_pickedCodes, m_pickedNames};
    else if (loca > 0)
        c.location = {LocationChoice::One, {cobLoca->currentData().toString()}, cobLoca->currentText()};
    else
        c.location = {LocationChoice::All, {}, cobLoca->currentText()};
    // Without a selection the index is -1, which is raised to 0, the first entry.
    if (cobLendMode)
        c.lendMode = LendMode(std::max(0, cobLendMode->currentIndex()));
    // Index 0 stands for no restriction and gives an empty code. Type and department pass the code
    // from the item data, whereas grade group and unit pass the text shown.
    c.readers.typeCode = cobRedrType->currentIndex() > 0 ? cobRedrType->currentData().toString() : QString();
    c.readers.depId = cobDept->currentIndex() > 0 ? cobDept->currentData().toString() : QString();
    c.readers.gradeGroup = cobClass->currentText();
    if (cboDept)
        c.readers.unit = cboDept->currentText();
    // The cleaned text goes back into the field so that conditionLine() prints what was searched:
    // " tp3 " becomes "TP3". This happens even with the box unchecked, but the text then stays out
    // of the conditions.
    txtCallNo->setText(txtCallNo->text().trimmed().toUpper());
    if (chkKind->isChecked())
        c.callNos = txtCallNo->text();
    c.topCount = topCount();
    return c;
}

// Reads the controls and not an ActivityConditions, so it has to be called in the run it
// describes, after conditions() has tidied the call number.
QString ActivityRankingWindow::conditionLine() const
{
    QString line = u"统计条件 "_s + panel->periodText();
    // The label holds the names of several picked locations, where the combo box would give just
    // the text of its last entry.
    if (cobLoca->currentIndex() > 0)
        line += u" 馆藏地:"_s + LblLocation->text();
    if (cobDept->currentIndex() > 0)
        line += u" 系别:"_s + cobDept->currentText();
    if (cobRedrType->currentIndex() > 0)
        line += u" 读者类型:"_s + cobRedrType->currentText();
    const QString grade = cobClass->currentText();
    if (!grade.trimmed().isEmpty() && grade != kAllText)
        line += u" 年级组:"_s + grade;
    if (chkKind->isChecked())
        line += u" 类号:"_s + txtCallNo->text();
    if (cobLendMode && cobLendMode->currentIndex() > 0)
        line += u" 借阅方式:"_s + cobLendMode->currentText();
    return line;
}

// The old ranking is cleared before the conditions are checked, so a run stopped by a missing
// period or location leaves no earlier rows on display.
void ActivityRankingWindow::subRunStat()
{
    clearRanking();
    const std::optional<ActivityConditions> c = conditions();
    if (!c || !checkLocationsPicked(c->location))
        return;
    QueryResult rows;
    {
        // The block ends the wait cursor before the rows are shown and the first reader is opened.
        platform::ui::WaitCursor busy;
        if (!rankActivity(m_activity, *c, rows))
            return;
    }
    showReaderRanking(rows, m_activity == Activity::Loans ? std::optional<int>(8) : std::nullopt);
    // When the run does not count as done, the stored print texts stay as they were and no reader
    // is opened.
    if (!m_bStatDone)
        return;
    m_runPeriod = c->period.text;
    m_runLocation = cobLoca->currentText();
    m_runConditions = conditionLine();
    clickReader(1);
}

void ActivityRankingWindow::showDetail(int row)
{
    const std::optional<ActivityConditions> c = conditions();
    QueryResult rows;
    if (!c || !activityDetail(m_activity, *c, m_strCertId, rows))
        return;
    // Field 0 is not shown. For loans fields 1 to 7 go to columns 4 to 10, field 8 becomes a
    // location name in column 11 and field 9 goes to column 12. Otherwise fields 1 to 5 go to
    // columns 4 to 8, and fields 6 and 7 to columns 9 and 10.
    const int fieldCount = m_activity == Activity::Loans ? 10 : 8;
    showReaderDetail(row, rows, [&](int line, int r) {
        for (int f = 1; f <= fieldCount - 3; ++f)
            spdLend->setText(f + 3, line, rows.text(f, r));
        spdLend->setText(fieldCount + 1, line, strGetLocaName(rows.text(fieldCount - 2, r)));
        spdLend->setText(fieldCount + 2, line, rows.text(fieldCount - 1, r));
    });
}

void ActivityRankingWindow::subPrintStat()
{
    // Loans print the full condition line of the run; the other activities print its period and
    // location as separate texts.
    if (m_activity == Activity::Loans)
        printRanking(m_runConditions, QString());
    else
        printRanking(u"统计时期 : "_s + m_runPeriod, u"馆藏地："_s + m_runLocation);
}

void ActivityRankingWindow::subPrintDetail()
{
    printDetail(windowTitle() + u" － "_s + textsOf(m_activity).name + u"信息"_s, m_runPeriod);
}

} // namespace reports::rankings
