#pragma once

// The text a cell shows on the screen and on a page. A cell's text may be far longer than any
// cell can show (a field of megabytes), and reading, measuring or laying out all of it at every
// paint would freeze the grid; only what a cell of its size can show is measured.

#include <QFontMetricsF>
#include <QSizeF>
#include <QString>

namespace platform {

// The most characters of a text that a cell of that room shows: a glyph is at least a unit of
// the device wide, so a line shows no more characters than the room has units, and a wrapped
// text no more than its lines can hold.
qsizetype cellTextRoom(const QFontMetricsF &metrics, const QSizeF &room, bool wrap);

// The text drawn in a cell of that room. A line wider than the cell ends in the mark "…"; a
// wrapped text keeps the characters that its lines can show. A glyph is at least a unit of the
// device wide, so a line never shows more characters than the room has units; a text cut there
// ends in the mark even where the piece kept would fit, so that the cut shows.
QString shownCellText(const QString &text, const QFontMetricsF &metrics, const QSizeF &room, bool wrap);

// The text drawn in a cell of that room on a page, which keeps a text wider than its cell
// without a mark: of a line with more characters than the room can show, the part that the
// alignment `across` puts in the cell (its start, its end, or for a centred line its middle);
// of a wrapped text, what its lines can show.
QString pageCellText(const QString &text, const QFontMetricsF &metrics, const QSizeF &room, bool wrap,
                     Qt::Alignment across);

// The part of a text that decides its size in a cell no larger than `room`, for fitting a
// column or a row to it: the lines the room's height can hold, each cut after the characters
// its width can show (a wrapped text: the characters its lines can hold). A text that fits is
// returned whole, so that it measures as before.
QString measuredCellText(const QString &text, const QFontMetricsF &metrics, const QSizeF &room, bool wrap);

} // namespace platform
