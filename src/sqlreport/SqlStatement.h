#pragma once

// The statement that the report builder runs, taken from the editor's text.

#include <QString>

// The last block of lines that begins with a line starting with "SELECT" (any case) and ends
// before the next empty line or at the end of the text; each line trimmed and followed by
// CR LF. A ";" that ends a line outside a quoted literal or name is dropped; one inside a
// literal stays. Empty when no line starts a block.
QString SqlReportStatement(const QString &editorText);
