#pragma once

// The preview's exports (its menu "导出(&E)"): the table as it stands on the design page,
// with the heading boxes, as a text file, an Excel workbook, an HTML page or an XML document.
// The exported columns are 1 to the last that are shown, in display order; the rows the data
// rows from row 2 on (row 1 is the hidden specification row).

class frmFlexPrint;

namespace platform::ui {
class CommonDialog;
}

// The preview's save dialog, shared by its exports.
platform::ui::CommonDialog &previewFileDialog();

// "导出文本文件": GBK text, the title, a rule, boxes 1 to 5, a rule, the headings and the rows,
// columns joined by "|", lines ended by CR LF; asks "WCF011" before it replaces a file.
void ExportGridText(frmFlexPrint &preview);
// "导出Excel文件": the workbook of ExportGridToExcel with box 0 as the title and boxes 1 to 6
// as the sub-heading.
void ExportPreviewExcel(frmFlexPrint &preview);
// "导出html文件": one GBK line declaring "gb2312"; every text of the boxes and cells escaped.
void ExportPreviewHtml(frmFlexPrint &preview);
// "导出xml文件": root "aa", one "bb" per data row, the cells named by their headings.
void ExportPreviewXml(frmFlexPrint &preview);
