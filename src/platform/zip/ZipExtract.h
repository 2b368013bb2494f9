#pragma once

// Unpacking a whole zip archive that comes from outside: every entry is checked before the
// first byte is written, and the bytes are counted while they are written.

#include <QString>

#include <functional>

namespace platform::zip {

struct ZipLimits
{
    qint64 maxEntries = 4096;
    quint64 maxEntrySize = 64ull << 20;
    // The whole package unpacked: room for one entry at its bound, far more than the pictures
    // and descriptions of a theme or the libraries of an add-in take.
    quint64 maxTotalSize = 64ull << 20;
    // Decompressed size per compressed byte, looked at for entries above ratioFloor only, so
    // that small flat pictures pass, and for the whole package above ratioFloor the same way.
    quint64 maxRatio = 100;
    quint64 ratioFloor = 1ull << 20;
};

struct ZipExtractResult
{
    bool ok = false;
    // The refused or failing entry, empty when the archive as a whole is refused.
    QString entry;
    QString reason;

    // The refusal as the user reads it.
    QString message() const;
};

// Called with each entry's name before it is written; returning true cancels the run.
using ZipEntryStep = std::function<bool(const QString &entryName)>;

// Unpacks every entry of the archive into targetFolder, which must not exist yet (its parent
// must) and is created for the run: into the entries' folders below it with useFolderNames,
// else all into targetFolder itself. An archive holding an entry whose name has a ".."
// part, begins with "/" or "\", holds a drive (":"), is a link or encrypted, or that
// exceeds a limit (of an entry or of the whole, by the sizes its directory gives) is refused
// before anything is written; the bytes written are counted against the limits again. Nothing is written outside the
// target folder or over a file; after any failure the target folder is removed again.
// Where an entry's folder names place it below the target folder: "\\" read as "/", empty
// and "." parts left out ("./a//b" is "a/b", "./" nothing).
QString unpackedPath(const QString &entryName);

ZipExtractResult extractArchive(const QString &archivePath, const QString &targetFolder,
                                bool useFolderNames, const ZipLimits &limits,
                                const ZipEntryStep &step = {});

} // namespace platform::zip
