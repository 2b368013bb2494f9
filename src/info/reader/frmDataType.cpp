/*
 * Lets the user say how the keys in a reader-list file are separated and leaves the answer in
 * g_oReaderListOwner. The two radio buttons switch the separator box on and off; OK and reject
 * then write r_blnOpen and r_strInput together. A caller should go by r_blnOpen rather than the
 * dialog's result, because OK also closes the dialog when no separator was typed.
 */
#include "info/reader/frmDataType.h"

#include "core/LibText.h"
#include "info/reader/ReaderListImport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmDataType::frmDataType(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"frmDataType"_s);
    setWindowTitle(u"数据导入格式选择"_s);
    setModal(true);

    auto *frame = new QGroupBox(u"数据格式"_s, this);
    // Both buttons have the frame as parent, which makes them exclude each other.
    optSelect[0] = new QRadioButton(u"回车换行"_s, frame);
    optSelect[1] = new QRadioButton(u"分隔符"_s, frame);
    txtInput = new QLineEdit(frame);
    txtInput->setObjectName(u"txtInput"_s);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(optSelect[0]);
    auto *separatorRow = new QHBoxLayout;
    separatorRow->addWidget(optSelect[1]);
    separatorRow->addWidget(txtInput, 1);
    frameLayout->addLayout(separatorRow);

    cmdOk = new QPushButton(u"确定(&O)"_s, this);
    cmdCancel = new QPushButton(u"取消(&C)"_s, this);
    cmdOk->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    for (int i = 0; i < 2; ++i) {
        optSelect[i]->setObjectName(u"optSelect_%1"_s.arg(i));
        // A change of choice toggles both buttons; only the one switched on is acted on.
        connect(optSelect[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optSelect_Click();
        });
    }
    connect(cmdOk, &QPushButton::clicked, this, &frmDataType::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDataType::reject);

    // Done after the connections, so that this first check also runs optSelect_Click and disables
    // the separator box.
    optSelect[0]->setChecked(true);
    LIB_CenterForm(this, 0);
}

void frmDataType::optSelect_Click()
{
    const bool separator = optSelect[1]->isChecked();
    txtInput->setEnabled(separator);
    // the box takes the button face while it does not count
    QPalette palette;
    if (!separator)
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    txtInput->setPalette(palette);
    if (separator)
        txtInput->setFocus();
}

void frmDataType::cmdOk_Click()
{
    if (ReaderListOwner *owner = g_oReaderListOwner) {
        owner->r_blnOpen = true;
        // An empty r_strInput with r_blnOpen true means one key per line. With the separator
        // chosen, an input that is empty after trimming sets r_blnOpen to false instead.
        owner->r_strInput = optSelect[1]->isChecked() ? txtInput->text().trimmed() : QString();
        if (optSelect[1]->isChecked() && owner->r_strInput.isEmpty())
            owner->r_blnOpen = false;
    }
    accept();
}

// Overridden so that Escape, which ends in reject as the Cancel button does, also clears the
// choice.
void frmDataType::reject()
{
    if (ReaderListOwner *owner = g_oReaderListOwner) {
        owner->r_strInput.clear();
        owner->r_blnOpen = false;
    }
    QDialog::reject();
}
