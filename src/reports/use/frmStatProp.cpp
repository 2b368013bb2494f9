/*
 * Builds the condition dialog and turns its entries into one LoanClassConditions value. The choose
 * methods serve both the signals and the constructor's initial state, and they keep dependent
 * controls in step: the statistic type picks the period kind, and the period kind picks the usable
 * fields. Results of the template and location sub-dialogs are held in members until OK.
 * cmdOK_Click checks everything into a local value and replaces the setting only when no check has
 * failed, so a refused entry leaves the last confirmed setting as it was.
 */
#include "reports/use/frmStatProp.h"

#include "codes/basCodeFunc.h"
#include "codes/basStatItems.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibInput.h"
#include "core/LibMessage.h"
#include "platform/settings/UserSettings.h"
#include "reports/common/ConditionPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportTemplates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::use;

namespace {

// The first position of the template list; the program only reads it.
const platform::settings::SettingKey kTemplatePosition{u"Template"_s, u"frmStatPropListIndex"_s, 0};

// The order is part of the logic: cmdOK_Click casts the list position plus one to LoanClassKind,
// and chooseStatType treats the first two positions as the ones counted by loan or return date.
const QStringList kStatTypes{u"借阅分类统计"_s, u"还书分类统计"_s,   u"读者分类统计"_s,    u"系别分类统计"_s,
                             u"单位分类统计"_s, u"年级组分类统计"_s, u"职业专业分类统计"_s};
// The list position is cast directly to LoanMode, so entries must stay in the order of that
// enumeration.
const QStringList kLendModes{u"[全部]"_s, u"普通借阅"_s, u"复印借阅"_s, u"委托借阅"_s, u"预约借阅"_s};

constexpr char16_t kDateFormatError[] = u"E日期格式不正确，请重先输入！";
constexpr char16_t kYearFormatError[] = u"E年份格式不正确，请重先输入！";

// Blanks around the number are accepted. An empty text, other characters or a value too large for
// int give false.
bool isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

QLineEdit *field(QWidget *parent, const QString &tip)
{
    auto *edit = new QLineEdit(parent);
    edit->setToolTip(tip);
    return edit;
}

// Shows the message and puts the focus on the field.
void refuse(const QString &message, QLineEdit *field)
{
    // The focus is set before the message, so the field to correct already holds it when the user
    // returns to the dialog.
    field->setFocus();
    LIB_MsgBox(message);
}

} // namespace

frmStatProp::frmStatProp(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmStatProp"_s);
    setWindowTitle(u"统计条件设定"_s);
    // a fixed dialog: the title bar without minimise and maximise boxes (a window manager
    // offers them unless the hints are customised)
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *pageBox = new QVBoxLayout(page);

    fraPeriod = new QGroupBox(u"统计时间"_s, page);
    auto *period = new QGridLayout(fraPeriod);
    optYear = new QRadioButton(u"年度"_s, fraPeriod);
    optMonth = new QRadioButton(u"月度"_s, fraPeriod);
    optPeriod = new QRadioButton(u"时段"_s, fraPeriod);
    const QString yearTip = u"请输入年份格式:yyyy"_s;
    const QString dateTip = u"请输入日期格式:yyyy-mm-dd"_s;
    txtOpt1Year = field(fraPeriod, yearTip);
    txtOpt2Year = field(fraPeriod, yearTip);
    txtOpt2Month = field(fraPeriod, u"请输入月份格式:mm"_s);
    txtOpt3From = field(fraPeriod, dateTip);
    txtOpt3To = field(fraPeriod, dateTip);
    period->addWidget(optYear, 0, 0);
    period->addWidget(txtOpt1Year, 0, 1);
    period->addWidget(new QLabel(u"年"_s, fraPeriod), 0, 2);
    period->addWidget(optMonth, 1, 0);
    period->addWidget(txtOpt2Year, 1, 1);
    period->addWidget(new QLabel(u"年"_s, fraPeriod), 1, 2);
    period->addWidget(txtOpt2Month, 1, 3);
    period->addWidget(new QLabel(u"月"_s, fraPeriod), 1, 4);
    period->addWidget(optPeriod, 2, 0);
    period->addWidget(new QLabel(u"从"_s, fraPeriod), 2, 1, Qt::AlignRight);
    period->addWidget(txtOpt3From, 2, 2, 1, 2);
    period->addWidget(new QLabel(u"到"_s, fraPeriod), 3, 1, Qt::AlignRight);
    period->addWidget(txtOpt3To, 3, 2, 1, 2);
    pageBox->addWidget(fraPeriod);

    auto *parameters = new QGroupBox(u"参数设定"_s, page);
    auto *params = new QGridLayout(parameters);
    cboStatType = new QComboBox(parameters);
    cboTemplate = new QComboBox(parameters);
    cboLoca = new QComboBox(parameters);
    cboDocType = new QComboBox(parameters);
    cobLendMode = new QComboBox(parameters);
    // The order of the pairs is the row order in the grid; the same index places the caption and
    // its list.
    const QList<std::pair<QString, QComboBox *>> lists{{u"统计类型"_s, cboStatType},
                                                       {u"分类模版"_s, cboTemplate},
                                                       {u"馆藏地"_s, cboLoca},
                                                       {u"文献类型"_s, cboDocType},
                                                       {u"借阅方式"_s, cobLendMode}};
    for (int i = 0; i < lists.size(); ++i) {
        params->addWidget(new QLabel(lists.at(i).first, parameters), i, 0);
        lists.at(i).second->setMinimumWidth(180);
        params->addWidget(lists.at(i).second, i, 1);
    }
    pageBox->addWidget(parameters);
    tabs->addTab(page, u"统计条件"_s);

    auto *accession = new QWidget(tabs);
    auto *accessionBox = new QVBoxLayout(accession);
    auto *inDates = new QGroupBox(u"入藏时间"_s, accession);
    auto *inGrid = new QGridLayout(inDates);
    Check1 = new QCheckBox(u"时段："_s, inDates);
    indataFrom = field(inDates, dateTip);
    indataTo = field(inDates, dateTip);
    inGrid->addWidget(Check1, 0, 0);
    inGrid->addWidget(new QLabel(u"从"_s, inDates), 0, 1);
    inGrid->addWidget(indataFrom, 0, 2);
    inGrid->addWidget(new QLabel(u"到"_s, inDates), 1, 1);
    inGrid->addWidget(indataTo, 1, 2);
    accessionBox->addWidget(inDates);
    accessionBox->addStretch(1);
    tabs->addTab(accession, u"入藏时间"_s);

    cmdOK = new QPushButton(u"确认(&O)"_s, this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(u"取消(&X)"_s, this);
    // Otherwise Cancel would become the default button whenever it got the focus, and Enter would
    // no longer mean OK.
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *box = new QVBoxLayout(this);
    // fixed at the size its controls need, which the window manager then neither resizes nor maximises
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->addWidget(tabs);
    box->addLayout(buttons);

    for (QLineEdit *year : {txtOpt1Year, txtOpt2Year})
        LibTextGuard::withMaxLength(year, 4);
    LibTextGuard::withMaxLength(txtOpt2Month, 2);
    for (QLineEdit *date : {txtOpt3From, txtOpt3To, indataFrom, indataTo})
        LibTextGuard::withMask(date, u"####-##-##"_s);

    // The clicked signal comes from the user only, not from setChecked, so choosePeriod can check
    // the button itself without being called again.
    connect(optYear, &QRadioButton::clicked, this, [this] { choosePeriod(PeriodKind::Year); });
    connect(optMonth, &QRadioButton::clicked, this, [this] { choosePeriod(PeriodKind::Month); });
    connect(optPeriod, &QRadioButton::clicked, this, [this] { choosePeriod(PeriodKind::Span); });
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        indataFrom->setEnabled(on);
        indataTo->setEnabled(on);
    });
    // The activated signal is not sent by setCurrentIndex, so the choose methods can set the
    // position without calling themselves. It is sent even when the current entry is picked again,
    // which lets the user reopen the ad-hoc template or the location pick.
    connect(cboStatType, &QComboBox::activated, this, &frmStatProp::chooseStatType);
    connect(cboTemplate, &QComboBox::activated, this, &frmStatProp::chooseTemplate);
    connect(cboLoca, &QComboBox::activated, this, &frmStatProp::chooseLocation);
    connect(cmdOK, &QPushButton::clicked, this, &frmStatProp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    cboStatType->addItems(kStatTypes);
    // Sets the first period state as well, through choosePeriod, so the date fields are filled and
    // enabled to match before the dialog is shown.
    chooseStatType(0);
    Check1->setChecked(false);
    // The box was already clear, so setChecked(false) sends no toggled signal and the two fields
    // have to be disabled here.
    indataFrom->setEnabled(false);
    indataTo->setEnabled(false);
    // On failure the lists filled further down stay empty, and cmdOK_Click does nothing while the
    // location or document type has no text, so such a dialog cannot be confirmed.
    if (!loadTemplateList(cboTemplate)) {
        LIB_ShowError();
        return;
    }
    if (cboTemplate->count() > 0) {
        const int stored = platform::settings::getSetting(kTemplatePosition).toInt();
        // A stored position can lie outside the present list; with 5 templates a stored 7 falls
        // back to 0. Going through chooseTemplate also records the position that a later Cancel
        // returns to.
        chooseTemplate(stored >= 0 && stored < cboTemplate->count() ? stored : 0);
    }
    cboLoca->addItem(QString::fromUtf16(kAllLocations));
    // Records begin at row 2 of the table and follow the entry for all locations, so row 2 becomes
    // list position 1. cmdOK_Click goes back from position to row by adding one.
    for (int r = 2; r < g_arrOperLocation3.recordCount() + 2; ++r)
        cboLoca->addItem(g_arrOperLocation3.text(1, r));
    // This entry must stay last: chooseLocation and cmdOK_Click recognise it by its position, not
    // by its text.
    cboLoca->addItem(QString::fromUtf16(kSeveralLocations));
    cboLoca->setCurrentIndex(0);
    for (int r = 2; r < g_arrDocTypeTbl.recordCount() + 2; ++r)
        cboDocType->addItem(g_arrDocTypeTbl.text(1, r));
    cboDocType->addItem(QString::fromUtf16(kAllText));
    // The entry for all types is added last and preselected, so by default the count is not
    // narrowed to one document type.
    cboDocType->setCurrentIndex(cboDocType->count() - 1);
    cobLendMode->addItems(kLendModes);
}

// Sets text, enabled state and background together, so a field that is switched off is also grey
// and holds just the text given here.
void frmStatProp::setField(QLineEdit *edit, bool on, const QString &text)
{
    edit->setText(text);
    edit->setEnabled(on);
    edit->setStyleSheet(on ? u"background-color: white;"_s : u"background-color: rgb(192,192,192);"_s);
}

// Checks the button of the kind, fills its fields from the system date and empties those of the
// other kinds. A date of 2024-03-15 gives the year 2024 and the month 03, taken from characters 0
// to 3 and 5 to 6.
void frmStatProp::choosePeriod(PeriodKind kind)
{
    const QString today = LIB_GetSysVar(1).toString();
    const QString year = today.left(4);
    const bool isYear = kind == PeriodKind::Year;
    const bool isMonth = kind == PeriodKind::Month;
    const bool isSpan = kind == PeriodKind::Span;
    (isYear ? optYear : isMonth ? optMonth : optPeriod)->setChecked(true);
    setField(txtOpt1Year, isYear, isYear ? year : QString());
    setField(txtOpt2Year, isMonth, isMonth ? year : QString());
    setField(txtOpt2Month, isMonth, isMonth ? today.mid(5, 2) : QString());
    // A span starts with just the year as a beginning for typing. These 4 characters are below the
    // 10 that cmdOK_Click asks for, so the user has to complete both dates.
    setField(txtOpt3From, isSpan, isSpan ? year : QString());
    setField(txtOpt3To, isSpan, isSpan ? year : QString());
    (isYear ? txtOpt1Year : isMonth ? txtOpt2Year : txtOpt3From)->setFocus();
}

// Resets the period to a default for the type: the current month for loans and returns, a span for
// the reader types. Dates typed before are lost, even when the same type is picked again.
void frmStatProp::chooseStatType(int index)
{
    cboStatType->setCurrentIndex(index);
    const bool byDate = index < 2;
    fraPeriod->setTitle(index == 0 ? u"借阅时间"_s : index == 1 ? u"还书时间"_s : u"统计时间"_s);
    optPeriod->setEnabled(true);
    choosePeriod(byDate ? PeriodKind::Month : PeriodKind::Span);
    // Clearing the box disables the accession dates through its toggled signal. For the reader
    // types it also stays disabled, so cmdOK_Click leaves the accession range unset.
    Check1->setChecked(false);
    Check1->setEnabled(byDate);
}

// m_templateIndex holds the last accepted position. It is updated only at the end, so the early
// return after a cancelled ad-hoc dialog can still put the list back to it. Before the first
// accepted choice it is -1, which leaves the list without a selection.
void frmStatProp::chooseTemplate(int index)
{
    cboTemplate->setCurrentIndex(index);
    if (cboTemplate->itemText(index) == kAdhocTemplate) {
        // After a Cancel of the ad-hoc dialog the dialog keeps the template it had.
        std::optional<TemplateSets> adhoc = chooseAdhocTemplate();
        if (!adhoc) {
            cboTemplate->setCurrentIndex(m_templateIndex);
            return;
        }
        m_adhoc = std::move(*adhoc);
        // The name is set to the list text, so the confirmed setting names the ad-hoc template
        // just as it names a stored one.
        m_adhoc.name = cboTemplate->itemText(index);
    }
    m_templateIndex = index;
}

void frmStatProp::chooseLocation(int index)
{
    cboLoca->setCurrentIndex(index);
    // The test for a position above 0 keeps a list with a single entry from being taken for the
    // several-locations entry.
    if (index > 0 && index == cboLoca->count() - 1) {
        // A cancelled pick leaves the earlier codes and names in place while the list stays on
        // this entry. With no earlier pick they are empty, which the check in cmdOK_Click has to
        // deal with.
        if (std::optional<PickedLocations> picked = pickLocations(strLocaList)) {
            strLocaList = picked->codes;
            strLocaListName = picked->names;
        }
    }
}

void frmStatProp::cmdOK_Click()
{
    // Missing choices or period fields end the click without a message and leave the dialog open;
    // the messages further down are for entries that are filled in but malformed.
    if (cboTemplate->currentText().isEmpty() || cboLoca->currentText().isEmpty() || cboDocType->currentText().isEmpty())
        return;
    const bool isYear = optYear->isChecked();
    const bool isMonth = optMonth->isChecked();
    if ((isMonth && (txtOpt2Year->text().isEmpty() || txtOpt2Month->text().isEmpty()))
        || (isYear && txtOpt1Year->text().isEmpty())
        || (!isYear && !isMonth && (txtOpt3From->text().isEmpty() || txtOpt3To->text().isEmpty())))
        return;

    // Everything is collected here first, so each return below leaves m_setting and the caption of
    // the last OK untouched.
    LoanClassConditions s;
    const int loca = cboLoca->currentIndex();
    if (loca == 0)
        s.location = {LocationChoice::All, {}, QString::fromUtf16(kAllLocations)};
    else if (loca == cboLoca->count() - 1)
        s.location = {LocationChoice::Several, strLocaList, strLocaListName};
    else
        s.location = {LocationChoice::One, {g_arrOperLocation3.text(0, loca + 1)}, cboLoca->currentText()};
    // Several locations without a pick would count every location.
    if (!checkLocationsPicked(s.location))
        return;
    // A full yyyy-mm-dd has 10 characters, so a shorter text is an unfinished date. The length is
    // the only thing tested here, and the dates are passed on as text.
    if (Check1->isChecked()) {
        if (indataFrom->text().size() < 10)
            return refuse(QString::fromUtf16(kDateFormatError), indataFrom);
        if (indataTo->text().size() < 10)
            return refuse(QString::fromUtf16(kDateFormatError), indataTo);
        s.accession = std::pair{indataFrom->text(), indataTo->text()};
    }
    if (isYear) {
        if (!isNumber(txtOpt1Year->text()))
            return refuse(QString::fromUtf16(kYearFormatError), txtOpt1Year);
        s.period = {PeriodKind::Year, txtOpt1Year->text(), {}, {}, {}};
    } else if (isMonth) {
        if (!isNumber(txtOpt2Year->text()))
            return refuse(QString::fromUtf16(kYearFormatError), txtOpt2Year);
        if (!isNumber(txtOpt2Month->text()))
            return refuse(u"E月份格式不正确，请重先输入！"_s, txtOpt2Month);
        const QString month = txtOpt2Month->text().trimmed();
        s.period = {PeriodKind::Month, txtOpt2Year->text(), {}, {}, {}};
        // A single digit gets a leading zero, so 3 becomes 03, while 12 is kept as typed. The
        // month then has the same two-character form that choosePeriod fills in.
        s.period.month = month.size() == 1 && month.toInt() < 10 ? u"0"_s + month : txtOpt2Month->text();
    } else {
        if (txtOpt3From->text().size() < 10)
            return refuse(QString::fromUtf16(kDateFormatError), txtOpt3From);
        if (txtOpt3To->text().size() < 10)
            return refuse(QString::fromUtf16(kDateFormatError), txtOpt3To);
        s.period = {PeriodKind::Span, {}, {}, txtOpt3From->text(), txtOpt3To->text()};
    }
    // List positions start at 0 and the kinds at 1: the first entry gives kind 1, the seventh kind
    // 7.
    s.kind = LoanClassKind(cboStatType->currentIndex() + 1);
    s.docTypeName = cboDocType->currentText();
    s.docTypeCode = strGetDocTypeCode(s.docTypeName.trimmed());
    s.mode = LoanMode(cobLendMode->currentIndex());
    // The ad-hoc template carries its own sets from the sub-dialog, whereas a stored one is passed
    // on by name and code only.
    if (cboTemplate->currentText() == kAdhocTemplate) {
        s.templateSets = m_adhoc;
    } else {
        s.templateSets.name = cboTemplate->currentText();
        s.templateSets.code = strGetStatTypeCode(s.templateSets.name);
    }
    // The setting and its caption are replaced together and before accept, so an owner that reads
    // them once the dialog closes gets a matching pair.
    m_setting = std::move(s);
    m_statTypeText = cboStatType->currentText();
    accept();
}
