/*
 * Writes the data rows of a flex grid into a table of the Access file named by g_strExpFile.
 * cmdOK_Click derives the field names from the export headers, creates the table if the new-table
 * option is checked, and then gives WriteExportRows one callback that reads a cell and one that
 * moves the progress bar. A failed create or insert goes through fail, which closes the dialog as
 * rejected.
 */
#include "print/frmExp2Table.h"

#include "print/AccessNames.h"
#include "print/basExport.h"
#include "print/basExportAccess.h"
#include "core/LibBaseData.h"
#include "core/LibError.h"
#include "platform/RuntimeError.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/ui/MessageBox.h"
#include "shell/WindowTwips.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int NewTableHeight = 1500;
constexpr int ListHeight = 3015;
constexpr int ProgressRoom = 300;
// The run-time error number of a failure of the database engine.
constexpr qint32 EngineErrorNumber = 3000;

} // namespace

frmExp2Table::frmExp2Table(QWidget *parent) : ExpTableDialog(parent, NewTableHeight, ListHeight)
{
    prgExp = new QProgressBar(this);
    prgExp->setObjectName(QStringLiteral("prgExp"));
    prgExp->setTextVisible(false);
    prgExp->hide();
}

void frmExp2Table::reject()
{
    if (!m_exporting)
        QDialog::reject();
}

void frmExp2Table::fail(const QString &text)
{
    // The error has to be stored first, because LIB_ShowError takes no text of its own.
    platform::setRuntimeError(EngineErrorNumber, text);
    LIB_ShowError();
    // Cleared before closing, since reject() ignores requests while the flag is set.
    m_exporting = false;
    QDialog::reject();
}

void frmExp2Table::cmdOK_Click()
{
    if (txtTable->text().isEmpty() || !vsfExp)
        return;
    const QStringList fields = AccessFieldNames([] {
        QStringList derived;
        for (const QString &header : ExportHeaders())
            derived << DerivedFieldName(header);
        return derived;
    }());
    const QString table = ExportTableName(txtTable->text());
    QString error;
    if (optTable[0]->isChecked()) {
        if (!CreateExportTable(g_strExpFile, table, fields, &error))
            return fail(error);
    }
    g_strExpTable = table;
    if (g_strExpTable.isEmpty())
        return;

    m_exporting = true;
    for (QWidget *control : std::initializer_list<QWidget *>{Frame1, cmdOK, cmdCancel, lstTable})
        control->setEnabled(false);
    // The window grows by 300 twips first; the bar is then placed from the new height(), 255 twips
    // above the bottom edge.
    setFixedHeight(height() + shell::twipsSize(this, 0, ProgressRoom).height());
    prgExp->setGeometry(shell::twipsRect(this, 105, 0, 4395, 255).translated(0, height() - shell::twipsSize(this, 0, 255).height()));
    // The range is the number of data rows: 11 grid rows with iRowStart 1 give 10. It cannot fall
    // below 0.
    prgExp->setRange(0, std::max(0, vsfExp->rows() - iRowStart));
    prgExp->setValue(0);
    prgExp->show();
    const platform::OutlineGrid &grid = *vsfExp;
    if (!WriteExportRows(
            fields, iRowStart, grid.rows() - 1,
            [&grid](int row, int i) { return grid.textMatrix(row, g_arrExpCols[i].lGridCol); },
            [this](int rows) {
                prgExp->setValue(rows);
                return true;
            },
            &error))
        return fail(error);
    m_exporting = false;
    platform::ui::showMessageBox(LIB_GetSysPara(1).toString(), QStringLiteral("数据导出完毕!"),
                                 {platform::ui::MessageIcon::Information, platform::ui::MessageButtons::Ok});
    accept();
}
