#pragma once

// Prints an information window's tab as a user would and reads what went to the preview: the
// print table's rows (cells joined by "|", row 0 the headings), the seven heading lines and the
// report key; the preview is closed once it shows.

#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"

#include <QAction>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>

namespace ravstat::test {

struct PrintedTab
{
    QStringList rows;     // empty when nothing was printed
    QStringList headings; // of the last preview shown
    QString app;
};

inline void printTab(QAction &print, PrintedTab &printed)
{
    using namespace Qt::StringLiterals;
    g_lPrintRows = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (!frmFlexPrint::exists() || !frmFlexPrint::instance().isVisible())
            return;
        watch.stop();
        printed.headings.clear();
        for (int line = 0; line < 7; ++line)
            printed.headings << frmFlexPrint::instance().lblInfo(line).toPlainText();
        printed.app = frmFlexPrint::instance().m_strApp;
        frmFlexPrint::instance().close();
    });
    watch.start(10);
    print.trigger();
    printed.rows.clear();
    for (int r = 0; r <= g_lPrintRows; ++r) {
        QStringList cells;
        for (int c = 0; c <= g_lPrintCols; ++c)
            cells << g_vPrintData(c, r).toString();
        printed.rows << cells.join(u'|');
    }
}

} // namespace ravstat::test
