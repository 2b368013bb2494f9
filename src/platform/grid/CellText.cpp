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

// The lines a room's height holds.
qsizetype lineRoom(const QFontMetricsF &metrics, double height)
{
    return units(height / std::max(metrics.lineSpacing(), 1.0));
}

} // namespace

qsizetype cellTextRoom(const QFontMetricsF &metrics, const QSizeF &room, bool wrap)
{
    // a wrapped line ends at the latest after as many characters as a line can show
    return units(room.width()) * (wrap ? lineRoom(metrics, room.height()) : 1);
}

QString shownCellText(const QString &text, const QFontMetricsF &metrics, const QSizeF &room, bool wrap)
{
    const qsizetype most = cellTextRoom(metrics, room, wrap);
    if (wrap)
        return text::drawnText(text.size() > most ? text::leftWhole(text, most) : text);
    if (text.size() <= most)
        return metrics.elidedText(text::drawnText(text), Qt::ElideRight, room.width());
    return metrics.elidedText(text::drawnText(text::leftWhole(text, most) + Mark), Qt::ElideRight, room.width());
}

QString pageCellText(const QString &text, const QFontMetricsF &metrics, const QSizeF &room, bool wrap,
                     Qt::Alignment across)
{
    const qsizetype most = cellTextRoom(metrics, room, wrap);
    // one character more than the room shows keeps the line wider than the cell
    const qsizetype kept = wrap ? most : most + 1;
    if (text.size() <= kept)
        return text::drawnText(text);
    if (wrap || !(across & (Qt::AlignRight | Qt::AlignHCenter)))
        return text::drawnText(text::leftWhole(text, kept));
    qsizetype from = across.testFlag(Qt::AlignRight) ? text.size() - kept : (text.size() - kept) / 2;
    if (from > 0 && text.at(from).isLowSurrogate())
        ++from;
    return text::drawnText(text::leftWhole(text.mid(from), kept));
}

QString measuredCellText(const QString &text, const QFontMetricsF &metrics, const QSizeF &room, bool wrap)
{
    const qsizetype lines = lineRoom(metrics, room.height());
    const qsizetype width = units(room.width()) + 1;
    if (wrap) {
        // a line more than the room holds keeps a text taller than the room
        const qsizetype most = width * (lines + 1);
        return text::drawnText(text.size() > most ? text::leftWhole(text, most) : text);
    }
    if (text.size() <= width)
        return text::drawnText(text);
    QString measured;
    qsizetype line = 0;
    bool cut = false;
    for (const QStringView part : QStringTokenizer(text, u'\n')) {
        if (line++ > lines) {
            cut = true;
            break;
        }
        if (line > 1)
            measured += u'\n';
        cut = cut || part.size() > width;
        measured += text::leftWhole(part.first(std::min(part.size(), width + 1)).toString(), width);
    }
    return text::drawnText(cut ? measured : text);
}

} // namespace platform
