#pragma once

// Prints the text of a rich-text box page by page: the margins in twips from the paper's
// edges, the header text centred in the top margin, the page number "- n -" flush with the
// right margin a quarter inch below the paper's top, and the footer text (when not empty)
// centred in the bottom margin.

#include <QString>

class QTextEdit;
class QWidget;

// False when the user cancels the print dialog or the printer fails.
bool PrintRichText(const QTextEdit &box, int left, int top, int right, int bottom,
                   const QString &header, const QString &footer, QWidget *parent = nullptr);
