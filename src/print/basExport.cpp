/*
 * Exports grids to workbooks and text files, and hands the Access kind on to SaveResultToAccess.
 * Two small adapters present an outline grid or a spread as a table with rows and columns counted
 * from 0, which the workbook writer reads cell by cell. BuildExportColumns fills the global column
 * list, which the Unicode text writer and the Access export then follow, so it has to run before
 * them. SaveResultToFile gathers the result of its text and Excel branches in one Outcome and
 * reports it at the end.
 */
#include "print/basExport.h"

#include "print/basExportAccess.h"

#include "core/LibConfig.h"
#include "core/LibLog.h"
#include "core/LibMessage.h"
#include "platform/excel/Biff8Workbook.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/ui/DoEvents.h"
#include "platform/ui/SaveFileDialog.h"
#include "shell/clsProgressBar.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <cstdint>

using namespace Qt::StringLiterals;
using platform::GridExportTable;
using platform::OutlineGrid;
using platform::SheetGrid;

namespace {

constexpr qsizetype kFlushBytes = 1 << 20;

void appendColumn(const QString &heading, int col)
{
    // The count is set again after each append, so that list and count agree.
    g_arrExpCols.append({heading, col});
    g_lExpColCount = qint32(g_arrExpCols.size());
}

// The outline grid under the three rows that ExportGridToExcel puts above its data.
class OutlineWorkbookTable final : public GridExportTable
{
public:
    // The grid is held by reference and must outlive this table; the two texts are copied.
    OutlineWorkbookTable(const OutlineGrid &grid, const QString &subTitle, const QString &title)
        : m_grid(grid), m_subTitle(subTitle), m_title(title)
    {
    }
    QString name() const override { return u"Sheet1"_s; }
    // The fixed rows give way to the three added ones: a grid of 20 rows with 1 fixed gives 3 + 20
    // - 1 = 22.
    int rowCount() const override { return kAdded + m_grid.rows() - m_grid.fixedRows(); }
    int columnCount() const override { return m_grid.cols(); }
    QString text(int row, int col) const override
    {
        if (row >= kAdded)
            return m_grid.textMatrix(dataRow(row), col);
        // The heading comes from grid row 0, whatever the number of fixed rows; a hidden column
        // gets an empty heading cell.
        if (row == 2)
            return m_grid.colHidden(col) ? QString() : m_grid.textMatrix(0, col);
        // The title and sub-heading rows: the text in the second cell, a blank after every
        // visible column in the cell that follows it.
        const QString &text = row == 0 ? m_title : m_subTitle;
        // With four visible columns and the title "T" the cells are "", "T ", " " and " ".
        const QString blank = col >= 1 && !m_grid.colHidden(col - 1) ? u" "_s : QString();
        return col == 1 ? text + blank : blank;
    }
    bool rowHidden(int row) const override { return row >= kAdded && m_grid.rowHidden(dataRow(row)); }
    bool columnHidden(int col) const override { return m_grid.colHidden(col); }
    QString columnHeading(int col) const override { return m_grid.textMatrix(0, col); }
    int headingRows() const override { return kAdded; }

private:
    static constexpr int kAdded = 3;
    // With one fixed row, table row 3 is grid row 1, the first data row.
    int dataRow(int row) const { return row - kAdded + m_grid.fixedRows(); }

    const OutlineGrid &m_grid;
    QString m_subTitle;
    QString m_title;
};

// The spread's heading row, then its data rows; every column.
class SpreadWorkbookTable final : public GridExportTable
{
public:
    explicit SpreadWorkbookTable(const SheetGrid &grid) : m_grid(grid) {}
    QString name() const override { return u"ExpA"_s; }
    int rowCount() const override { return m_grid.maxRows() + 1; }
    int columnCount() const override { return m_grid.maxCols(); }
    // Spread columns count from 1 and table columns from 0, while row 0 is the heading row in
    // both.
    QString text(int row, int col) const override { return m_grid.getText(col + 1, row); }
    bool rowHidden(int row) const override { return row > 0 && m_grid.rowHidden(row); }
    bool columnHidden(int col) const override { return m_grid.colHidden(col + 1); }
    QString columnHeading(int col) const override { return m_grid.getText(col + 1, 0); }
    bool numeric(int row, int col) const override
    {
        // The heading row stays text even above a number column.
        return row > 0 && m_grid.cellType(col + 1, row) == platform::SheetCellType::Number;
    }
    int headingRows() const override { return 1; }

private:
    const SheetGrid &m_grid;
};

enum class Outcome { Written, Cancelled, Failed };

// Kind 2: UTF-16 LE after a byte-order mark, one line per spread row. The loop gives way to
// the window events as the report builder's fetch does, and the bar moves when it gives way:
// the window only shows it then, and a yield and a count line per row took most of the time.
Outcome writeUnicodeText(const SheetGrid &grid, const QString &file, QString &error)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        return Outcome::Failed;
    }
    clsProgressBar progress;
    progress.setMax(grid.maxRows());
    progress.setMin(0);
    progress.setTitle(u"正在导出数据..."_s);
    progress.Show();

    // One encoder serves the whole file: it puts the byte-order mark before its first output only,
    // and a new one per line would repeat the mark.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QByteArray buffer;
    QString line;
    const auto flush = [&] {
        const bool ok = out.write(buffer) == buffer.size();
        // The buffer is emptied even after a failed write; the failure is not lost, because
        // QSaveFile remembers it and refuses the commit.
        buffer.clear();
        return ok;
    };
    platform::ui::EventPacer pacer;
    int unshown = 0; // rows written since the bar last moved
    const auto showRows = [&] {
        while (unshown > 0) {
            // ValueAdd is given a 16-bit step, so 40000 rows are added as 32767 and then 7233.
            const qint16 step = qint16(std::min(unshown, int(INT16_MAX)));
            progress.ValueAdd(step);
            unshown -= step;
        }
    };
    for (int r = 0; r <= grid.maxRows(); ++r) {
        // The events run before Interrupt is asked, so that a press of Cancel handled in this
        // yield stops the export at once.
        if (pacer.yield())
            showRows();
        if (progress.Interrupt()) {
            // The file is never committed on this path, so a file that already had this name stays
            // as it was.
            out.cancelWriting();
            return Outcome::Cancelled;
        }
        line.clear();
        for (qsizetype i = 0; i < g_arrExpCols.size(); ++i) {
            if (i > 0)
                line += u'|';
            line += grid.getText(g_arrExpCols[i].lGridCol, r);
        }
        line += u"\r\n"_s;
        buffer += encoder.encode(line);
        // Lines collect until about 1 MiB is reached, which saves a write per row. A failed write
        // only leaves the loop; the check after it reports the error.
        if (buffer.size() >= kFlushBytes && !flush())
            break;
        ++unshown;
    }
    // Adds the rows counted since the last yield, which the bar has not yet received.
    showRows();
    if (!flush() || !out.commit()) {
        error = out.errorString();
        return Outcome::Failed;
    }
    return Outcome::Written;
}

} // namespace

void BuildExportColumns(const SheetGrid &grid)
{
    // The old list goes first, so no column of an earlier export remains. Positions are stored as
    // the spread counts them, from 1, and can be passed to getText unchanged.
    g_arrExpCols.clear();
    g_lExpColCount = 0;
    for (int c = 1; c <= grid.maxCols(); ++c)
        if (!grid.colHidden(c))
            appendColumn(grid.getText(c, 0), c);
}

void BuildExportColumns(const OutlineGrid &grid)
{
    g_arrExpCols.clear();
    g_lExpColCount = 0;
    // Unlike the spread, this grid counts its columns from 0, and column 0 is listed too when
    // visible.
    for (int c = 0; c < grid.cols(); ++c)
        if (!grid.colHidden(c))
            appendColumn(grid.textMatrix(0, c), c);
}

QStringList ExportHeaders()
{
    QStringList headers;
    // Both limits hold, so a count larger than the list cannot read past its end.
    for (qint32 i = 0; i < g_lExpColCount && i < g_arrExpCols.size(); ++i)
        headers << g_arrExpCols[i].strHeader;
    return headers;
}

void ExportGridToExcel(OutlineGrid &grid, platform::ui::CommonDialog &dialog, const QString &subTitle,
                       const QString &title)
{
    // This happens before the dialog, so the column types stay changed even when the user cancels.
    for (int c = 0; c < grid.cols(); ++c)
        grid.setColDataType(c, platform::ColDataType::String);
    dialog.DialogTitle = u"保存到Excel文件"_s;
    dialog.Filter = u"Microsoft Excel文件|*.xls"_s;
    dialog.DefaultExt = u"xls"_s;
    // Cleared so that an empty name after ShowSave means that the user cancelled.
    dialog.FileName.clear();
    dialog.OverwritePrompt = true;
    dialog.ShowSave(grid.window());
    if (dialog.FileName.isEmpty())
        return;
    const OutlineWorkbookTable table(grid, subTitle, title);
    QString error;
    if (platform::excel::writeWorkbook(dialog.FileName, {&table}, &error)) {
        LIB_MsgBox(u"I导出到Excel完成！"_s);
        return;
    }
    LIB_MsgBox(u"导出到Excel错误！"_s + error);
    LIB_WriteLogFile(u"ExportGridToExcel"_s, error);
}

void SaveResultToFile(SheetGrid &grid, platform::ui::CommonDialog &dialog)
{
    // Built before the dialog, so the global list is replaced even when no file is chosen. The
    // workbook branch does not use it and takes every column.
    BuildExportColumns(grid);
    dialog.DialogTitle = u"保存到文件..."_s;
    dialog.InitDir = LIB_GetSysVar(12).toString();
    dialog.DefaultExt.clear();
    // The order of these entries is the numbering of ResultFileKind, counted from 1: the second
    // entry is UnicodeText. A new kind must take the same place in both.
    dialog.Filter = u"文本文件(竖线分隔)(GBK)(*.txt)|*.txt|"
                    u"文本文件(竖线分隔)(UNICODE)(*.txt)|*.txt|"
                    u"Acess文件(*.mdb)|*.mdb|"
                    u"Excel文件(*.xls)|*.xls"_s;
    dialog.FileName.clear();
    dialog.OverwritePrompt = true;
    dialog.ShowSave(grid.window());
    if (dialog.FileName.isEmpty())
        return;
    const QString file = dialog.FileName;
    QString error;
    Outcome outcome = Outcome::Failed;
    switch (ResultFileKind(dialog.FilterIndex)) {
    case ResultFileKind::GbkText:
        outcome = grid.exportToTextFile(file, QString(), u"|"_s, QString(), 8, file + u".log"_s) ? Outcome::Written
                                                                                                  : Outcome::Failed;
        // The grid's export returns only true or false, so the text for the log is made here.
        if (outcome == Outcome::Failed)
            error = u"The text file could not be written: "_s + file;
        break;
    case ResultFileKind::UnicodeText:
        outcome = writeUnicodeText(grid, file, error);
        break;
    case ResultFileKind::Access:
        SaveResultToAccess(grid, file, grid.window());
        // Leaves at once because SaveResultToAccess has shown its own messages; going on would
        // report a second time.
        return;
    case ResultFileKind::Excel: {
        const SpreadWorkbookTable table(grid);
        outcome = platform::excel::writeWorkbook(file, {&table}, &error) ? Outcome::Written : Outcome::Failed;
        break;
    }
    // Catches a filter index outside 1 to 4, which the cast lets through.
    default:
        error = u"Unknown file kind %1"_s.arg(dialog.FilterIndex);
        break;
    }
    // A cancelled export matches neither branch and ends without a message.
    if (outcome == Outcome::Written) {
        LIB_MsgBox(u"I数据已成功保存!"_s);
    } else if (outcome == Outcome::Failed) {
        // The reason goes to the log only; the user sees the general message.
        LIB_WriteLogFile(u"SaveResultToFile"_s, error);
        LIB_MsgBox(u"ECM206"_s);
    }
}
