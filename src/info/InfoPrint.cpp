/*
 * Collects the columns, rows and headings of a detail grid into one print job and passes it to the
 * report printer, after asking whether to print all rows or the marked ones.
 */
#include "info/InfoPrint.h"

#include "core/LibMessage.h"
#include "info/InfoGrid.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/common/ReportPrint.h"

using namespace Qt::StringLiterals;

namespace info {

void printInfoGrid(const InfoGrid &grid, const QString &tabCaption, const QString &app, const QSet<int> &leftOut)
{
    const platform::OutlineGrid &cells = grid.grid();
    if (cells.rows() <= 1)
        return;
    reports::GridPrint print;
    // Column 0 holds marks and row numbers, so it is not printed.
    for (int c = 1; c < cells.cols(); ++c) {
        if (!leftOut.contains(c))
            print.columns.append(c);
    }
    print.keyColumn = -1;
    print.app = app;
    // Enter prints everything; Cancel keeps to the marked rows
    if (LIB_MsgBox(u"S点击确定打印全部记录，否则打印选中记录"_s) != 1) {
        // These are grid row numbers from 1 on, in the order now shown, so a sorted grid prints
        // its marked rows as sorted.
        print.rows = grid.markedRows();
        if (print.rows.isEmpty()) {
            LIB_MsgBox(kNothingMarked);
            return;
        }
    }
    print.headings = {tabCaption + u"清单"_s, QString(), QString(), reports::tableDateLine(), reports::tableWorkerLine(),
                      QString(), QString()};
    reports::printGrid(cells, print);
}

} // namespace info
