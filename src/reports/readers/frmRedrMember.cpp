/*
 * Shows how readers divide over the values of one chosen attribute, as valid, expired and invalid
 * counts with a share of the valid ones. InitForm has to come before the first run: it sets the
 * dates and loads the lists from which chooseMode lays out the rows. A run hands that same
 * composition to countComposition, and showRows writes the counts back by position, so grid rows
 * and composition rows must stay in step. The printed period comes from the dates kept by the last
 * completed run, not from the pickers.
 */
#include "reports/readers/frmRedrMember.h"

#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/DayText.h"
#include "reports/common/ReportPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::readers;

namespace {

constexpr auto kDay = u"yyyy-MM-dd";

} // namespace

frmRedrMember::frmRedrMember(QWidget *parent)
    : ReaderWindow(u"frmRedrMember"_s, u"读者成分分析"_s, 6915, 10500, charts::ChartMember::RedrMember, parent)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *grid = new QGridLayout(frame);
    cobRedr = new QComboBox(frame);
    cobRedr->addItems(memberModeCaptions());
    Check1 = new QCheckBox(u"限定注册日期"_s, frame);
    dtpFrom = new QDateEdit(frame);
    dtpTo = new QDateEdit(frame);
    // Both pickers start disabled to match the unchecked box; its toggled handler below keeps them
    // in step afterwards.
    for (QDateEdit *edit : {dtpFrom, dtpTo}) {
        edit->setDisplayFormat(QString::fromUtf16(kDay));
        edit->setCalendarPopup(true);
        edit->setEnabled(false);
    }
    grid->addWidget(new QLabel(u"分 类 方 式"_s, frame), 0, 0);
    grid->addWidget(cobRedr, 0, 1, 1, 3);
    grid->addWidget(Check1, 1, 0, 1, 4);
    grid->addWidget(dtpFrom, 2, 0, 1, 2);
    grid->addWidget(new QLabel(u"到"_s, frame), 2, 2);
    grid->addWidget(dtpTo, 2, 3);
    setConditions(frame);
    setHelpText(u"有效读者: 读者状态为有效,且读者证件未到期.\n过期读者: 读者状态为有效,但读者证件已过期.\n"
                u"无效读者: 已被注销读者.\n比例: 有效读者/有效读者总数."_s);

    spdRedrMember = makeGrid({u"读者类型"_s, u"有效读者"_s, u"过期读者"_s, u"无效读者"_s, u"所占比例"_s});
    for (int c = 1; c <= 5; ++c)
        spdRedrMember->setColWidth(c, 16);
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        dtpFrom->setEnabled(on);
        dtpTo->setEnabled(on);
    });
    // The activated signal fires only on a user's choice, so the setCurrentIndex call inside
    // chooseMode does not call back into it.
    connect(cobRedr, &QComboBox::activated, this, &frmRedrMember::chooseMode);
}

int frmRedrMember::InitForm()
{
    // An unreadable server date falls back to this machine's clock, so the pickers always start on
    // a real day.
    const QDate server = QDate::fromString(LIB_GetSysVar(1).toString(), kDay);
    dtpFrom->setDate(server.isValid() ? server : QDate::currentDate());
    dtpTo->setDate(dtpFrom->date());
    if (!loadMemberLists(m_lists))
        return -1;
    // Needs the loaded lists, because memberLayout builds the rows from them.
    chooseMode(0);
    return 0;
}

MemberMode frmRedrMember::mode() const
{
    // A combo box without a selection reports -1, which is raised to 0, the first mode.
    return static_cast<MemberMode>(std::max(0, cobRedr->currentIndex()));
}

void frmRedrMember::chooseMode(int index)
{
    // Set before anything else, since both the heading text and mode() read the combo box.
    cobRedr->setCurrentIndex(index);
    // Row 0 is the heading row; subPrintStat reads this cell back for its title.
    spdRedrMember->setText(1, 0, cobRedr->currentText());
    m_composition = memberLayout(mode(), m_lists);
    platform::SheetGrid &grid = *spdRedrMember;
    grid.setMaxRows(0);
    // The values come first, then the optional unset row, and the total is always last. Four
    // values with an unset row give 6 rows: 1 to 4 for the values, 5 unset, 6 the total.
    const int rows = int(m_composition.rows.size()) + (m_composition.withUnset ? 2 : 1);
    grid.setMaxRows(rows);
    for (int r = 1; r <= int(m_composition.rows.size()); ++r)
        grid.setText(1, r, m_composition.rows[size_t(r - 1)].label);
    if (m_composition.withUnset)
        grid.setText(1, rows - 1, u"未制定"_s);
    grid.setText(1, rows, u"小计"_s);
    // The new rows hold no figures: the chart waits for the next run.
    gridRelaid();
}

void frmRedrMember::subRunStat()
{
    MemberConditions conditions;
    // "Today" is the server's date of this run, also when the window stays open past midnight.
    conditions.today = LIB_GetSysVar(1).toString();
    conditions.limitRegistration = Check1->isChecked();
    conditions.from = dayText(*dtpFrom);
    conditions.to = dayText(*dtpTo);
    platform::SheetGrid &grid = *spdRedrMember;
    const int rows = grid.maxRows();
    grid.setRedraw(false);
    grid.setNumberFormat(platform::SheetRange::block(2, 1, 5, rows), 0, -1e12, 1e12);
    // Zeros go in before the count, so a run that ends early does not leave the figures of the run
    // before it.
    for (int r = 1; r <= rows; ++r) {
        for (int c = 2; c <= 5; ++c)
            grid.setValue(c, r, 0);
    }
    MemberOutcome outcome;
    {
        platform::ui::WaitCursor busy;
        outcome = countComposition(mode(), conditions, m_composition);
    }
    // Redrawing has to be switched on again on this path too. The run dates and runShown are left
    // alone, and only the outcome without valid readers gets a message here.
    if (outcome != MemberOutcome::Counted) {
        grid.setRedraw(true);
        if (outcome == MemberOutcome::NoValidReader)
            LIB_MsgBox(mode() == MemberMode::ReaderType ? u"ITJ006"_s : u"ITJ007"_s);
        return;
    }
    showRows();
    grid.setRedraw(true);
    m_runFrom = conditions.from;
    m_runTo = conditions.to;
    runShown({});
}

void frmRedrMember::showRows()
{
    platform::SheetGrid &grid = *spdRedrMember;
    const int rows = grid.maxRows();
    // The three counts fill columns 2 to 4, valid readers first; column 5 is worked out
    // afterwards.
    const auto put = [&grid](int r, const std::array<double, 3> &counts) {
        for (int c = 0; c < 3; ++c)
            grid.setValue(c + 2, r, counts[size_t(c)]);
    };
    for (int r = 1; r <= int(m_composition.rows.size()); ++r)
        put(r, m_composition.rows[size_t(r - 1)].counts);
    if (m_composition.withUnset)
        put(rows - 1, m_composition.unset);
    put(rows, m_composition.total);
    const double valid = m_composition.total[0];
    // subRunStat gives column 5 the plain number format on each run, so the percent format is set
    // again here. The total row is left out and keeps its 0.
    grid.setPercentFormat(platform::SheetRange::block(5, 1, 5, rows - 1), 2);
    for (int r = 1; r < rows; ++r) {
        const double count = grid.value(2, r);
        // A row with 30 of 120 valid readers stores 0.25. Testing the count for 0 also avoids
        // dividing 0 by 0 when there are no valid readers.
        grid.setValue(5, r, count == 0 ? 0 : count / valid);
    }
}

void frmRedrMember::subPrintStat()
{
    GridPrint print;
    print.columns = {1, 2, 3, 4, 5};
    print.headings = {windowTitle() + u'(' + spdRedrMember->getText(1, 0) + u')', u"统计时期："_s + m_runFrom + u"到"_s + m_runTo,
                      u"制表日期："_s + QDate::currentDate().toString(kDay), tableWorkerLine()};
    printGrid(*spdRedrMember, print);
}
