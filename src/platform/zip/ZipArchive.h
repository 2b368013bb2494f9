#pragma once

// Read-only access to a zip archive through libzip: its entries as they are stored and the
// decompressed bytes of one entry, copied with a bound on their number.

#include <QString>

#include <memory>

class QIODevice;
struct zip;

namespace platform::zip {

struct ZipEntry
{
    // "/" between folders, as stored; a name ends in "/" for a folder entry. Decoded as
    // UTF-8 when the entry says so, else as code page 936.
    QString name;
    // What the entry's header claims; only the decompressed bytes themselves can be trusted.
    quint64 size = 0;
    quint64 compressedSize = 0;
    bool encrypted = false;
    bool symbolicLink = false;

    bool isFolder() const { return name.endsWith(u'/'); }
};

// The largest archive opened, as a file from outside; a package is far smaller.
inline constexpr qint64 MaxArchiveBytes = qint64(1) << 30;

class ZipArchive final
{
public:
    // Only a regular file of at most MaxArchiveBytes is opened (a refused one is named, see
    // platform::reportRefusedFile).
    explicit ZipArchive(const QString &path);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // False when the file is missing, refused, unreadable or no zip archive; errorText says why.
    bool isOpen() const { return m_zip != nullptr; }
    QString errorText() const { return m_error; }

    qint64 entryCount() const;
    ZipEntry entry(qint64 index) const;

    enum class CopyResult { Done, TooLarge, Failed };
    // Writes the entry's decompressed bytes to out. TooLarge as soon as more than maxBytes
    // come out, Failed on a damaged entry or a failed write (errorText then says why).
    CopyResult copyEntry(qint64 index, QIODevice &out, quint64 maxBytes);

private:
    ::zip *m_zip = nullptr;
    QString m_error;
};

} // namespace platform::zip
