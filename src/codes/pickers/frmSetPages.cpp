/*
 * Edits the number of records per page of the window in g_frmPageOwner. load() copies lgRecords
 * into the text field, and cmdOk_Click() writes it back once the validator accepts the text. The
 * owner is looked up anew each time, so nothing is stored if it is gone by then.
 */
#include "codes/pickers/frmSetPages.h"

#include "platform/ui/Beep.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Gives null when no window is set or when it is not a PageRecordsOwner; both callers test for
// that.
PageRecordsOwner *pageOwner()
{
    return dynamic_cast<PageRecordsOwner *>(g_frmPageOwner.data());
}

} // namespace

frmSetPages::frmSetPages(QWidget *parent)
    : PickerDialog(parent)
    , txtColWidth(new QLineEdit(this))
    , cmdOk(new QPushButton(u"确定"_s, this))
    , cmdCancel(new QPushButton(u"取消"_s, this))
{
    setObjectName(u"frmSetPages"_s);
    setWindowTitle(u"设定每页打印的记录数"_s);
    // a tool window without a control box
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    txtColWidth->setObjectName(u"txtColWidth"_s);
    // The validator restricts typing but still lets unfinished text stand, such as an empty field,
    // so cmdOk_Click() has to check again.
    txtColWidth->setValidator(new QIntValidator(1, 999999, txtColWidth));
    cmdOk->setDefault(true);

    auto *label = new QLabel(u"记录数(&C)"_s, this);
    label->setBuddy(txtColWidth);
    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(txtColWidth, 0, 1, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->addWidget(cmdOk, 1, 1);
    layout->addWidget(cmdCancel, 1, 2);
    setFixedSize(260, 96);

    connect(cmdOk, &QPushButton::clicked, this, &frmSetPages::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetPages::finishCancel);
}

void frmSetPages::load()
{
    // Without an owner the field stays empty.
    if (PageRecordsOwner *owner = pageOwner())
        txtColWidth->setText(QString::number(owner->lgRecords));
}

void frmSetPages::cmdOk_Click()
{
    // lgRecords holds a whole number: other text is not taken
    if (!txtColWidth->hasAcceptableInput()) {
        platform::ui::beep();
        txtColWidth->setFocus();
        // The refused text is selected, so the next key typed replaces it.
        txtColWidth->selectAll();
        return;
    }
    if (PageRecordsOwner *owner = pageOwner())
        owner->lgRecords = txtColWidth->text().toInt();
    finishOk();
}
