#pragma once

// What the report window tests read back: the texts of a result grid and the first page of a
// print through the preview into a PDF file.

#include "platform/Twips.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SheetGrid.h"
#include "platform/print/PrintDialogs.h"
#include "print/frmFlexPrint.h"
#include "../platform/print/PdfText.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

namespace ravstat::test {

// Column col of every data row.
inline QStringList column(const platform::SheetGrid &grid, int col)
{
    QStringList texts;
    for (int row = 1; row <= grid.maxRows(); ++row)
        texts << grid.getText(col, row);
    return texts;
}

// The texts of one row, columns from to to.
inline QStringList row(const platform::SheetGrid &grid, int r, int from, int to)
{
    QStringList texts;
    for (int col = from; col <= to; ++col)
        texts << grid.getText(col, r);
    return texts;
}

// Columns from to to of every data row.
inline QList<QStringList> rows(const platform::SheetGrid &grid, int from, int to)
{
    QList<QStringList> list;
    for (int r = 1; r <= grid.maxRows(); ++r)
        list.append(row(grid, r, from, to));
    return list;
}

// The cells of the shown columns, headings and row numbers included, whose text is wider
// than its column less the cell's margins, so that the grid draws it cut with a mark; as
// "column,row:text".
inline QStringList cutCells(const platform::SheetGrid &grid)
{
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetricsF plain(grid.font(), &grid);
    const QFontMetricsF heading(bold, &grid);
    QStringList cut;
    for (int col = 0; col <= grid.maxCols(); ++col) {
        if (grid.colHidden(col))
            continue;
        const double room = platform::twipsToPixels(grid.colWidthToTwips(grid.colWidth(col)), &grid) - 4.0;
        for (int r = 0; r <= grid.maxRows(); ++r) {
            const QString text = grid.getText(col, r);
            const QFontMetricsF &metrics = r == 0 || col == 0 ? heading : plain;
            for (const QString &line : text.split(u'\n'))
                if (metrics.horizontalAdvance(line) > room)
                    cut << QString::number(col) + u',' + QString::number(r) + u':' + text;
        }
    }
    return cut;
}

// Every row of the grid shows, up to its last row in the view's rows (a sheet's maxRows(), an
// outline's rows() - 1): the row ends inside the view, which has nothing to scroll down to and
// no vertical bar.
inline bool everyRowShows(const QWidget &grid, int lastRow)
{
    const auto *view = grid.findChild<platform::GridView *>();
    // the row's place first, which brings the view's scroll range up to date
    return view && view->cellRect(lastRow, 1).bottom() < view->viewport()->height()
        && view->verticalScrollBar()->maximum() == 0 && !view->verticalScrollBar()->isVisible();
}

inline bool everyRowShows(const platform::SheetGrid &grid)
{
    return everyRowShows(grid, grid.maxRows());
}

// The window's frame stands between the screen's top and bottom (the offscreen screen is
// narrower than some windows open).
inline bool withinScreenHeight(const QWidget &window)
{
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    return frame.top() >= screen.top() && frame.bottom() <= screen.bottom();
}

// Prints through the preview that the button opens, into a PDF file; the text of its page
// (from 1; 0 all pages), in layout with the texts of a printed line on one line, and in
// *pages its page count.
inline QString printToPdf(QPushButton *print, int page = 1, int *pages = nullptr, bool layout = false)
{
    using namespace Qt::StringLiterals;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"report.pdf"_s);
    platform::print::setPrintDialogResponder([&](platform::print::PrintDialogKind, QPrinter &printer) {
        printer.setOutputFileName(file);
        return true;
    });
    QTimer::singleShot(0, [] {
        frmFlexPrint &preview = frmFlexPrint::instance();
        preview.menuPrint();
        preview.close();
    });
    print->click();
    platform::print::setPrintDialogResponder({});
    if (pages)
        *pages = pdfPageCount(file);
    if (qEnvironmentVariableIsSet("KEEP_PDF"))
        QFile::copy(file, qEnvironmentVariable("KEEP_PDF"));
    return pdfPageText(file, page, layout);
}

// The title of the preview that the button opens, which is closed again.
inline QString previewTitle(QPushButton *print)
{
    QString title;
    QTimer::singleShot(0, [&title] {
        frmFlexPrint &preview = frmFlexPrint::instance();
        title = preview.windowTitle();
        preview.close();
    });
    print->click();
    return title;
}

} // namespace ravstat::test
