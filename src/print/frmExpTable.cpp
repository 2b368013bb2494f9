/*
 * Creates the table first if the new-table option is checked, and sets g_strExpTable only after
 * that; a failed creation rejects the dialog, and an empty name leaves it open.
 */
#include "print/frmExpTable.h"

#include "print/AccessNames.h"
#include "print/basExport.h"
#include "print/basExportAccess.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int NewTableHeight = 1600;
constexpr int ListHeight = 3015;

} // namespace

frmExpTable::frmExpTable(QWidget *parent) : ExpTableDialog(parent, NewTableHeight, ListHeight) {}

void frmExpTable::cmdOK_Click()
{
    if (txtTable->text().isEmpty())
        return;
    const QString table = ExportTableName(txtTable->text());
    if (optTable[0]->isChecked()) {
        if (!CreateResultTable(table)) {
            reject();
            return;
        }
    }
    g_strExpTable = table;
    accept();
}
