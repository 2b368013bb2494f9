/*
 * Builds the condition box, keeps its controls consistent with their tick boxes, and reads them
 * out as one HoldingsSettings value. load() fills the lists from the global code tables, so these
 * must be read before it is called. The two list pickers open over another area of the window, and
 * signals report their opening and closing. settings() only copies the controls; checking and
 * normalising the values is left to BuildHoldingsCond.
 */
#include "reports/holdings/HoldingsPanel.h"

#include "codes/basCodeFunc.h"
#include "reports/common/ReportConditions.h"
#include "reports/holdings/HoldingsGrid.h"
#include "reports/holdings/ListPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace reports::holdings {

namespace {

// Called once for names and once for codes of the same table, it gives two lists in which equal
// positions belong to one record.
QStringList column(const QueryResult &table, int field)
{
    QStringList texts;
    for (int r = 2; r < table.recordCount() + 2; ++r)
        texts << table.text(field, r);
    return texts;
}

void setPropBoxes(QLineEdit *from, QLineEdit *to, bool on)
{
    for (QLineEdit *box : {from, to}) {
        box->setEnabled(on);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, on ? QColor(Qt::white) : QColor(192, 192, 192));
        box->setPalette(palette);
    }
}

} // namespace

HoldingsPanel::HoldingsPanel(QWidget *window, QWidget *overArea)
    : QGroupBox(u"条件"_s, window), m_grid(new QGridLayout(this)), m_overArea(overArea)
{
    chkAll = new QCheckBox(u"不限入藏方式"_s, this);
    optType[0] = new QRadioButton(u"新入藏图书"_s, this);
    optType[1] = new QRadioButton(u"回溯建库"_s, this);
    optType[0]->setChecked(true);
    chkDate = new QCheckBox(u"限定入藏日期"_s, this);
    for (QDateEdit *&picker : DTPicker1)
        picker = todayPicker(this);
    chkProp = new QCheckBox(u"财产号区间"_s, this);
    txtPropFrom = new QLineEdit(this);
    txtPropTo = new QLineEdit(this);
    for (QLineEdit *box : {txtPropFrom, txtPropTo})
        box->setToolTip(u"输入的财产号起、止长度请保持一致。"_s);
    setPropBoxes(txtPropFrom, txtPropTo, false);
    cboLanguage = new QComboBox(this);
    chkStat = new QCheckBox(u"仅统计在馆书目"_s, this);
    chkStat->setToolTip(u"选中此项则不统计剔旧丢失等书目"_s);
    chkDocType = new QCheckBox(u"限定文献类型"_s, this);
    chkLocType = new QCheckBox(u"限定馆藏地"_s, this);

    m_grid->addWidget(chkAll, 0, 0);
    m_grid->addWidget(optType[0], 0, 1);
    m_grid->addWidget(optType[1], 0, 2);
    m_grid->addWidget(chkDate, 1, 0);
    m_grid->addWidget(DTPicker1[0], 1, 1);
    m_grid->addWidget(new QLabel(u"到"_s, this), 1, 2, Qt::AlignCenter);
    m_grid->addWidget(DTPicker1[1], 1, 3);
    m_grid->addWidget(chkProp, 2, 0);
    m_grid->addWidget(txtPropFrom, 2, 1);
    m_grid->addWidget(new QLabel(u"到"_s, this), 2, 2, Qt::AlignCenter);
    m_grid->addWidget(txtPropTo, 2, 3);
    m_grid->addWidget(new QLabel(u"语种"_s, this), 3, 0, Qt::AlignRight);
    m_grid->addWidget(cboLanguage, 3, 1);
    m_grid->addWidget(chkStat, 3, 2, 1, 2);
    m_grid->addWidget(chkDocType, 4, 0);
    m_grid->addWidget(chkLocType, 4, 1);

    // The pickers are children of the window, not of this box, so that they can cover m_overArea
    // outside it.
    picDocType = new ListPicker(u"E尚未选择文献类型!"_s, window);
    picLocType = new ListPicker(u"E尚未选择馆藏地!"_s, window);

    connect(chkAll, &QCheckBox::toggled, this, [this](bool on) {
        optType[0]->setEnabled(!on);
        optType[1]->setEnabled(!on);
    });
    connect(chkDate, &QCheckBox::toggled, this, [this](bool on) {
        DTPicker1[0]->setEnabled(on);
        DTPicker1[1]->setEnabled(on);
    });
    connect(chkProp, &QCheckBox::toggled, this, [this](bool on) { setPropBoxes(txtPropFrom, txtPropTo, on); });
    // This listens to clicked and not toggled, because only the user's click should open the
    // picker; setChecked() from the code below does not come through here. docTypesChosen follows
    // each click, both on ticking and on unticking, and again when the picker is accepted or
    // cancelled.
    connect(chkDocType, &QCheckBox::clicked, this, [this](bool on) {
        showPicker(picDocType, on);
        emit docTypesChosen();
    });
    connect(chkLocType, &QCheckBox::clicked, this, [this](bool on) { showPicker(picLocType, on); });
    connect(picDocType, &ListPicker::accepted, this, [this] {
        emit pickerShown(false);
        emit docTypesChosen();
    });
    // Cancelling takes the tick back, so the limit is not left on without a confirmed choice. As
    // setChecked() sends no clicked, the picker is hidden and the signals are sent from here.
    connect(picDocType, &ListPicker::cancelled, this, [this] {
        chkDocType->setChecked(false);
        showPicker(picDocType, false);
        emit docTypesChosen();
    });
    connect(picLocType, &ListPicker::accepted, this, [this] { emit pickerShown(false); });
    connect(picLocType, &ListPicker::cancelled, this, [this] {
        chkLocType->setChecked(false);
        showPicker(picLocType, false);
    });
    // A new tick box is off already, so setting it to false alone would send no toggled and leave
    // the date pickers enabled. Going on and then off runs the handler, which is why this must
    // come after the connections.
    chkDate->setChecked(true);
    chkDate->setChecked(false);
}

void HoldingsPanel::showPicker(ListPicker *picker, bool open)
{
    if (open)
        picker->showOver(m_overArea);
    else
        picker->hide();
    emit pickerShown(open);
}

void HoldingsPanel::load()
{
    picDocType->fill(column(g_arrDocTypeTbl, 1), column(g_arrDocTypeTbl, 0));
    picLocType->fill(column(g_arrOperLocation2, 1), column(g_arrOperLocation2, 0));
    // Emptied first so that a repeated load() does not double the entries; it also puts the choice
    // back to all languages. That first entry has no code, and BuildHoldingsCond recognises it by
    // its text.
    cboLanguage->clear();
    cboLanguage->addItem(QString::fromUtf16(kAllText));
    for (int r = 2; r < g_arrLanguageTbl.recordCount() + 2; ++r)
        cboLanguage->addItem(g_arrLanguageTbl.text(1, r), g_arrLanguageTbl.text(0, r));
    cboLanguage->setCurrentIndex(0);
}

// Values are copied whether or not their limit is ticked, so a reader must look at the flag first:
// newIntake, for instance, means nothing while anyIntake is set. The language code is upper-cased
// to match upper(marc.lang_code) in the condition.
HoldingsSettings HoldingsPanel::settings() const
{
    HoldingsSettings s;
    s.anyIntake = chkAll->isChecked();
    s.newIntake = optType[0]->isChecked();
    s.limitDates = chkDate->isChecked();
    s.dateFrom = DTPicker1[0]->date().toString(u"yyyy-MM-dd"_s);
    s.dateTo = DTPicker1[1]->date().toString(u"yyyy-MM-dd"_s);
    s.limitProp = chkProp->isChecked();
    s.propFrom = txtPropFrom->text();
    s.propTo = txtPropTo->text();
    s.languageName = cboLanguage->currentText();
    s.languageCode = cboLanguage->currentData().toString().toUpper();
    s.inLibraryOnly = chkStat->isChecked();
    s.limitDocTypes = chkDocType->isChecked();
    s.docTypeCodes = picDocType->pickedCodes();
    s.docTypeNames = picDocType->pickedNames();
    s.limitLocations = chkLocType->isChecked();
    s.locationCodes = picLocType->pickedCodes();
    s.locationNames = picLocType->pickedNames();
    return s;
}

// Meant for settings that BuildHoldingsCond has normalised: " ab01 " typed in the box comes back
// as "AB01".
void HoldingsPanel::showPropertyTexts(const HoldingsSettings &s)
{
    txtPropFrom->setText(s.propFrom);
    txtPropTo->setText(s.propTo);
}

bool HoldingsPanel::datesInOrder() const
{
    // The same day in both pickers passes, as a range of one day; chkDate is not looked at here.
    return DTPicker1[0]->date() <= DTPicker1[1]->date();
}

} // namespace reports::holdings
