/*
 * Provides the condition strip of the report windows and turns its state into CommonConditions.
 * The constructor makes the controls, the window places them in the grid, and load() fills the
 * lists and makes the first choices. User choices run through the choose methods, which update the
 * held template, dates and locations and then emit changed. conditions() reads controls and held
 * values together when a run starts.
 */
#include "reports/common/ConditionPanel.h"

#include "reports/common/PeriodControls.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "codes/basStatItems.h"
#include "core/LibQuery.h"
#include "reports/common/ReportDialogs.h"
#include "reports/common/ReportTemplates.h"
#include "shell/frmDateStart.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedLayout>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

QComboBox *dropDown(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->setMinimumContentsLength(8);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

// Entry 0 is the given first text, and the table's records follow from entry 1, since their rows
// begin at 2.
void fillNames(QComboBox *combo, const QString &first, const QueryResult &table, int field)
{
    combo->clear();
    combo->addItem(first);
    for (int r = 2; r < table.recordCount() + 2; ++r)
        combo->addItem(table.text(field, r));
    combo->setCurrentIndex(0);
}

} // namespace

// Hands back both date fields through pickers, the first for the start and the second for the end,
// each set to today. The returned box owns them.
QWidget *dateSpan(QWidget *parent, std::array<QDateEdit *, 2> &pickers)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    for (QDateEdit *&picker : pickers) {
        picker = new QDateEdit(QDate::currentDate(), box);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(u"yyyy-MM-dd"_s);
    }
    row->addWidget(pickers[0]);
    row->addWidget(new QLabel(u"到"_s, box));
    row->addWidget(pickers[1]);
    return box;
}

ConditionPanel::ConditionPanel(const QString &title, bool withPeriod, QWidget *parent)
    : QGroupBox(title, parent), m_grid(new QGridLayout(this))
{
    m_grid->setHorizontalSpacing(6);
    cboDocType = dropDown(this);
    cboLanguage = dropDown(this);
    cboTemplate = dropDown(this);
    cobLoca = dropDown(this);
    // activated fires for the user's choices only, not for setCurrentIndex. The handlers can
    // therefore set the index without calling themselves, and load() has to call them directly.
    connect(cboDocType, &QComboBox::activated, this, &ConditionPanel::changed);
    connect(cboLanguage, &QComboBox::activated, this, &ConditionPanel::changed);
    connect(cboTemplate, &QComboBox::activated, this, &ConditionPanel::chooseTemplate);
    connect(cobLoca, &QComboBox::activated, this, &ConditionPanel::chooseLocation);
    // A panel without a period stops here. conditions() and periodText() test cobStatType and
    // txtStatTime to tell the two forms apart.
    if (!withPeriod)
        return;

    cobStatType = dropDown(this);
    cobStatType->setMinimumContentsLength(4);
    const PeriodControls controls = buildPeriodControls(this);
    m_periodBox = controls.box;
    m_yearBox = controls.yearBox;
    txtYear = controls.txtYear;
    sbYear = controls.sbYear;
    cobMonth = controls.cobMonth;
    cobMonth->setMinimumContentsLength(4);
    cobMonth->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtStatTime = controls.txtStatTime;
    txtStatTime->setText(txtYear->text());
    // The order matters: conditions() casts the entry's index to PeriodKind, and chooseStatType
    // takes 1 as the month and 2 as the span.
    cobStatType->addItems({u"年度"_s, u"月度"_s, u"时期"_s});
    connect(cobStatType, &QComboBox::activated, this, &ConditionPanel::chooseStatType);
    connect(sbYear, &QScrollBar::valueChanged, this, &ConditionPanel::stepYear);
    connect(cobMonth, &QComboBox::activated, this, [this] {
        updateStatTime();
        emit changed();
    });
    // Brings the enabled and visible states in line with the first entry, the year.
    chooseStatType(0);
}

// Each pair takes two grid columns, so pair 1 has its caption in column 2 and its control in
// column 3. An empty caption leaves its column free.
void ConditionPanel::place(int row, int pair, const QString &caption, QWidget *control)
{
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(label, row, pair * 2);
    }
    m_grid->addWidget(control, row, pair * 2 + 1);
}

bool ConditionPanel::load()
{
    // On failure the remaining lists stay unfilled, so the caller must heed the result.
    if (!loadTemplateList(cboTemplate))
        return false;
    if (cboTemplate->count() > 0) {
        cboTemplate->setCurrentIndex(0);
        chooseTemplate(0);
    }
    cobLoca->clear();
    // The location list is all locations, then one entry per record, then the choice of several.
    // chooseLocation and conditions() both rely on these places.
    cobLoca->addItem(QString::fromUtf16(kAllLocations));
    for (int r = 2; r < g_arrOperLocation3.recordCount() + 2; ++r)
        cobLoca->addItem(g_arrOperLocation3.text(1, r));
    cobLoca->addItem(QString::fromUtf16(kSeveralLocations));
    cobLoca->setCurrentIndex(0);
    chooseLocation(0);
    fillNames(cboDocType, QString::fromUtf16(kAllText), g_arrDocTypeTbl, 1);
    fillNames(cboLanguage, QString::fromUtf16(kAllText), g_arrLanguageTbl, 1);
    return true;
}

void ConditionPanel::chooseStatType(int index)
{
    cobStatType->setCurrentIndex(index);
    const bool span = index == 2;
    sbYear->setEnabled(!span);
    cobMonth->setEnabled(index == 1);
    // The dialog hands its result over in globals, which are copied at once so that this panel
    // keeps its own dates. Choosing the span entry again reopens the dialog, as activated also
    // fires for an unchanged entry.
    if (span) {
        frmDateStart dialog(window());
        runDialog(dialog);
        m_bDateOK = g_bDateOK;
        m_dateFrom = QDate::fromString(g_vDateFrom, u"yyyy-MM-dd"_s);
        m_dateTo = g_dtDateTo;
        txtStatTime->setText(m_dateFrom.toString(u"yyyy-MM-dd"_s) + u" 到 "_s + m_dateTo.toString(u"yyyy-MM-dd"_s));
    } else {
        updateStatTime();
    }
    // The year controls and the span text take turns on show. While hidden, txtStatTime still
    // carries the year or month text that periodText() returns.
    m_yearBox->setVisible(!span);
    txtStatTime->setVisible(span);
    emit changed();
}

void ConditionPanel::updateStatTime()
{
    txtStatTime->setText(cobStatType->currentIndex() == 1 ? txtYear->text() + cobMonth->currentText() : txtYear->text());
}

void ConditionPanel::stepYear(int position)
{
    if (!stepYearText(*txtYear, position, m_intPreYear))
        return;
    // In span mode the text holds the two dates and must not be overwritten by the year.
    if (cobStatType->currentIndex() != 2)
        updateStatTime();
    emit changed();
}

void ConditionPanel::chooseTemplate(int index)
{
    // A cancelled dialog or a failed load keeps the template the window had, and its entry.
    std::optional<TemplateSets> sets = templateNamed(cboTemplate->itemText(index));
    if (!sets) {
        cboTemplate->setCurrentIndex(m_templateIndex);
        return;
    }
    // The sets are stored before templateChosen goes out, because its receivers read them back
    // through templateSets().
    m_template = std::move(*sets);
    m_templateIndex = index;
    cboTemplate->setCurrentIndex(index);
    emit templateChosen();
    emit changed();
}

void ConditionPanel::chooseLocation(int index)
{
    cobLoca->setCurrentIndex(index);
    // The last entry means several locations; index > 0 keeps a list with a single entry from
    // being taken for it. If the dialog gives no result, the codes and names picked earlier stay.
    if (index == cobLoca->count() - 1 && index > 0) {
        if (std::optional<PickedLocations> picked = pickLocations(m_strLocaCodes)) {
            m_strLocaCodes = picked->codes;
            m_strLocaNames = picked->names;
            m_locationText = m_strLocaNames;
        }
    } else {
        m_locationText = cobLoca->itemText(index);
    }
    emit changed();
}

QString ConditionPanel::periodText() const
{
    return txtStatTime ? txtStatTime->text() : QString();
}

// Gives no value when checkedPeriod refuses the period. Otherwise the result holds its own copy of
// the template sets, so a later choice in the panel does not alter a run's conditions.
std::optional<CommonConditions> ConditionPanel::conditions(const QDate &today) const
{
    CommonConditions c;
    if (cobStatType) {
        Period period;
        period.kind = PeriodKind(cobStatType->currentIndex());
        period.year = txtYear->text().left(4);
        period.month = monthNumber(cobMonth->currentText());
        period.from = m_dateFrom;
        period.to = m_dateTo;
        period.text = periodText();
        const std::optional<Period> checked = checkedPeriod(period, m_bDateOK, today);
        if (!checked)
            return std::nullopt;
        c.period = *checked;
    }
    // Entry 1 is the record in row 2, hence loca + 1 for the code: entry 3 reads row 4. With five
    // records, entry 6 is the last and stands for several locations.
    const int loca = cobLoca->currentIndex();
    if (loca > 0 && loca == cobLoca->count() - 1)
        c.location = {LocationChoice::Several, m_strLocaCodes, m_strLocaNames};
    else if (loca > 0)
        c.location = {LocationChoice::One, {g_arrOperLocation3.text(0, loca + 1)}, cobLoca->currentText()};
    else
        c.location = {LocationChoice::All, {}, cobLoca->currentText()};
    c.docTypeName = cboDocType->currentText();
    // The codes are looked up from the names shown, trimmed for the look-up only; the names
    // themselves are kept as displayed for the printout.
    c.docTypeCode = strGetDocTypeCode(c.docTypeName.trimmed());
    c.languageName = cboLanguage->currentText();
    c.languageCode = strGetLangCode(c.languageName.trimmed());
    c.templateSets = m_template;
    return c;
}

} // namespace reports
