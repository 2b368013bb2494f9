/*
 * Exports the print preview, its grid together with the texts of its info boxes, as text, Excel,
 * HTML or XML. The text, HTML and XML exports choose the columns with exportedColumns, ask for a
 * file name through askSave and end with a message of success or failure. Text and HTML are built
 * in memory, encoded with toGbk and written by writeAndReport, whereas XML goes through a
 * temporary SheetGrid that writes the file itself. Excel is passed on whole to ExportGridToExcel.
 * All of them share the one dialog of previewFileDialog.
 */
#include "print/FlexPrintExport.h"

#include "print/basExport.h"
#include "print/frmFlexPrint.h"

#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "platform/text/CodePage.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SaveFileDialog.h"
#include "platform/ui/WaitCursor.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using platform::OutlineGrid;

namespace {

// Headings are read from row 0 and records from row 2 on; row 1 is not exported by the text, HTML
// and XML exports.
constexpr int kFirstDataRow = 2;

// Column 0 is left out along with the hidden columns. Headings and records must use the same list,
// or they would no longer line up.
QList<int> exportedColumns(const OutlineGrid &grid)
{
    QList<int> cols;
    for (int c = 1; c < grid.cols(); ++c)
        if (!grid.colHidden(c))
            cols.append(c);
    return cols;
}

QString boxText(frmFlexPrint &preview, int box)
{
    return preview.lblInfo(box).toPlainText();
}

// The texts of boxes first to last joined by single blanks.
QString joinedBoxes(frmFlexPrint &preview, int first, int last)
{
    // An empty box still adds its blank, so "A", "" and "B" give two blanks between A and B.
    QStringList texts;
    for (int box = first; box <= last; ++box)
        texts.append(boxText(preview, box));
    return texts.join(u' ');
}

// Sets every property it relies on at each call, because the dialog is shared and still holds the
// values of the export before.
bool askSave(platform::ui::CommonDialog &dialog, const QString &title, const QString &filter,
             const QString &defaultExt, bool overwritePrompt, QWidget *owner)
{
    dialog.DialogTitle = title;
    dialog.InitDir = LIB_GetSysVar(12).toString();
    dialog.Filter = filter;
    dialog.DefaultExt = defaultExt;
    // With the old name gone, an empty name after ShowSave means that the user cancelled.
    dialog.FileName.clear();
    dialog.OverwritePrompt = overwritePrompt;
    dialog.ShowSave(owner);
    return !dialog.FileName.isEmpty();
}

void reportDone()
{
    platform::ui::MessageBoxStyle style;
    style.icon = platform::ui::MessageIcon::None;
    platform::ui::showMessageBox(LIB_MsgBoxTitle(), u"文件导出完毕！"_s, style);
}

void reportFailure(const QString &file, const QString &reason)
{
    // Both texts go into one arg call, so a "%1" or "%2" inside a file name is not taken for a
    // placeholder.
    LIB_MsgBox(u"E文件导出失败：%1\n%2"_s.arg(file, reason));
}

// Writes the file whole or not at all and reports how it went.
void writeAndReport(const QString &file, const QByteArray &bytes)
{
    QSaveFile out(file);
    // The steps stop at the first one that fails. Until commit succeeds QSaveFile works on a
    // temporary file, so an existing file keeps its content after a failure.
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        reportDone();
    else
        reportFailure(file, out.errorString());
}

QString rowText(const OutlineGrid &grid, int row, const QList<int> &cols)
{
    QStringList cells;
    for (int c : cols)
        cells.append(grid.textMatrix(row, c));
    return cells.join(u'|');
}

QString escaped(const QString &text)
{
    // toHtmlEscaped leaves the single quote alone, so it is replaced here. This must come second:
    // done first, the "&" of "&#39;" would itself be escaped to "&amp;#39;".
    return text.toHtmlEscaped().replace(u'\'', u"&#39;"_s);
}

QString htmlRow(const OutlineGrid &grid, int row, const QList<int> &cols)
{
    QString html = u" <tr> "_s;
    for (int c : cols)
        html += u"<td class='c2'>"_s + escaped(grid.textMatrix(row, c)) + u"</td>"_s;
    return html + u"</tr>"_s;
}

// The intermediate table of the XML export: the exported columns under their headings.
void fillIntermediate(platform::SheetGrid &sheet, const OutlineGrid &grid, const QList<int> &cols)
{
    // A grid of five rows has three records; one with fewer than two rows would give a negative
    // number and counts as none.
    const int rows = std::max(0, grid.rows() - kFirstDataRow);
    sheet.setMaxCols(int(cols.size()));
    sheet.setMaxRows(rows);
    for (qsizetype i = 0; i < cols.size(); ++i) {
        // The sheet's columns are filled from 1 and its row 0 takes the headings, so grid row 2
        // lands in sheet row 1.
        const int col = int(i) + 1;
        sheet.setText(col, 0, grid.textMatrix(0, cols[i]));
        for (int r = 0; r < rows; ++r)
            sheet.setText(col, r + 1, grid.textMatrix(r + kFirstDataRow, cols[i]));
    }
}

} // namespace

// The dialog is created at the first call and lives until the program ends; callers get a
// reference and do not own it.
platform::ui::CommonDialog &previewFileDialog()
{
    static platform::ui::CommonDialog dlgFile;
    return dlgFile;
}

void ExportGridText(frmFlexPrint &preview)
{
    const QString rule(81, u'=');
    platform::ui::CommonDialog &dialog = previewFileDialog();
    // The dialog's own overwrite prompt is off because the question about an existing file follows
    // below.
    if (!askSave(dialog, u"保存到文本文件"_s, u"文本文件|*.txt"_s, QString(), false, &preview))
        return;
    const QString file = dialog.FileName;
    // Any answer other than 1 leaves the existing file as it is.
    if (QFileInfo::exists(file) && LIB_MsgBox(u"WCF011"_s) != 1)
        return;
    const platform::ui::WaitCursor busy;
    const OutlineGrid &grid = preview.grdOrder();
    const QList<int> cols = exportedColumns(grid);
    // The order of the output is box 0, a rule, boxes 1 to 5, a rule, the headings and then the
    // records.
    QStringList lines{boxText(preview, 0), rule};
    for (int box = 1; box <= 5; ++box)
        lines.append(boxText(preview, box));
    lines.append(rule);
    lines.append(rowText(grid, 0, cols));
    for (int r = kFirstDataRow; r < grid.rows(); ++r)
        lines.append(rowText(grid, r, cols));
    QString text = lines.join(u"\r\n"_s) + u"\r\n"_s;
    // toPlainText separates the lines within a box by a bare "\n". The optional "\r" in the
    // pattern also takes in the line ends that are already complete, which would otherwise become
    // "\r\r\n".
    text.replace(QRegularExpression(u"\r?\n"_s), u"\r\n"_s);
    writeAndReport(file, platform::text::toGbk(text));
}

void ExportPreviewExcel(frmFlexPrint &preview)
{
    // The sub-title here takes in boxes 1 to 6, while the text and HTML exports stop at box 5.
    ExportGridToExcel(preview.grdOrder(), previewFileDialog(), joinedBoxes(preview, 1, 6), boxText(preview, 0));
}

void ExportPreviewHtml(frmFlexPrint &preview)
{
    const QString subTitle = joinedBoxes(preview, 1, 5);
    platform::ui::CommonDialog &dialog = previewFileDialog();
    if (!askSave(dialog, u"保存到html文件"_s, u"html文件|*.html"_s, u"html"_s, true, &preview))
        return;
    const platform::ui::WaitCursor busy;
    const OutlineGrid &grid = preview.grdOrder();
    const QList<int> cols = exportedColumns(grid);
    // The charset named in the head tells the browser how to read the bytes that toGbk makes
    // below, so the two must be changed together. Cells refer to the class c2 defined here.
    QString html = u"<html><head>"
                   u" <meta http-equiv=Content-Type content='text/html; charset=gb2312'>"
                   u" <link href='style.css' rel='stylesheet' type='text/css'><STYLE>"
                   u" a,a:link  { font-family: 'Tahoma', 'Verdana', 'Arial'; color: gray; text-decoration: none; }"
                   u" a:visited { font-family: 'Tahoma', 'Verdana', 'Arial'; color: gray; text-decoration: none; }"
                   u" a:active  { font-family: 'Tahoma', 'Verdana', 'Arial'; color: black; text-decoration: none; }"
                   u" a:hover   { font-family: 'Tahoma', 'Verdana', 'Arial'; color: black; text-decoration: none; }"
                   u" body,td,select,input,div,form,textarea,center,option,pre,br {"
                   u" Font -family: 'Tahoma', 'Verdana', 'Arial'; font-size: 9pt; color: black; }"
                   u" body      { margin-top: 2px; margin-right: 2px; margin-bottom: 2px; margin-left: 2px;"
                   u" scrollbar-face-color: white;scrollbar-shadow-color: gainsboro;"
                   u" scrollbar-darkshadow-color: whitesmoke;scrollbar-highlight-color: gainsboro;"
                   u" scrollbar-3dlight-color: whitesmoke;scrollbar-track-color: white;"
                   u" scrollbar-arrow-color: gainsboro;overflow: auto; }"
                   u" .button   { font-family: 'Tahoma', 'Verdana', 'Arial'; background-color: white; height: 20px;"
                   u" border-width: 1px; border-style: solid; border-color: black; }"
                   u" .input    { font-family: 'Tahoma', 'Verdana', 'Arial'; background-color: white;"
                   u" border-width: 1px; border-style: solid; border-color: black; }  }"
                   u" .c1 {background: #e8f0ff;}"
                   u" .c2 {background: #e8f0ff;}"
                   u" .c3 {background: #e8f0ff;}"
                   u" </STYLE><title></title></head><body>"_s;
    html += u"<div align='center'><p><width='20' height='23'> <strong><font size='5'>"_s + escaped(boxText(preview, 0))
        + u"</font></strong></p></div>"_s;
    html += u"<div align='center'><p><width='20' height='23'> <font size='3.5'>"_s + escaped(subTitle)
        + u"</font></p></div>"_s;
    // The headings go through htmlRow like the records, so they are ordinary td cells in the same
    // style.
    html += u"<table width='100%' border='1' cellpadding='0' cellspacing='2'>"_s + htmlRow(grid, 0, cols);
    for (int r = kFirstDataRow; r < grid.rows(); ++r)
        html += htmlRow(grid, r, cols);
    html += u"</table><br></body></html>\r\n"_s;
    writeAndReport(dialog.FileName, platform::text::toGbk(html));
}

void ExportPreviewXml(frmFlexPrint &preview)
{
    const OutlineGrid &grid = preview.grdOrder();
    platform::SheetGrid spdOrder;
    spdOrder.setObjectName(u"spdOrder"_s);
    // The sheet is filled before the file name is asked for and is a local object, so a cancelled
    // dialog simply discards it.
    fillIntermediate(spdOrder, grid, exportedColumns(grid));
    platform::ui::CommonDialog &dialog = previewFileDialog();
    if (!askSave(dialog, u"保存到xml文件"_s, u"xml文件|*.xml"_s, u"xml"_s, true, &preview))
        return;
    // The export tells only whether it succeeded, so the failure message carries the fixed text
    // "XML" in place of a reason.
    if (spdOrder.exportToXml(dialog.FileName, u"aa"_s, u"bb"_s, 0, QString()))
        reportDone();
    else
        reportFailure(dialog.FileName, u"XML"_s);
}
