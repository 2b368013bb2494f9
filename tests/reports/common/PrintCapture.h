#pragma once

// What a report window hands to the print preview, caught as a test presses its print button:
// the preview closes as soon as it opens, and its heading lines and the print table's cells
// are read back as texts.

#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"

#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>

namespace ravstat::test {

// The preview's seven heading lines as the last print wrote them.
inline QStringList g_printedHeadings;

// Print columns `firstCol` to the last of the print rows `firstRow` to g_lPrintRows, joined by
// "|", after pressing print; none when nothing was handed over.
inline QStringList printedRows(QPushButton &print, int firstRow = 1, int firstCol = 1)
{
    g_lPrintRows = -1;
    QTimer::singleShot(0, [] {
        g_printedHeadings.clear();
        for (int line = 0; line < 7; ++line)
            g_printedHeadings << frmFlexPrint::instance().lblInfo(line).toPlainText();
        frmFlexPrint::instance().close();
    });
    print.click();
    QStringList rows;
    for (int r = firstRow; r <= g_lPrintRows; ++r) {
        QStringList cells;
        for (int c = firstCol; c <= g_lPrintCols; ++c)
            cells << g_vPrintData(c, r).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace ravstat::test
