#pragma once

// Pictures that come from outside the program (the pictures of a news page, of themes and of
// add-ins). Qt's decoders bound only the memory of one picture: a file of a few hundred
// kilobytes decodes to more than a hundred megabytes, a progressive JPEG whose scans repeat
// takes minutes, and each name of one file is decoded again. So a picture is read through the
// gate for files from outside, its size is checked against a pixel bound before it is decoded,
// a JPEG with more scans than a picture has is refused, a file is decoded once however it is
// named, and the reader holds a bound on all it has decoded. A refused picture is named with the
// reason through the gate's reporter.

#include "platform/OutsideFile.h"

#include <QByteArrayView>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

namespace platform {

namespace picturebounds {
inline constexpr qint64 FileBytes = 16 << 20;
// 64 MB decoded at four bytes a pixel
inline constexpr qint64 Pixels = 4096 * 4096;
// a progressive JPEG has a dozen scans or so
inline constexpr int JpegScans = 40;
} // namespace picturebounds

struct PictureRule
{
    // the folder that the picture must lie in; anywhere when empty
    QString folder;
    qint64 maxPixels = picturebounds::Pixels;
    // the size that the picture is shown at: a larger one is decoded to fit inside it, its shape
    // kept; when empty, the picture's own size
    QSize shownAt;
};

// The number of scans (start-of-scan markers) of a JPEG file, walking its marker segments and
// the entropy-coded data after each scan header, up to its end-of-image marker or its last byte;
// nullopt when the bytes are no JPEG. Counting stops once past limit.
std::optional<int> jpegScanCount(QByteArrayView bytes, int limit);

// The picture that the bytes hold, decoded within the rule's bounds and to no more than
// decodedBytesLeft bytes; nullopt with refusal set. For a picture that comes inside another file.
std::optional<QImage> decodeOutsidePicture(const QByteArray &bytes, const PictureRule &rule, qint64 decodedBytesLeft,
                                           QString &refusal);

class PictureReader final
{
public:
    explicit PictureReader(qint64 maxDecodedBytes);

    // The picture at path; a null pixmap when there is none there or when it is refused. A file
    // named again, by any name, for the same size, is answered from what was decoded (or
    // refused) before.
    QPixmap read(const QString &path, const PictureRule &rule);

    // Forgets every picture and starts the bound afresh.
    void clear();

    // the pictures decoded since the last clear, and their bytes
    int decodeCount() const { return m_decodes; }
    qint64 decodedBytes() const { return m_decodedBytes; }

private:
    qint64 m_maxDecodedBytes;
    qint64 m_decodedBytes = 0;
    int m_decodes = 0;
    // by canonical path, the file's size and time and the size asked for; a refused file as a
    // null pixmap
    QHash<QString, QPixmap> m_pictures;
};

} // namespace platform
