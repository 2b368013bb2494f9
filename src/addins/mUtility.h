#pragma once

// Shared procedures of the add-in, theme, news and release-notes code and of the windows:
// folder paths, the current folder, removing folders, choosing a file, starting a program and
// waiting for it, and printing the text of a rich-text box page by page.
//
// Paths use "/" between folders, as every path of the program does; a path is absolute when
// it begins with "/".

#include <QString>
#include <QStringList>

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

// Makes the folder the process's current folder, against which every later relative file
// name resolves. False when it was not changed (no such folder, no access).
bool ChangeCurrentFolder(const QString &folderPath);

// The folder part of the path up to and with its last "/", or the empty text when the path
// holds no "/".
QString ExtractFolderPath(const QString &path);

// The path with one trailing "/" (withSeparator) or with one trailing "/" removed; the empty
// path stays empty.
QString NormalizeFolderPath(const QString &path, bool withSeparator);

bool IsAbsolutePath(const QString &path);

// Deletes the folder with all its files and subfolders; force also deletes what is
// read-only. Only a folder that lies strictly inside insideFolder is deleted: an empty path,
// the root, insideFolder itself and anything outside it (symbolic links resolved) are
// refused. True when the folder was deleted; a partial deletion is not undone.
bool RemoveFolder(const QString &folderPath, bool force, const QString &insideFolder);

// Starts the program with its arguments (no shell is involved) and waits, without a time
// limit and without handling input or repainting, until it has ended. 0, or -1 when it could
// not be started; errorText then receives the reason. The exit code is not looked at.
qint16 ShellAndWait(const QString &program, const QStringList &arguments,
                    QString *errorText = nullptr);
