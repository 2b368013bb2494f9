#pragma once

// The class-number text of a statistic class, as the template dialogs take it: items
// separated by ",", each a prefix or a range "A~B".

#include <QString>

// True when every item of the trimmed text is well formed: not empty, no comma left in it,
// and at most one "~", which is neither its first nor its last character. Blanks inside items
// and the order of a range's bounds are not checked. The empty text holds no item and passes;
// the dialogs refuse it with a message of its own before they get here.
bool IsValidRangeText(const QString &text);

// The text with the letters a to z in capitals; every other character stays as it is.
QString UpperCaseLatin(const QString &text);
