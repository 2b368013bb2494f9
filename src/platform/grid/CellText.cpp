#include "platform/grid/CellText.h"

#include "platform/text/WholeCharacters.h"

#include <cmath>

namespace platform {

QString shownCellText(const QString &text, const QFontMetricsF &metrics, const QSizeF &room, bool wrap)
{
    const auto units = [](double length) { return qsizetype(std::ceil(std::max(length, 0.0))) + 1; };
    // a wrapped line ends at the latest after as many characters as a line can show
    const qsizetype lines = wrap ? units(room.height() / std::max(metrics.lineSpacing(), 1.0)) : 1;
    const qsizetype most = units(room.width()) * lines;
    if (wrap)
        return text.size() > most ? text::leftWhole(text, most) : text;
    if (text.size() <= most)
        return metrics.elidedText(text, Qt::ElideRight, room.width());
    return metrics.elidedText(text::leftWhole(text, most) + QChar(0x2026), Qt::ElideRight, room.width());
}

} // namespace platform
