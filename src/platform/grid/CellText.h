#pragma once

// The text a cell shows on the screen. A cell's text may be far longer than any cell can show
// (a field of megabytes), and measuring or laying out all of it at every paint would freeze the
// grid; only what a cell of its size can show is measured.

#include <QFontMetricsF>
#include <QSizeF>
#include <QString>

namespace platform {

// The text drawn in a cell of that room. A line wider than the cell ends in the mark "…"; a
// wrapped text keeps the characters that its lines can show. A glyph is at least a unit of the
// device wide, so a line never shows more characters than the room has units; a text cut there
// ends in the mark even where the piece kept would fit, so that the cut shows.
QString shownCellText(const QString &text, const QFontMetricsF &metrics, const QSizeF &room, bool wrap);

// The line that a cell shows when the view's edge hides its side `hidden`: the characters
// that fit beside the mark "…" on that side, the mark alone, or nothing where even the mark
// does not fit, so that the part shown never reads as the whole text (a cut "128" as "12").
QString cutCellLine(const QString &line, const QFontMetricsF &metrics, double room, Qt::TextElideMode hidden);

} // namespace platform
