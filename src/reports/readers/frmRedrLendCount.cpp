/*
 * Lets the user choose a period, reader validity, locations, grouping attributes and lending mode,
 * and shows the lending figures per group of readers. subRunStat turns the controls into
 * LendCountConditions, rejecting bad input step by step, passes them to countReaderLending and
 * gives the result to showCount. The grid has a fixed column for every attribute and hides those
 * not ticked; printing follows the same visibility. Period and location of the last run are kept
 * for the print heading, and the ticks and segment bounds are saved when the window closes.
 */
#include "reports/readers/frmRedrLendCount.h"

#include "codes/basCodeFunc.h"
#include "core/LibMessage.h"
#include "platform/grid/SheetGrid.h"
#include "platform/Twips.h"
#include "platform/grid/VbFormat.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/WaitCursor.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportPrint.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::readers;
using platform::settings::SettingKey;

namespace {

constexpr auto kDay = u"yyyy-MM-dd";
// The first of eight figure columns, 9 to 16; columns 1 to 8 belong to the attributes, so
// attribute a sits in column a + 1.
constexpr int kValidColumn = 9;
// This column and the next stay hidden and hold the raw codes whose names columns 1 and 4 show.
constexpr int kTypeCodeColumn = 17;
constexpr int kDepIdColumn = 18;

// The window's last choices, kept in the user's settings.
SettingKey groupSetting(int attribute)
{
    return {u"frmRedrLendCount"_s, u"chkGroup"_s + QString::number(attribute), 0};
}
SettingKey segmentSetting(int box)
{
    // On first use the segment runs from character 1 to 5, the same defaults as in
    // LendCountConditions.
    return {u"frmRedrLendCount"_s, u"txtSubCertID"_s + QString::number(box), box == 0 ? u"1"_s : u"5"_s};
}

const QStringList &attributeCaptions()
{
    // In the order of LendAttribute, because the constructor takes the captions by attribute
    // number.
    static const QStringList captions{u"读者类型"_s, u"单位"_s, u"年级组"_s, u"系别"_s,
                                      u"性别"_s,     u"职业专业"_s, u"证件号第"_s, u"注册年"_s};
    return captions;
}

QStringList gridHeadings()
{
    // The order is fixed by the column constants and by putFigures; a heading that is moved needs
    // its figure moved too.
    return {u"读者类型"_s,   u"单位"_s,     u"年级"_s,       u"系别"_s,       u"性别"_s,     u"职业专业"_s,
            u"证件号段"_s,   u"注册年"_s,   u"当时有效读者人数"_s, u"借阅人数"_s, u"借阅册次"_s, u"续借册次"_s,
            u"借续合计"_s,   u"借阅人日次数"_s, u"借阅比例一"_s, u"借阅比例二"_s, u"读者类型代码"_s, u"系别代码"_s};
}

QString sexText(const QString &value)
{
    if (value.isEmpty())
        return u"未记录"_s;
    if (value == u"F"_s)
        return u"女"_s;
    // An empty value reads as not recorded, while a value other than F and M shows as blank.
    return value == u"M"_s ? u"男"_s : QString();
}

// The shown text of a group value in the attribute's column.
QString shownValue(int attribute, const QString &value)
{
    switch (attribute) {
    case ReaderType: return strGetRedrTypeName(value);
    case Department: return strGetDepName(value);
    case Sex: return sexText(value);
    default: return value;
    }
}

} // namespace

frmRedrLendCount::frmRedrLendCount(QWidget *parent) : ReportFrame(u"读者借阅统计"_s, 9150, 13245, parent)
{
    setObjectName(u"frmRedrLendCount"_s);
    auto *frame = new QGroupBox(u"条件"_s, this);
    auto *grid = new QGridLayout(frame);
    panel = new PeriodPanel({}, frame);
    grid->addWidget(new QLabel(u"统计时间"_s, frame), 0, 0);
    grid->addWidget(panel, 0, 1, 1, 3);

    chkRedr = new QCheckBox(u"读者有效期区间"_s, frame);
    chkRedr->setChecked(true);
    auto *validity = new QHBoxLayout;
    validity->addWidget(chkRedr);
    for (size_t i = 0; i < dtpDate.size(); ++i) {
        dtpDate[i] = new QDateEdit(frame);
        dtpDate[i]->setDisplayFormat(QString::fromUtf16(kDay));
        dtpDate[i]->setCalendarPopup(true);
        validity->addWidget(dtpDate[i]);
        if (i == 0)
            validity->addWidget(new QLabel(u"到"_s, frame));
    }
    validity->addStretch(1);
    grid->addLayout(validity, 1, 0, 1, 4);

    cmbLocation = new QComboBox(frame);
    cmbLocation->addItem(u"所有馆藏地"_s);
    // The records start at row 2. The positions in the box matter to location(): the first entry
    // means all locations, the last means several picked ones, and those between carry their code
    // as item data.
    for (int r = 2; r < g_arrOperLocation3.recordCount() + 2; ++r)
        cmbLocation->addItem(g_arrOperLocation3.text(1, r), g_arrOperLocation3.text(0, r).trimmed());
    cmbLocation->addItem(u"多选馆藏地"_s);
    grid->addWidget(new QLabel(u"馆 藏 地"_s, frame), 2, 0);
    grid->addWidget(cmbLocation, 2, 1, 1, 3);

    grid->addWidget(new QLabel(u"分组条件"_s, frame), 3, 0);
    auto *groups = new QGridLayout;
    for (int a = 0; a < kLendAttributes; ++a) {
        chkGroup[size_t(a)] = new QCheckBox(attributeCaptions().at(a), frame);
        // closeEvent saves 1 or 0, so a missing setting or any other text leaves the box unticked.
        chkGroup[size_t(a)]->setChecked(platform::settings::getSetting(groupSetting(a)).toString() == u"1"_s);
    }
    auto *segment = new QHBoxLayout;
    segment->setSpacing(2);
    segment->addWidget(chkGroup[CertSegment]);
    for (size_t i = 0; i < txtSubCertID.size(); ++i) {
        txtSubCertID[i] = new QLineEdit(platform::settings::getSetting(segmentSetting(int(i))).toString(), frame);
        txtSubCertID[i]->setAlignment(Qt::AlignRight);
        txtSubCertID[i]->setMaximumWidth(32);
        segment->addWidget(txtSubCertID[i]);
        segment->addWidget(new QLabel(i == 0 ? u"到"_s : u"位"_s, frame));
    }
    segment->addStretch(1);
    // The segment attribute is missing here because its check box sits with its two bounds in a
    // layout of its own. The seventh box, p = 6, lands in row 1, column 2, and the segment follows
    // it in column 3.
    const int places[] = {ReaderType, Unit, Grade, Department, Sex, Occupation, RegistrationYear};
    for (int p = 0; p < 7; ++p)
        groups->addWidget(chkGroup[size_t(places[p])], p / 4, p % 4);
    groups->addLayout(segment, 1, 3, 1, 2);
    grid->addLayout(groups, 3, 1, 1, 3);

    cobLendMode = new QComboBox(frame);
    // The entries follow the order of LendMode, since subRunStat casts the index straight to it.
    cobLendMode->addItems({u"[全部]"_s, u"普通借阅"_s, u"复印借阅"_s});
    chkRedrLimit = new QCheckBox(u"借阅记录统计结果仅限有效读者"_s, frame);
    grid->addWidget(new QLabel(u"借阅方式"_s, frame), 4, 0);
    grid->addWidget(cobLendMode, 4, 1);
    grid->addWidget(chkRedrLimit, 4, 2, 1, 2);
    setConditions(frame);
    setHelpText(u"  如果未选择限定读者有效期区间，有效读者人数为当前有效读者。\n"
                u"  如果选择限定读者有效期区间，有效读者人数为在选定日期范围内当时有效的读者。判断条件是注册日期小于等于截止日期，注销日期为空或者大于等于开始日期。\n"
                u"  借阅人数:在统计时间内,同一位读者,记为一个人数。\n"
                u"  借阅册次:在统计时间内,读者借阅图书册次之和。\n"
                u"  借阅人日次数:在统计时间内,同一位读者某日有借书记录,记为一人日次数。\n"
                u"  借阅比例一:借阅人数/有效读者人数。\n"
                u"  借阅比例二:借阅册次/有效读者人数。\n"
                u"  “借阅记录统计结果仅限有效读者”选项不会影响有效读者人数的统计结果，仅影响借阅记录的统计结果。\n"
                u"  续借数据根据日志统计，速度会相对较慢，2009年升级4.0版之前没有日志的数据无法统计。"_s);

    spdResult = new platform::SheetGrid(this);
    spdResult->setOperationMode(platform::SheetOperationMode::SingleSelect);
    const QStringList headings = gridHeadings();
    spdResult->setMaxCols(int(headings.size()));
    spdResult->setMaxRows(0);
    for (int c = 1; c <= int(headings.size()); ++c)
        spdResult->setText(c, 0, headings.at(c - 1));
    spdResult->setColHidden(kTypeCodeColumn, true);
    spdResult->setColHidden(kDepIdColumn, true);
    setResult(spdResult);

    connect(panel, &PeriodPanel::changed, this, &frmRedrLendCount::SyncReaderDates);
    // activated also fires when the user chooses the current entry again, so the location dialog
    // can be reopened without leaving the last entry.
    connect(cmbLocation, &QComboBox::activated, this, &frmRedrLendCount::chooseLocation);
    // Called once by hand, because the panel has not reported a change yet and the date boxes need
    // their first range.
    SyncReaderDates();
}

// Saves the choices that the constructor reads back; the segment bounds are stored as typed, since
// they are checked when a run starts.
void frmRedrLendCount::closeEvent(QCloseEvent *event)
{
    for (int a = 0; a < kLendAttributes; ++a)
        platform::settings::saveSetting(groupSetting(a), chkGroup[size_t(a)]->isChecked() ? 1 : 0);
    for (size_t i = 0; i < txtSubCertID.size(); ++i)
        platform::settings::saveSetting(segmentSetting(int(i)), txtSubCertID[i]->text());
    ReportFrame::closeEvent(event);
}

// Copies the lending period into the validity dates whenever the panel changes, which also
// overwrites dates the user set by hand. They can still be edited afterwards, until the next
// change of the panel.
void frmRedrLendCount::SyncReaderDates()
{
    const int year = panel->txtYear->text().left(4).toInt();
    QDate from, to;
    switch (panel->kind()) {
    case PeriodKind::Year:
        from = QDate(year, 1, 1);
        to = QDate(year, 12, 31);
        break;
    case PeriodKind::Month:
        from = QDate(year, panel->cobMonth->currentIndex() + 1, 1);
        // Going one month on and one day back finds the month's last day: 2024-02-01 gives
        // 2024-02-29.
        to = from.addMonths(1).addDays(-1);
        break;
    case PeriodKind::Span:
        if (const std::optional<Period> period = panel->period()) {
            from = period->from;
            to = period->to;
        }
        break;
    }
    // An unreadable year becomes 0, which QDate does not accept, and a span may have no period
    // yet; in both cases the dates stay as they are.
    if (!from.isValid())
        return;
    dtpDate[0]->setDate(from);
    // The end is capped at today: for the current year it is today and not 31 December.
    dtpDate[1]->setDate(std::min(to, QDate::currentDate()));
}

void frmRedrLendCount::chooseLocation(int index)
{
    cmbLocation->setCurrentIndex(index);
    if (index != cmbLocation->count() - 1)
        return;
    // A cancelled pick keeps the locations picked before.
    if (std::optional<PickedLocations> picked = pickLocations(m_pickedCodes)) {
        m_pickedCodes = picked->codes;
        m_pickedNames = picked->names;
    }
}

// Derives the choice from the position in the box, so the order built in the constructor must
// hold. With no entry selected the index is -1, which counts as all locations.
LocationChoice frmRedrLendCount::location() const
{
    const int index = cmbLocation->currentIndex();
    if (index == cmbLocation->count() - 1)
        return {LocationChoice::Several, m_pickedCodes, m_pickedNames};
    if (index > 0)
        return {LocationChoice::One, {cmbLocation->currentData().toString()}, cmbLocation->currentText()};
    return {LocationChoice::All, {}, cmbLocation->currentText()};
}

// Checks run before any statement does, and each rejection returns with the former grid and its
// print heading untouched. The grid changes in showCount alone, after a successful count.
void frmRedrLendCount::subRunStat()
{
    LendCountConditions c;
    c.location = location();
    if (!checkLocationsPicked(c.location))
        return;
    c.validInRange = chkRedr->isChecked();
    c.validFrom = dtpDate[0]->date().toString(kDay);
    c.validTo = dtpDate[1]->date().toString(kDay);
    const std::optional<Period> shown = panel->period();
    if (!shown)
        return;
    // The period read from the panel is checked against today, and the checked one is what the
    // count uses.
    const std::optional<Period> period = checkedPeriod(*shown, true, QDate::currentDate());
    if (!period)
        return;
    c.period = *period;
    // An index of -1, when nothing is selected, becomes LendMode::All.
    c.lendMode = LendMode(std::max(0, cobLendMode->currentIndex()));
    c.loansOfValidOnly = chkRedrLimit->isChecked();
    for (int a = 0; a < kLendAttributes; ++a)
        c.groups[size_t(a)] = chkGroup[size_t(a)]->isChecked();
    // The statements group by this list and the total row is labelled in the first ticked column,
    // so both need at least one attribute.
    if (std::find(c.groups.cbegin(), c.groups.cend(), true) == c.groups.cend()) {
        LIB_MsgBox(u"I请选择分组条件"_s);
        return;
    }
    c.segmentStart = int(platform::vbVal(txtSubCertID[0]->text()));
    c.segmentEnd = int(platform::vbVal(txtSubCertID[1]->text()));
    // A segment must lie within the number: the engines read a start of 0 or a length below 1
    // in ways of their own, or refuse it.
    if (c.groups[CertSegment] && (c.segmentStart < 1 || c.segmentEnd < c.segmentStart)) {
        LIB_MsgBox(u"I证件号段的起止位置不正确，请输入从1起的起始位和不小于它的截止位"_s);
        return;
    }
    LendCount count;
    LendCountOutcome outcome;
    {
        // The block ends the wait cursor before a message box can open.
        platform::ui::WaitCursor busy;
        outcome = countReaderLending(c, count);
    }
    // The failure has already been reported, so no second message is shown.
    if (outcome == LendCountOutcome::Failed)
        return;
    if (outcome == LendCountOutcome::NoReaders) {
        LIB_MsgBox(u"I查询无记录!"_s);
        return;
    }
    showCount(c, count);
    // The run's period is put into words here, so that a later print names it even if the panel
    // has changed since.
    switch (c.period.kind) {
    case PeriodKind::Year: m_runPeriod = panel->txtYear->text(); break;
    case PeriodKind::Month: m_runPeriod = panel->txtYear->text() + u'-' + panel->cobMonth->currentText(); break;
    case PeriodKind::Span: m_runPeriod = c.period.from.toString(kDay) + u"到"_s + c.period.to.toString(kDay); break;
    }
    m_runLocation = c.location.text;
    printButton()->setEnabled(true);
}

// Lays out the grid for one result: visibility and formats first, then a row per group, the total
// row and finally the widths, which depend on the texts already written. Redrawing is off in
// between. At least one attribute must be ticked, or the total label would have no column.
void frmRedrLendCount::showCount(const LendCountConditions &c, const LendCount &count)
{
    platform::SheetGrid &grid = *spdResult;
    grid.setRedraw(false);
    grid.setMaxRows(0);
    const int rows = int(count.groups.size()) + 1;
    grid.setMaxRows(rows);
    // The heading states which readers were counted: those valid during the date range or those
    // valid now.
    grid.setText(kValidColumn, 0, c.validInRange ? u"当时有效读者人数"_s : u"当前有效读者人数"_s);
    int firstShown = 0;
    for (int a = 0; a < kLendAttributes; ++a) {
        grid.setColHidden(a + 1, !c.groups[size_t(a)]);
        if (c.groups[size_t(a)] && firstShown == 0)
            firstShown = a + 1;
    }
    grid.setNumberFormat(platform::SheetRange::block(9, 1, 14, rows), 0, -1e12, 1e12);
    grid.setNumberFormat(platform::SheetRange::block(15, 1, 16, rows), 2, -9999.99, 9999.99);
    // Used for groups and total alike, so the total's ratios come from the summed figures and are
    // not sums of ratios. With 40 valid readers, 10 borrowers and 30 loans they are 0.25 and 0.75;
    // without valid readers they are 0.
    const auto putFigures = [&grid](int r, const LendGroup &g) {
        const double figures[] = {g.validReaders, g.borrowers, g.loans, g.renewals, g.loans + g.renewals, g.readerDays,
                                  g.validReaders == 0 ? 0 : g.borrowers / g.validReaders,
                                  g.validReaders == 0 ? 0 : g.loans / g.validReaders};
        for (int f = 0; f < 8; ++f)
            grid.setValue(kValidColumn + f, r, figures[f]);
    };
    for (int r = 1; r < rows; ++r) {
        const LendGroup &group = count.groups[size_t(r - 1)];
        // The values hold the ticked attributes alone, so this index moves on just for those. With
        // unit and sex ticked, value 0 goes to column 2 and value 1 to column 5.
        int field = 0;
        for (int a = 0; a < kLendAttributes; ++a) {
            if (!c.groups[size_t(a)])
                continue;
            const QString &value = group.values.at(field++);
            grid.setText(a + 1, r, shownValue(a, value));
            // The visible cell shows a name, so the code behind it is kept in the hidden column.
            if (a == ReaderType)
                grid.setText(kTypeCodeColumn, r, value);
            if (a == Department)
                grid.setText(kDepIdColumn, r, value);
        }
        putFigures(r, group);
    }
    grid.setText(firstShown, rows, u"合计"_s);
    putFigures(rows, count.total);
    grid.setHAlign(platform::SheetRange::block(1, 1, 8, rows), platform::HAlign::Left);
    // Each shown column as wide as its widest text, its heading included, and one unit more.
    for (int col = 1; col <= 16; ++col) {
        if (grid.colHidden(col))
            continue;
        // The heading is measured in pixels and converted through twips to column units, so that
        // it can be compared with the widest text of the column.
        const double heading = grid.twipsToColWidth(
            int(platform::pixelsToTwips(grid.fontMetrics().horizontalAdvance(grid.getText(col, 0)), &grid)));
        grid.setColWidth(col, std::max(grid.widestTextWidth(col), heading) + 1);
    }
    grid.setRedraw(true);
}

// Prints the columns that the last run left visible and stops at 16, so the code columns stay off
// the paper. Location and period are those of the run; the table date is the day of printing.
void frmRedrLendCount::subPrintStat()
{
    GridPrint print;
    for (int col = 1; col <= 16; ++col) {
        if (!spdResult->colHidden(col))
            print.columns << col;
    }
    print.headings = {windowTitle(), u"馆藏地："_s + m_runLocation, u"统计时期："_s + m_runPeriod,
                      u"制表日期："_s + QDate::currentDate().toString(kDay), tableWorkerLine()};
    printGrid(*spdResult, print);
}
