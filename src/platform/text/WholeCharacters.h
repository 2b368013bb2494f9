#pragma once

// Texts for file formats that take only whole characters: a grid cell may hold anything a
// user pasted or a MARC record carried (subfield delimiters, halves of surrogate pairs), while
// an XML document or a workbook's string table refuses the file for one such character.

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

} // namespace platform::text
