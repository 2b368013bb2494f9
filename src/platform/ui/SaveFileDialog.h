#pragma once

// The common file dialog of a window, used as a save or an open dialog. Its settings and the chosen file
// name stay between uses, as the windows' own dialogs kept them. Filters are written as pairs
// "description|pattern|description|pattern"; the chosen pair is read back as FilterIndex
// (from 1).

#include <QString>

#include <functional>

class QWidget;

namespace platform::ui {

class CommonDialog
{
public:
    QString DialogTitle;
    QString InitDir;
    QString Filter;
    // Added to a chosen name that has no extension; empty: the name is used as typed.
    QString DefaultExt;
    QString FileName;
    int FilterIndex = 1;
    // The dialog asks before it lets the user choose a file that exists.
    bool OverwritePrompt = true;

    // Shows the dialog; FileName becomes the chosen path, or "" when the user cancels.
    void ShowSave(QWidget *owner = nullptr);
    // Shows the dialog for choosing a file that exists; FileName as with ShowSave.
    void ShowOpen(QWidget *owner = nullptr);

private:
    void show(QWidget *owner, bool open);
};

// What a test responder is shown and what it answers in place of the user.
struct SaveDialogRequest
{
    QString title;
    QString folder;
    QString filter;
    QString defaultExt;
    bool overwritePrompt = true;
    bool open = false; // ShowOpen
};
struct SaveDialogAnswer
{
    QString fileName; // "" = Cancel
    int filterIndex = 1;
};

// Test seam: while a responder is set, it answers every save and open dialog.
using SaveDialogResponder = std::function<SaveDialogAnswer(const SaveDialogRequest &request)>;
void setSaveDialogResponder(SaveDialogResponder responder);

} // namespace platform::ui
