#pragma once

// The MARC record as the book window shows it: one line per field, the tag and indicators
// in front, long field texts cut into continuation lines indented under the data.

#include <QString>

struct MarcRecord;

namespace info::book {

// Whether the character counts two in a line's width (any character above code 255).
bool blnIsWideChar(QChar character);
// The position (from 1) at which a field text is cut so that the line before the cut is
// 1000 wide at most before its last character; -1 when the text fits.
int MarcLineBreakPos(const QString &text);
// The character that shows the subfield delimiter for the configured character code: the
// code's own character, but "$" for a control character (the delimiter itself, by default),
// which no font draws, so that subfields never run together on screen.
QChar shownSubfieldDelimiter(int code);
// Every field of the record in directory order, lines ended by CR LF, the subfield
// delimiter shown as `delimiter`.
QString marcDisplayText(const MarcRecord &record, QChar delimiter);

} // namespace info::book
