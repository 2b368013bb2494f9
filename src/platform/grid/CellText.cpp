#include "platform/grid/CellText.h"

#include "platform/text/WholeCharacters.h"

#include <cmath>

namespace platform {

namespace {

const QChar Mark(0x2026);

// A glyph is at least a unit of the device wide: no more characters than this fit in a length.
qsizetype units(double length)
{
    return qsizetype(std::ceil(std::max(length, 0.0))) + 1;
}

} // namespace

QString shownCellText(const QString &text, const QFontMetricsF &metrics, const QSizeF &room, bool wrap)
{
    // a wrapped line ends at the latest after as many characters as a line can show
    const qsizetype lines = wrap ? units(room.height() / std::max(metrics.lineSpacing(), 1.0)) : 1;
    const qsizetype most = units(room.width()) * lines;
    if (wrap)
        return text.size() > most ? text::leftWhole(text, most) : text;
    if (text.size() <= most)
        return metrics.elidedText(text, Qt::ElideRight, room.width());
    return metrics.elidedText(text::leftWhole(text, most) + Mark, Qt::ElideRight, room.width());
}

QString cutCellLine(const QString &line, const QFontMetricsF &metrics, double room, Qt::TextElideMode hidden)
{
    const qsizetype most = units(room);
    if (hidden == Qt::ElideLeft) {
        qsizetype from = std::max<qsizetype>(line.size() - most, 0);
        if (from > 0 && line.at(from).isLowSurrogate())
            ++from;
        return metrics.elidedText(Mark + line.mid(from), Qt::ElideLeft, room);
    }
    return metrics.elidedText(text::leftWhole(line, most) + Mark, Qt::ElideRight, room);
}

} // namespace platform
