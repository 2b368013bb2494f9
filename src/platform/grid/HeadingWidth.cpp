/*
 * Measures a column's heading in bold, line by line, and turns the widest line from pixels through
 * twips into column units, rounding up so that the text fits.
 */
#include "platform/grid/HeadingWidth.h"

#include "platform/Twips.h"
#include "platform/grid/CellText.h"
#include "platform/text/WholeCharacters.h"
#include "platform/grid/SheetGrid.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace platform {

double headingWidth(const SheetGrid &grid, int col)
{
    const QString heading = grid.getText(col, 0);
    if (heading.isEmpty())
        return 0;
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold, const_cast<SheetGrid *>(&grid));
    int widest = 0;
    for (QStringView line : QStringView(heading).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(text::drawnText(line.trimmed().toString())));
    const double units = grid.twipsToColWidth(int(std::ceil(pixelsToTwips(widest, &grid))));
    // Rounds up to hundredths; the 1e-9 absorbs floating noise, so 12.340000000001 gives 12.34 and
    // not 12.35.
    return std::ceil(units * 100.0 - 1e-9) / 100.0;
}

} // namespace platform
