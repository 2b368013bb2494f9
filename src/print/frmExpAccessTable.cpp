/*
 * Lets the user name a new table or pick one that is already in the Access file. The two radio
 * buttons swap a line edit and a combo box that share one place in the window, and the combo box
 * is filled from the file again at each switch to the existing-table option. OK creates a table
 * only for the new-table option and sets g_strExpTable after that has succeeded.
 */
#include "print/frmExpAccessTable.h"

#include "print/DialogParts.h"
#include "print/AccessNames.h"
#include "print/basExport.h"
#include "print/basExportAccess.h"
#include "core/LibText.h"
#include "shell/WindowTwips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmExpAccessTable::frmExpAccessTable(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("导出到"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    optTable[0] = addOption(this, QStringLiteral("新建表"), QStringLiteral("optTable0"), 240, 200, 1100);
    optTable[0]->setChecked(true);
    optTable[1] = addOption(this, QStringLiteral("现存表"), QStringLiteral("optTable1"), 1440, 200, 1100);
    Label1 = new QLabel(QStringLiteral("表名"), this);
    Label1->setGeometry(shell::twipsRect(this, 240, 680, 600, 300));
    txtTable = new QLineEdit(this);
    txtTable->setObjectName(QStringLiteral("txtTable"));
    txtTable->setGeometry(shell::twipsRect(this, 840, 640, 2100, 330));
    cboTable = new QComboBox(this);
    cboTable->setObjectName(QStringLiteral("cboTable"));
    cboTable->setGeometry(txtTable->geometry());
    cboTable->hide();
    std::tie(cmdOK, cmdCancel) = addOkCancel(this, {3120, 200}, {3120, 640}, {1035, 345});
    setFixedSize(shell::twipsSize(this, 4400, 1200));
    for (QRadioButton *option : optTable)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles both buttons, one off and one on. Reacting to the one turned on
            // reads the table list once per switch.
            if (on)
                optTable_Click();
        });
    connect(cmdOK, &QPushButton::clicked, this, &frmExpAccessTable::cmdOK_Click);
    LIB_CenterForm(this, 0);
}

void frmExpAccessTable::optTable_Click()
{
    const bool existing = optTable[1]->isChecked();
    txtTable->setVisible(!existing);
    cboTable->setVisible(existing);
    if (!existing)
        return;
    cboTable->clear();
    QString error;
    const auto tables = ListExportTables(g_strExpFile, &error);
    if (!tables) {
        ShowExportError(error);
        return;
    }
    for (const QString &name : *tables) {
        // Names that begin with MSys belong to the system tables of Access and are not offered as
        // targets.
        if (!name.startsWith(QStringLiteral("MSys")))
            cboTable->addItem(name);
    }
}

void frmExpAccessTable::cmdOK_Click()
{
    if (optTable[1]->isChecked()) {
        // The index is -1 while the list is empty, as after a failed listing, and the dialog then
        // stays open.
        if (cboTable->currentIndex() < 0)
            return;
        g_strExpTable = cboTable->currentText();
        accept();
        return;
    }
    if (txtTable->text().isEmpty())
        return;
    const QString table = ExportTableName(txtTable->text());
    if (!CreateResultTable(table)) {
        reject();
        return;
    }
    g_strExpTable = table;
    accept();
}
