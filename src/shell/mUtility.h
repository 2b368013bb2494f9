#pragma once

// Shared procedures of the windows: printing the text of a rich-text box page by page, and
// letting the user choose a file.

#include <QString>

#include <functional>

class QTextEdit;
class QWidget;

// Prints the box's text: the margins in twips from the paper's edges, the header text centred
// in the top margin, the page number "- n -" flush with the right margin a quarter inch below
// the paper's top, and the footer text (when not empty) centred in the bottom margin. False
// when the user cancels the print dialog or the printer fails.
bool PrintRichText(const QTextEdit &box, int left, int top, int right, int bottom,
                   const QString &header, const QString &footer, QWidget *parent = nullptr);

// The open-file dialog, starting in initialFolder, in which only a file that exists can be
// chosen. filter holds pairs "description|pattern|..." ("执行程序(*.exe)|*.exe"). The chosen
// path, or the empty text when the user cancels.
QString ShowOpenFileDialog(QWidget *owner, const QString &title, const QString &filter,
                           const QString &initialFolder);

// Test seam: while a responder is set, it answers the open-file dialog in place of the user
// and is given the dialog's title, its filter as the dialog shows it and its folder.
using OpenFileDialogResponder =
    std::function<QString(const QString &title, const QString &filter, const QString &folder)>;
void setOpenFileDialogResponder(OpenFileDialogResponder responder);
