/*
 * Small helpers for the template windows, built on the scheme code table, the platform's message
 * box and the grid.
 */
#include "templates/TemplateDialogs.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"

#include <QCoreApplication>
#include <QStringList>

QString SchemeItems()
{
    QStringList names;
    for (int r = 1; r <= g_arrClsSchemeTbl.recordCount(); ++r) {
        const QString name = g_arrClsSchemeTbl.text(1, r + 1);
        // A name found again is dropped, so the first record of that name sets its place in the
        // list.
        if (!names.contains(name))
            names.append(name);
    }
    return names.join(u'\t');
}

int ShowTemplateBox(const QString &text, platform::ui::MessageIcon icon, bool okCancel)
{
    platform::ui::MessageBoxStyle style;
    style.icon = icon;
    style.buttons = okCancel ? platform::ui::MessageButtons::OkCancel : platform::ui::MessageButtons::Ok;
    return platform::ui::showMessageBox(QCoreApplication::applicationName(), text, style);
}

void DeleteSelectedRow(platform::SheetGrid &grid, int &selectedRow)
{
    if (selectedRow <= 0 || grid.maxRows() == 0)
        return;
    grid.setRedraw(false);
    // With selected row 5 in a grid of 3 rows, row 3 goes and the selection stays 5, so the next
    // call removes row 2.
    grid.deleteRows(qMin(selectedRow, grid.maxRows()), 1);
    grid.setRedraw(true);
    if (grid.maxRows() == 0)
        selectedRow = 0;
}
