/*
 * Lets the user pick one of three lists and a range, builds that list and shows it. The chosen
 * radio button decides which code table fills the combo box, and the combo entry in turn presets
 * both bounds with a prefix. Because of this chain, optionClicked refills the box first and
 * classTypeClicked sets the bounds after it. okClicked reads the widgets as they then stand,
 * through buildChosenList.
 */
#include "reports/acceptance/frmPrintAcct.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibInput.h"
#include "core/LibText.h"
#include "platform/ui/WaitCursor.h"
#include "reports/acceptance/RangeAccountLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace reports::acceptance;

namespace {

// Added as the last entry of the combo box and recognised by that position, not by its text.
const QString kAny = u"[不限]"_s;
constexpr int kBoundBytes = 10;

} // namespace

frmPrintAcct::frmPrintAcct(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmPrintAcct"_s);
    setWindowTitle(u"财产帐清单"_s);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    auto *comboRow = new QHBoxLayout;
    lblCbo = new QLabel(u"总帐类目："_s, this);
    cboClassType = new QComboBox(this);
    cboClassType->setMinimumContentsLength(14);
    comboRow->addWidget(lblCbo);
    comboRow->addWidget(cboClassType, 1);
    layout->addLayout(comboRow);

    auto *lists = new QGridLayout;
    const QString captions[3] = {u"总括登帐清单"_s, u"个别登帐清单"_s, u"不记财产清单"_s};
    for (int i = 0; i < 3; ++i) {
        optSel[i] = new QRadioButton(captions[i], this);
        lists->addWidget(optSel[i], i, 0);
        connect(optSel[i], &QRadioButton::clicked, this, &frmPrintAcct::optionClicked);
    }
    // Stands beside the individual register, the one list that reads it.
    chkKind = new QCheckBox(u"按种打印"_s, this);
    lists->addWidget(chkKind, 1, 1);
    layout->addLayout(lists);

    lblDomain = new QGroupBox(u"验收批次流水号"_s, this);
    auto *bounds = new QHBoxLayout(lblDomain);
    txtFrom = new QLineEdit(lblDomain);
    txtTo = new QLineEdit(lblDomain);
    bounds->addWidget(new QLabel(u"从"_s, lblDomain));
    bounds->addWidget(txtFrom);
    bounds->addWidget(new QLabel(u"到"_s, lblDomain));
    bounds->addWidget(txtTo);
    for (QLineEdit *box : {txtFrom, txtTo}) {
        LibTextGuard::withMaxBytes(box, kBoundBytes);
        LibTextGuard::withMaxLength(box, kBoundBytes);
    }
    txtTo->installEventFilter(this);
    layout->addWidget(lblDomain);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(u"确定(&O)"_s, this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(u"取消(&C)"_s, this);
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintAcct::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so the fill
    // methods call classTypeClicked themselves.
    connect(cboClassType, &QComboBox::activated, this, &frmPrintAcct::classTypeClicked);

    setFixedSize(sizeHint());
    LIB_CenterForm(this, 0);
    // Checking the button in code sends no clicked signal, so optionClicked is called by hand to
    // fill the box and the bounds.
    optSel[SummaryRegister]->setChecked(true);
    optionClicked();
}

// When the user enters an empty end field, it takes over the start value, so only the differing
// digits need typing. The event is still passed on, as the field needs it to take the focus.
bool frmPrintAcct::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTo && event->type() == QEvent::FocusIn && txtTo->text().isEmpty())
        txtTo->setText(txtFrom->text());
    return QDialog::eventFilter(watched, event);
}

bool frmPrintAcct::individual() const
{
    return optSel[IndividualRegister]->isChecked();
}

// True for the last entry and also when nothing is current. It relies on kAny being added after
// all the table entries.
bool frmPrintAcct::anyChosen() const
{
    return cboClassType->currentIndex() < 0 || cboClassType->currentIndex() == cboClassType->count() - 1;
}

// The kAny entry carries no record and would give 0, so callers test anyChosen first.
int frmPrintAcct::chosenRecord() const
{
    return cboClassType->currentData().toInt();
}

// Starts on the first ledger class, whose prefix goes into the bounds. With an empty table entry 0
// is kAny and the bounds are cleared.
void frmPrintAcct::FillClassTypes()
{
    lblCbo->setText(u"总帐类目："_s);
    cboClassType->clear();
    for (int r = 2; r < g_arrMaxNumberTbl.recordCount() + 2; ++r)
        cboClassType->addItem(g_arrMaxNumberTbl.text(1, r), r);
    cboClassType->addItem(kAny);
    classTypeClicked(0);
}

// Starts on kAny, so the bounds are empty until a document type is chosen.
void frmPrintAcct::FillDocTypes()
{
    lblCbo->setText(u"文献类型："_s);
    cboClassType->clear();
    for (int r = 2; r < g_arrDocTypeTbl.recordCount() + 2; ++r)
        cboClassType->addItem(g_arrDocTypeTbl.text(1, r), r);
    cboClassType->addItem(kAny);
    classTypeClicked(cboClassType->count() - 1);
}

// Makes the entry current and replaces whatever stood in the bounds: kAny empties them, any other
// entry puts in its prefix.
void frmPrintAcct::classTypeClicked(int index)
{
    cboClassType->setCurrentIndex(index);
    if (anyChosen()) {
        txtFrom->clear();
        txtTo->clear();
        return;
    }
    // Has to be the table that filled the box, because the entry holds nothing but a record
    // number.
    const QueryResult &table = individual() ? g_arrDocTypeTbl : g_arrMaxNumberTbl;
    PresetRangeBounds(table.text(0, chosenRecord()), individual());
}

void frmPrintAcct::PresetRangeBounds(const QString &code, bool individualRegister)
{
    const QString prefix = individualRegister ? strGetPropPrefix(code) : strGetBatchPrefix(code);
    txtFrom->setText(prefix);
    txtTo->setText(prefix);
}

// Each click refills the combo box, so the former entry and typed bounds are lost, even if the
// button was already chosen.
void frmPrintAcct::optionClicked()
{
    const bool byNumber = individual();
    lblCbo->setText(byNumber ? u"文献类型："_s : u"总帐类目："_s);
    lblDomain->setTitle(byNumber ? u"个别财产号"_s : u"验收批次流水号"_s);
    if (byNumber)
        FillDocTypes();
    else
        FillClassTypes();
    chkKind->setEnabled(byNumber);
}

// An empty code is passed when kAny is chosen. The individual lists also get anyChosen itself,
// which tells that case from a code that is empty in the table.
std::optional<reports::accounts::AccountSheet> frmPrintAcct::buildChosenList() const
{
    const QString from = txtFrom->text();
    const QString to = txtTo->text();
    if (optSel[SummaryRegister]->isChecked()) {
        const QString code = anyChosen() ? QString() : g_arrMaxNumberTbl.text(0, chosenRecord());
        return PrintRangeSummaryRegister(from, to, code, cboClassType->currentText());
    }
    // The combo box does not narrow this list; its entry has only served to preset the bounds.
    if (optSel[NonPropertyList]->isChecked())
        return PrintRangeNonPropertyList(from, to);
    const QString docType = anyChosen() ? QString() : g_arrDocTypeTbl.text(0, chosenRecord());
    return chkKind->isChecked() ? PrintRangeIndiByTitle(from, to, anyChosen(), docType)
                                : PrintRangeIndiByCopy(from, to, anyChosen(), docType);
}

void frmPrintAcct::okClicked()
{
    std::optional<reports::accounts::AccountSheet> sheet;
    {
        // The inner block ends the wait cursor's life before the sheet is shown.
        platform::ui::WaitCursor busy;
        sheet = buildChosenList();
    }
    if (!sheet)
        return;
    reports::accounts::showSheet(*sheet);
    accept();
}
