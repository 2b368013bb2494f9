#pragma once

// What the template windows share: the scheme list of their drop-down columns, their message
// box, and the removal of a grid row.

#include "platform/ui/MessageBox.h"

#include <QString>

namespace platform {
class SheetGrid;
}

// The scheme names of the code table, each once, in the table's order, tab-separated.
QString SchemeItems();

// The platform's message box under the program's title; its answer.
int ShowTemplateBox(const QString &text, platform::ui::MessageIcon icon, bool okCancel = false);

// Removes the selected row (a row past the end stands for the last row); nothing without a
// selected row. The selected row becomes 0 when the grid is left empty.
void DeleteSelectedRow(platform::SheetGrid &grid, int &selectedRow);
