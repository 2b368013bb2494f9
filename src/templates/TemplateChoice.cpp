/*
 * Loads the chosen template into the shared sets g_arrSubStatTbl (classes) and g_arrTplClsComp
 * (their ranges) and then writes the grid from them. The load has to come first, because both
 * listings read nothing but these sets.
 */
#include "templates/TemplateChoice.h"

#include "codes/basStat.h"
#include "platform/grid/SheetGrid.h"
#include "templates/frmTmpSetTemplate.h"

using namespace Qt::StringLiterals;
using platform::SheetRange;

namespace {

void listNamesAndCodes(platform::SheetGrid &grid)
{
    const int classes = g_arrSubStatTbl.recordCount();
    grid.setMaxRows(classes);
    grid.clearText(SheetRange::all());
    for (int k = 1; k <= classes; ++k) {
        // Records start at row 2 of a result set, so class k is read from row k + 1; field 0 holds
        // the code, field 1 the name.
        grid.setText(1, k, g_arrSubStatTbl.text(1, k + 1));
        grid.setText(2, k, g_arrSubStatTbl.text(0, k + 1));
    }
}

void listNamesAndRanges(platform::SheetGrid &grid)
{
    const int classes = g_arrSubStatTbl.recordCount();
    grid.setMaxRows(classes + 1);
    grid.clearText(SheetRange::block(1, 1, 7, classes + 1));
    for (int k = 1; k <= classes; ++k)
        grid.setText(1, k, g_arrSubStatTbl.text(1, k + 1));
    for (int r = 1; r <= g_arrTplClsComp.recordCount(); ++r) {
        const QString code = g_arrTplClsComp.text(0, r + 1);
        for (int k = 1; k <= classes; ++k) {
            if (g_arrSubStatTbl.text(0, k + 1) != code)
                continue;
            const QString ranges = g_arrTplClsComp.text(2, r + 1);
            const QString cell = grid.getText(2, k);
            // A class with the range records "A" and "B~C" ends up as "A;B~C". A record whose code
            // matches no class is not shown.
            grid.setText(2, k, cell.trimmed().isEmpty() ? ranges : cell + u';' + ranges);
            break;
        }
    }
    grid.setText(1, classes + 1, u"馆藏合计"_s);
}

} // namespace

bool subLoadTemplate(platform::SheetGrid &grid, ClassGridForm form)
{
    if (g_strTemplateCode.trimmed().isEmpty())
        LoadTmpTemplate();
    else if (LoadStatTemplate(g_strTemplateCode) < 0)
        return false;
    grid.setRedraw(false);
    if (form == ClassGridForm::NamesAndCodes)
        listNamesAndCodes(grid);
    else
        listNamesAndRanges(grid);
    grid.setRedraw(true);
    return true;
}
