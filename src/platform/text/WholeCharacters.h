#pragma once

// Texts for file formats and drawings that take only whole characters: a grid cell may hold
// anything a user pasted or a MARC record carried (subfield delimiters, halves of surrogate
// pairs), while an XML document or a workbook's string table refuses the file for one such
// character, and Qt draws a text only up to one such character.

#include <QString>

namespace platform::text {

// Every half of a surrogate pair that stands alone becomes U+FFFD; the length stays.
QString pairedSurrogates(QString text);

// The first `limit` UTF-16 units at most, one fewer where the last would be the first half
// of a pair.
QString leftWhole(const QString &text, qsizetype limit);

// What XML 1.0 can hold: control characters other than tab, line feed and carriage return,
// U+FFFE, U+FFFF and lone surrogate halves become U+FFFD.
QString xmlCharacters(QString text);

// A text as it is drawn and measured: every C1 control (U+0080 to U+009F) stands as U+FFFD, on
// the screen, in the fits and on a page alike. A Latin-1 decode of a MARC field or a file can
// carry them; Qt takes U+009C for the end of the first of a text's length variants and draws
// only what stands before it, and draws the others as nothing, so "128", U+0085, "5.00" would
// read as "1285.00".
QString drawnText(QString text);

} // namespace platform::text
