#pragma once

// Files that come from outside the program (news items, themes and add-ins in folders anyone may
// write to, packages, profile files, lists and files that a user names) pass one gate before any
// byte of them is read: only a regular file is opened (never a FIFO, a device or a socket, which
// would block or never end), only inside the folder that its format names where it names one (its
// canonical path, so a symlink out of the folder is refused, opened beneath the folder's
// descriptor through no symlink, so a folder swapped for one meanwhile leads nowhere), and no
// more than a bound of bytes of its own kind.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

namespace outsidebounds {
// descriptions, profile files, release notes, news pages
inline constexpr qint64 TextFileBytes = 1 << 20;
} // namespace outsidebounds

// Where a file is looked for, and how large it may be.
struct OutsideFileRule
{
    qint64 maxBytes = outsidebounds::TextFileBytes;
    // when not empty, the file must lie inside this folder (both taken as canonical paths)
    QString folder;
};

// The bytes of the file at path; nullopt when it is not there (refusal stays empty) or when it is
// refused, with refusal saying why: not a regular file, outside its folder, larger than the bound.
std::optional<QByteArray> readOutsideFile(const QString &path, const OutsideFileRule &rule, QString &refusal);

// As readOutsideFile, and a refused file is named with the reason through the reporter.
std::optional<QByteArray> readOutsideFile(const QString &path, const OutsideFileRule &rule);

// For a reader that takes the file piece by piece or hands it to a library: the file opened for
// reading as readOutsideFile would read it, its size at the open within the bound. Returns the
// descriptor, which the caller closes, or -1 as readOutsideFile returns nullopt.
int openOutsideFile(const QString &path, const OutsideFileRule &rule, QString &refusal);

// The canonical path of a file inside folder, for a caller that keeps files by what they are (a
// picture named twice is one picture); empty when the file is not there or lies outside.
QString canonicalPathInside(const QString &path, const QString &folder);

// Names a refused file with the reason: through the reporter that the program has set (standard
// error and the day's log), else on standard error alone.
using RefusedFileReporter = std::function<void(const QString &file, const QString &reason)>;
void reportRefusedFile(const QString &file, const QString &reason);
void setRefusedFileReporter(RefusedFileReporter reporter);

// Opens the file name in folder to append to it, creating it for its owner alone where it is not
// there: the folder itself and the file never through a symlink, and the file only as a regular
// file. Returns the open descriptor, or -1 with refusal set.
int openAppendRegular(const QString &folder, const QString &name, QString &refusal);

// Test seam: true opens beneath a folder name by name, as on a kernel without openat2.
void setOpenBeneathByName(bool byName);

} // namespace platform
