/*
 * Puts the two select buttons before the confirm and cancel pair, which follows from
 * addChoiceButtons. The click handlers hold the grid by reference, so it must live as long as the
 * buttons can be clicked.
 */
#include "codes/pickers/RowsPicker.h"

#include "platform/grid/SheetGrid.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

void selectAll(platform::SheetGrid &rows, bool selected)
{
    for (int r = 1; r <= rows.maxRows(); ++r)
        rows.setRowSelected(r, selected);
}

} // namespace

void RowsPicker::addRowButtons(platform::SheetGrid &rows)
{
    cmdSelAll = new QPushButton(u"全选"_s, this);
    cmdUnSelAll = new QPushButton(u"全不选"_s, this);
    addChoiceButtons();
    connect(cmdSelAll, &QPushButton::clicked, this, [&rows] { selectAll(rows, true); });
    connect(cmdUnSelAll, &QPushButton::clicked, this, [&rows] { selectAll(rows, false); });
}
