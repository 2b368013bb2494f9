#pragma once

// The save dialog of the common dialog control: a title, an initial folder, a filter in the
// control's form ("description|pattern|description|pattern"), a default extension added to a
// name typed without one. It does not ask before an existing file is chosen.

#include <QString>

#include <functional>

class QWidget;

namespace platform::ui {

struct SaveFileRequest
{
    QString title;
    QString folder; // empty: the dialog's current folder
    QString filter;
    QString defaultExt;
};

struct SaveFileAnswer
{
    QString fileName;    // empty when the user cancelled
    int filterIndex = 1; // the chosen filter entry, from 1
};

SaveFileAnswer showSaveFileDialog(QWidget *owner, const SaveFileRequest &request);

// Test seam: while a responder is set, it answers every save dialog in place of the user.
using SaveFileResponder = std::function<SaveFileAnswer(const SaveFileRequest &request)>;
void setSaveFileResponder(SaveFileResponder responder);

} // namespace platform::ui
