/*
 * Asks which table an export goes to, a new one or one already in the file, and leaves the answer
 * in g_strExpTable. The two option buttons switch one spot of the dialog between a text field and
 * a list, and choosing the existing table reads the names from g_strExpFile. That global must
 * therefore name the export file before the dialog is used. OK accepts a new table only once it
 * has been created in the file.
 */
#include "accessexport/frmExpAccessTable.h"

#include "accessexport/AccessNames.h"
#include "accessexport/ExportColumns.h"
#include "accessexport/basExportAccess.h"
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
    optTable[0] = new QRadioButton(QStringLiteral("新建表"), this);
    optTable[0]->setObjectName(QStringLiteral("optTable0"));
    optTable[0]->setGeometry(shell::twipsRect(this, 240, 200, 1100, 300));
    // Checked before the signals are connected, so optTable_Click does not run here; hiding
    // cboTable below sets the matching start state.
    optTable[0]->setChecked(true);
    optTable[1] = new QRadioButton(QStringLiteral("现存表"), this);
    optTable[1]->setObjectName(QStringLiteral("optTable1"));
    optTable[1]->setGeometry(shell::twipsRect(this, 1440, 200, 1100, 300));
    Label1 = new QLabel(QStringLiteral("表名"), this);
    Label1->setGeometry(shell::twipsRect(this, 240, 680, 600, 300));
    txtTable = new QLineEdit(this);
    txtTable->setObjectName(QStringLiteral("txtTable"));
    txtTable->setGeometry(shell::twipsRect(this, 840, 640, 2100, 330));
    cboTable = new QComboBox(this);
    cboTable->setObjectName(QStringLiteral("cboTable"));
    cboTable->setGeometry(txtTable->geometry());
    cboTable->hide();
    cmdOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setGeometry(shell::twipsRect(this, 3120, 200, 1035, 345));
    cmdCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(shell::twipsRect(this, 3120, 640, 1035, 345));
    setFixedSize(shell::twipsSize(this, 4400, 1200));
    for (QRadioButton *option : optTable)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles both buttons, one off and one on; the test leaves one call per
            // switch.
            if (on)
                optTable_Click();
        });
    connect(cmdOK, &QPushButton::clicked, this, &frmExpAccessTable::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    LIB_CenterForm(this, 0);
}

void frmExpAccessTable::optTable_Click()
{
    const bool existing = optTable[1]->isChecked();
    txtTable->setVisible(!existing);
    cboTable->setVisible(existing);
    if (!existing)
        return;
    // Emptied first, so that switching back and forth does not list the names twice.
    cboTable->clear();
    QString error;
    const auto tables = ListExportTables(g_strExpFile, &error);
    if (!tables) {
        // The list stays empty after a failure, so its index is -1 and OK does nothing.
        ShowExportError(error);
        return;
    }
    for (const QString &name : *tables) {
        // Access's own system tables carry this prefix and are not offered.
        if (!name.startsWith(QStringLiteral("MSys")))
            cboTable->addItem(name);
    }
}

void frmExpAccessTable::cmdOK_Click()
{
    if (optTable[1]->isChecked()) {
        if (cboTable->currentIndex() < 0)
            return;
        g_strExpTable = cboTable->currentText();
        accept();
        return;
    }
    if (txtTable->text().isEmpty())
        return;
    const QString table = ExportTableName(txtTable->text());
    QString error;
    bool created = false;
    {
        // The block ends the cursor object's life before an error is shown.
        HourglassCursor hourglass;
        created = CreateExportTable(g_strExpFile, table, AccessFieldNames(ExportHeaders()), &error);
    }
    if (!created) {
        ShowExportError(error);
        reject();
        return;
    }
    g_strExpTable = table;
    accept();
}
