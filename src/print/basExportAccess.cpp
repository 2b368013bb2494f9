/*
 * Carries grids and result sets into tables of an Access file, and holds the file operations that
 * this needs. Both exports put the file name into g_strExpFile, clear g_strExpTable, let
 * prepareTableDialog create a new file if needed, and then show a table dialog. For a spread, the
 * rows are written here once the dialog has left a table name; for an outline grid, the dialog
 * receives the grid itself. The column list must be built beforehand, since field names and cells
 * both follow its order.
 */
#include "print/basExportAccess.h"

#include "platform/ui/WaitCursor.h"
#include "print/AccessNames.h"
#include "print/basExport.h"
#include "print/frmExp2Table.h"
#include "print/frmExpTable.h"
#include "core/LibConfig.h"
#include "core/LibLog.h"
#include "core/LibMessage.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/DoEvents.h"
#include "platform/ui/SaveFileDialog.h"
#include "shell/clsProgressBar.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>

using platform::access::AccessDatabase;

void ShowExportError(const QString &text)
{
    // The leading "E" goes to the message box only; the log gets the plain text.
    LIB_MsgBox(u'E' + text);
    LIB_WriteLogFile(ExportLogProc, text);
}

QString AskExportFile(QWidget *owner, const QString &title, const QString &folder, const QString &filter,
                      const QString &defaultExt)
{
    platform::ui::CommonDialog dialog;
    dialog.DialogTitle = title;
    dialog.InitDir = folder;
    dialog.Filter = filter;
    dialog.DefaultExt = defaultExt;
    // An existing Access file is appended to, not replaced: the callers ask their own questions.
    dialog.OverwritePrompt = false;
    dialog.ShowSave(owner);
    return dialog.FileName;
}

bool CreateExportDatabase(const QString &file, QString *error)
{
    AccessDatabase db;
    if (db.createDatabase(file))
        return true;
    *error = db.errorText();
    return false;
}

std::optional<QStringList> ListExportTables(const QString &file, QString *error)
{
    AccessDatabase db;
    if (!db.open(file)) {
        *error = db.errorText();
        return std::nullopt;
    }
    QStringList names;
    for (const auto &def : db.tableDefs()) {
        // A table with any attribute set is left out of the list.
        if (def.attributes == 0)
            names << def.name;
    }
    db.close();
    return names;
}

bool CreateExportTable(const QString &file, const QString &table, const QStringList &fields, QString *error)
{
    AccessDatabase db;
    {
        // The inner block ends the hourglass before the error is handled, so it is gone when the
        // caller shows a message.
        platform::ui::WaitCursor hourglass;
        // The close counts as part of the work: a table whose file does not close properly is
        // reported as failed.
        if (db.open(file) && db.createTable(table, fields) && db.close())
            return true;
    }
    *error = db.errorText();
    // Closed only after the error text is taken, so that this close cannot replace the reason.
    db.close();
    return false;
}

bool CreateResultTable(const QString &table)
{
    QString error;
    if (CreateExportTable(g_strExpFile, table, AccessFieldNames(ExportHeaders()), &error))
        return true;
    ShowExportError(error);
    return false;
}

bool InsertExportRow(AccessDatabase &db, const QString &table, const QStringList &fields, const QStringList &cells)
{
    QStringList names;
    QStringList values;
    names.reserve(fields.size());
    values.reserve(fields.size());
    for (qsizetype i = 0; i < fields.size() && i < cells.size(); ++i) {
        // Names and values grow together and stay paired: fields A, B, C with cells "x", "", "z"
        // insert x into A and z into C.
        if (!cells[i].isEmpty()) {
            names << fields[i];
            values << cells[i];
        }
    }
    // A row without any text counts as written, so it does not stop the export.
    return names.isEmpty() || db.insertRow(table, names, values);
}

bool WriteExportRows(const QStringList &fields, int first, int last, const std::function<QString(int row, int i)> &cell,
                     const std::function<bool(int written)> &progress, QString *error)
{
    AccessDatabase db;
    if (!db.open(g_strExpFile)) {
        *error = db.errorText();
        return false;
    }
    // A yield and a bar step per row took most of the time: both come only now and then.
    platform::ui::EventPacer pacer;
    QStringList cells;
    for (int r = first; r <= last; ++r) {
        // Progress is asked only after a yield, when a press of Cancel can have arrived. At row 11
        // of an export from row 1 it is told 10, the rows already done.
        if (pacer.yield() && !progress(r - first))
            break;
        cells.clear();
        for (int i = 0; i < g_lExpColCount; ++i)
            cells << cell(r, i);
        if (!InsertExportRow(db, g_strExpTable, fields, cells)) {
            *error = db.errorText();
            db.close();
            return false;
        }
    }
    // A stop by progress arrives here as well and returns true, so a caller that must tell a stop
    // from a full export has to check for itself.
    if (!db.close()) {
        *error = db.errorText();
        return false;
    }
    progress(last - first + 1);
    return true;
}

namespace {

// Steps shared by both exports before their table dialog shows: the file created when it is
// new, the dialog's mode, its table list. False, with the failure shown, when that fails.
bool prepareTableDialog(ExpTableDialog &dialog)
{
    // Mode 1 stands for an existing file and 0 for a new one; it is set before the file is
    // created, which would change the answer.
    dialog.mode = QFileInfo::exists(g_strExpFile) ? 1 : 0;
    QString error;
    if (dialog.mode == 0 && !CreateExportDatabase(g_strExpFile, &error)) {
        ShowExportError(error);
        return false;
    }
    if (!dialog.load()) {
        ShowExportError(dialog.loadError());
        return false;
    }
    return true;
}

} // namespace

void ExportGridToAccess(platform::OutlineGrid &grid, int firstDataRow, QWidget *owner)
{
    BuildExportColumns(grid);
    const QString file = AskExportFile(owner, QStringLiteral("保存到Access文件"), LIB_GetSysVar(12).toString(),
                                       QStringLiteral("Microsoft Acess文件|*.mdb"), QStringLiteral("mdb"));
    if (file.isEmpty())
        return;
    g_strExpFile = file;
    // Cleared so that the table of an earlier export is not taken for this one.
    g_strExpTable.clear();
    frmExp2Table dialog(owner);
    dialog.vsfExp = &grid;
    // The row is passed on as a 16-bit number and must not exceed 32767.
    dialog.iRowStart = qint16(firstDataRow);
    if (prepareTableDialog(dialog))
        dialog.exec();
}

void SaveResultToAccess(platform::SheetGrid &spread, const QString &file, QWidget *owner)
{
    g_strExpFile = file;
    g_strExpTable.clear();
    frmExpTable dialog(owner);
    if (!prepareTableDialog(dialog))
        return;
    dialog.exec();
    // An empty name after the dialog means that no table was chosen, and nothing is written.
    if (g_strExpTable.isEmpty())
        return;

    // Built by the same calls as in CreateResultTable, so the names match the fields of a table
    // made there.
    const QStringList fields = AccessFieldNames(ExportHeaders());
    clsProgressBar progress;
    progress.setMax(spread.maxRows());
    progress.setMin(0);
    progress.setTitle(QStringLiteral("正在导出数据..."));
    progress.Show();
    int shown = 0;
    QString failure;
    const bool written = WriteExportRows(
        fields, 1, spread.maxRows(),
        [&spread](int row, int i) { return spread.getText(g_arrExpCols[i].lGridCol, row); },
        [&](int rows) {
            // The callback is told a total, but the bar takes steps: the difference to shown is
            // added in pieces of at most 32767.
            for (; shown < rows; shown += qint16(std::min(rows - shown, int(INT16_MAX))))
                progress.ValueAdd(qint16(std::min(rows - shown, int(INT16_MAX))));
            return !progress.Interrupt();
        },
        &failure);
    if (!written) {
        LIB_WriteLogFile(ExportLogProc, failure);
        LIB_MsgBox(QStringLiteral("ECM206"));
        return;
    }
    // A stopped export also returns true, so the success message depends on this question.
    if (!progress.Interrupt())
        LIB_MsgBox(QStringLiteral("I数据已成功保存!"));
}
